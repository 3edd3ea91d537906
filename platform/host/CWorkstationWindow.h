#pragma once

#include <QList>
#include <QMainWindow>

class CPopMessageBox;
class CVorCliMod;
class QStackedWidget;
class QTabWidget;

/// The window of one workstation: its modules as tabs, each with its caption and, while it has an alarm,
/// the alarm sign. It holds the module windows as Qt children while they are shown; the workstation
/// decides when they come and go.
class CWorkstationWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit CWorkstationWindow(const QString& title);
    ~CWorkstationWindow() override;

    void addModule(CVorCliMod* module);
    /// Takes the module out of the tabs; it stays a hidden child until it is deleted.
    void removeModule(CVorCliMod* module);
    void showModule(CVorCliMod* module);
    /// Caption and alarm sign as the module has them now.
    void updateModule(CVorCliMod* module);

    /// In the order of the tabs.
    QList<CVorCliMod*> modules() const;
    QString tabText(CVorCliMod* module) const;
    bool hasAlarmSign(CVorCliMod* module) const;

    /// Tells the dispatcher without stopping anything.
    void tell(const QString& title, const QString& text);
    CPopMessageBox* messageBox() const { return box; }

signals:
    /// The dispatcher closed the module's tab.
    void moduleCloseRequested(CVorCliMod* module);
    /// The dispatcher asked for the video-wall module.
    void wallRequested();

private:
    void showEmptyState();

    QStackedWidget* pages;
    QTabWidget* tabs;
    CPopMessageBox* box;
};
