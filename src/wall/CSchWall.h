#pragma once

#include "client/CVorCliMod.h"
#include "wall/TSchWallState.h"
#include "wall/Ui_SchWall.h"

#include <QList>

class CVorCliApp;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiSubWindow;

/// The video-wall module: it edits the layout of the one wall that the workstation's ini file names.
/// The wall is shown as a picture at the main scale, one sub-window for each scheme pane; the dispatcher
/// moves, resizes, zooms and scrolls the panes, adds schemes from the viewer, and confirms the layout to
/// the wall or cancels it. The layout itself is held by the server, which answers every command with
/// the wall's state; a state that arrives while the dispatcher edits waits. Sub-window geometry, pane
/// scales and scrolls are in picture units, the state in wall units: picture = wall × k. The module
/// owns its panes through the mdi area.
class CSchWall : public CVorCliMod, public Ui_SchWall
{
    Q_OBJECT

public:
    explicit CSchWall(CVorCliApp* app);

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ModuleStart() override;
    bool MessageData(NUXCliParam* prm) override;
    void ModuleStop() override;
    int SetParamMod(const QString& name, const QString& value) override;
    QString GetParamProfile() override;
    QString GetParamState() override;
    void AppIdleEvent() override;

    // Panes and scales.
    /// A new pane for the scheme in a sub-window of its own, or null when its form is not fetched or not
    /// converted. The caller lists it.
    QMdiSubWindow* SchLoad(const QString& name, const QString& caption);
    void MainSetScale(double scale);
    void WinSetGeometry(QMdiSubWindow* window, int x, int y, int width, int height);
    void WinSetScale(QMdiSubWindow* window, double scale);
    void WinSetScrollPos(QMdiSubWindow* window, double x, double y);
    /// Shows the last state received, dropping the edits.
    void VideoStateLoad();
    void VideoStatePost() {}

    QString wallName;
    QString lastStateXml;
    bool stateChanged = false;
    QLabel* wallLabel = nullptr;
    QLabel* mainSchemeLabel = nullptr;
    QLabel* popupSchemeLabel = nullptr;
    QLineEdit* mainScaleEdit = nullptr;
    QLineEdit* popupScaleEdit = nullptr;
    QComboBox* mainScaleCombo = nullptr;
    QComboBox* popupScaleCombo = nullptr;
    QList<QMdiSubWindow*> shownWindows;
    int wallWidth = 0;
    int wallHeight = 0;
    double mainScale = 1.0;
    QString formsCacheDir;
    /// The wall's major scheme, only echoed to the wall.
    QString majorName, majorCaption, majorFocused, majorScale, majorPosx, majorPosy;

public slots:
    void slot_toolFinished() override;
    void slot_popMessageBoxClicked(QAbstractButton* button) override;
    void slot_scale_main();
    void slot_scale_popup();
    void slot_popup_scheme(bool) {}
    void slot_scale_EditReturnPressed();
    void slot_scale_IndexChanged(int index);
    void slot_confirm();
    void slot_cancel();
    void slot_subWindowActivated(QMdiSubWindow* window);
    void slot_pos_changed();

private:
    QLabel* makeLabel(const QString& text, const QString& tip, bool framed);
    QComboBox* makeScaleList(const QString& tip, QAction* before, QLineEdit*& editor);
    /// The active pane's caption and scale, in the label and the pane list.
    void showActivePane();
    void showMainScale();
    /// Sends a command to the wall; false when the session does not take it.
    bool sendToWall(const QString& command);
    QMdiSubWindow* activePane() const;

    /// Panes of the state last shown whose schemes could not be opened: written back as they came, so
    /// that a confirm never takes a scheme off the wall only because this workstation cannot show it.
    std::vector<TSchWallState::Pane> unloaded;
    /// A layout was confirmed: the wall's next state is shown even when it reads as the last one.
    bool awaitingAnswer = false;
};
