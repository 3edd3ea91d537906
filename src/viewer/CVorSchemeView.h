#pragma once

#include "binding/TSchBind.h"
#include "client/CStringParams.h"
#include "client/CVorCliMod.h"
#include "data/CVar.h"
#include "data/protocol/NUXCliParam.h"
#include "scheme/TSchMadeItems.h"
#include "tempequip/TTempElements.h"
#include "viewer/live/TEventTuParse.h"
#include "viewer/loading/TSchLoadJob.h"
#include "viewer/loading/TSchServerFeatures.h"
#include "viewer/marks/TSchMarks.h"
#include "viewer/topology/TSchTopoElements.h"
#include "viewer/topology/TSchTrace.h"

#include <QList>
#include <QMenu>
#include <QMultiMap>
#include <QPair>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QTranslator>

#include <memory>
#include <optional>
#include <vector>

class CSchModel;
class CSchView;
class CSchZironBaseItem;
class QGraphicsScene;
class TSchHintContent;
class TSchDocument;
class CVorColorDialog;
class CVorDialogCollection;
class CVorSearchDialog;
class CPopObjectPassport;
class CPopRemoteControl_;
class CPopMessageBox;
class CVorFileDialog;
class CPopTemplate;
class CVorListDialog;
class CPopManualInput_;
class VorDublies;
class CVorCompositeDialog;
struct TSchRenderSettings;
class NuxPassportDialog;
class QTreeWidgetItem;
struct TSchKwitPair;
class QAction;
class QTableWidget;
class LogbookAgent;
class QComboBox;
class QDateTime;
class TEventNciParse;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QTimer;
struct Mark_struct;
struct TempEquip_struct;
struct TSchTempEntry;
class CPopTempEquipDialog;
class TCliReply;

/// The scheme viewer module: the host drives it through the module base's operations, and it turns a
/// scheme that the host names, or the dispatcher picks, into a live picture. It is a switchboard: each
/// host operation and slot hands its work to the binding model, the worker tools and the scheme model
/// and view. It owns the binding model, the scheme model and view (made anew by every load), its tools
/// (through the base's tool list) and every window it makes.
class CVorSchemeView : public CVorCliMod
{
    Q_OBJECT

public:
    explicit CVorSchemeView(CVorCliApp* app);
    ~CVorSchemeView() override;

    // Host operations.
    bool ModuleStart() override;
    int MessageOn() override;
    bool MessageData(NUXCliParam* prm) override;
    int SetParamMod(const QString& name, const QString& value) override;
    void GetParamMod(const QString& name, QString& value) override;
    int SetParamCommand(const QString& command) override;
    int SetParamProfile(const QString& profile) override;
    QString GetParamProfile() override;
    void SetParamState(const QString& state) override;
    QString GetParamState() override;
    void AppIdleEvent() override;
    void ModSesReconnect() override;

    /// Rights of the operator; nothing depends on them yet.
    void doOperationRights();

    // Saved detail levels of the scheme shown.
    void SaveSchParams();
    void LoadSchParams();

    // Read by tests and by the windows of the later features.
    const QString& fileName() const { return schemeFileName; }
    const QString& directory() const { return schemeDir; }
    bool isSchemeOpened() const { return schemeOpened; }
    bool isHintMode() const { return hintMode; }
    bool isTopologyGround() const { return topologyGround; }
    CSchModel* model() const { return schemeModel; }
    CSchView* view() const { return schemeView; }
    TSchBind& binding() { return bind; }
    int refreshTimer() const { return refreshTimerId; }
    CVorListDialog* alarmListDialog() const { return alarmList; }
    const QList<QPair<QString, QString>>& queuedParams() const { return pendingParams; }
    double archiveTime() const { return archTime; }
    bool isTimeRefreshPending() const { return timeRefreshPending; }
    /// The remote-control commands of this workstation that wait for their receipt; the operator's
    /// commands append to it.
    QList<TSchRemoteControl>& remoteControls() { return pendingRemoteControls; }

    // Actions and tool bars.
    /// Lets each action with an update function set its enabled state; the idle call runs it.
    void updateActions();

    // View controls.
    /// The top-left corner for a pop-up beside an object whose top-left corner is `point`: in scene
    /// coordinates with `mode` 0, in window coordinates otherwise.
    QPointF calcDialogPos(QPointF point, QSizeF object, QSizeF dialog, int mode);
    /// The top-left corner that centres a pop-up in the window.
    QPointF calcDialogPos(QSizeF dialog);

    // The live picture.
    /// Redraws one bound element from the state of its equipment and measurements.
    void doSdeView(TSchBindSde* sde);

    // Topology colouring.
    /// The colouring of the main scheme; a composite window keeps its own.
    TSchTopoElements& topology() { return topoElements; }

    // Hints.
    /// The item last hinted, which the hint's actions work on; null once it or its model has gone.
    CSchZironBaseItem* hintedItem() const { return contextItem; }

    // Context menus and links.
    /// The menu shown last; null before the first one and once its parent list window has gone.
    QMenu* shownContextMenu() const { return contextMenu; }
    /// Adds the submenu "Ссылки": the element's own links, then the server's forms for its equipment.
    /// False without an item or when the server's forms could not be read.
    bool createLinkMenu(CSchZironBaseItem* item, QMenu* menu, const QObject* receiver, const char* slot);
    /// The same for an object known only by its key: the server's forms alone.
    bool createLinkMenu(const QString& key, QMenu* menu, const QObject* receiver, const char* slot);
    bool createRetroMenu(CSchZironBaseItem* item, QMenu* menu, const QObject* receiver, const char* slot,
                         QTableWidget* table);

    // Alarms.
    /// Sets again the alarm list's rows of these equipment objects, after the store changed them; nothing
    /// while the list has not been opened.
    void refreshAlarmRows(const QVector<TSchBindTech*>& techs);

    // Passports.
    /// Loads the passport of an item and shows it beside `point`; false when the item has none.
    bool createObjectPassport(CSchZironBaseItem* item, QPointF point, bool bySde);
    CPopObjectPassport* passport() const { return objectPassport; }

    // Manual input.
    /// Opens the manual-input pop-up for a measurement beside `pos`, or, with `test`, first asks the
    /// server whether it may be entered, and asks the operator before a position is toggled unseen.
    /// True when the pop-up is shown; false in archive time, when refused, and while the question is open.
    bool createManualControl(int measId, QPointF pos, bool test, bool sceneCoordinates);
    CPopManualInput_* manualInput() const { return manualInputPopup; }
    /// The entries "Ручной ввод" of the element's measurements that the server allows now, and the
    /// checkable accident flags of its lines and substations; false, adding nothing, in archive time and
    /// when the server does not answer.
    bool createManualMenu(CSchZironBaseItem* item, QMenu* menu, QObject const* receiver, char const* slot);

    // Normal positions.
    /// The submenu of the element's discrete signals, each checked by its normal position; false when it
    /// has none. Shown in archive time too, since the normal position is reference data.
    bool createNormalPositionMenu(CSchZironBaseItem* item, QMenu* menu, QObject const* receiver,
                                  char const* slot);

    // The video wall.
    /// The entry that sends the scheme to the video wall, enabled while the host holds a wall module.
    bool createVideoWallMenu(QMenu* menu);

    // Duplicated signals.
    /// The entry "Дублирование..." of the element's duplicated signal, or a submenu of several; false,
    /// adding nothing, when it has none and in archive time.
    bool createDublMenu(CSchZironBaseItem* item, QMenu* menu, QObject const* receiver, char const* slot);
    /// Opens the duplicates window of a signal's key beside a point in scene coordinates; always true.
    bool createDublSetting(const QString& key, QPointF pos);
    /// Reloads an open duplicates window when the change concerns its signal or one of its duplicates.
    void doDublChangeEvent(TEventNciParse& event);

    // Operator actions: remote control and the double click.
    /// Adds the remote-control entries of the item's measurements to `menu`, each enabled when the
    /// server allows its command now; false when there are none, and always in archive time.
    bool createControlMenu(CSchZironBaseItem* item, QMenu* menu, const QObject* receiver, const char* slot);
    /// Opens the command window for a measurement beside `pos`, in scene coordinates or the viewer's;
    /// false when the measurement cannot be loaded, and always in archive time.
    bool createRemoteControl(int measId, QPointF pos, bool sceneCoordinates);
    CPopRemoteControl_* remoteControlWindow() const { return remoteControlPopup; }
    /// The box of the receipt on screen; null before the first receipt.
    CPopMessageBox* receiptWindow() const { return receiptBox; }

    // Topology: the network trace and the list windows of equipment, measurements and topology.
    /// Adds the submenu "Трассировка" for the item and the reset beside it; 0, adding nothing, in archive
    /// time.
    int createTraceMenu(CSchZironBaseItem* item, QMenu* menu);
    /// Adds the entries of the three topology lists of the context item; 0, adding nothing, without its
    /// equipment's key and in archive time.
    int createTopoListMenu(CSchZironBaseItem* item, QMenu* menu);
    const TSchTrace& traceShown() const { return trace; }
    CVorListDialog* equipmentListDialog() const { return equipmentList; }
    CVorListDialog* measurementListDialog() const { return measurementList; }
    /// The list of a kind 1 to 3 (grounds, sources, switch-off contour), null until first made.
    CVorListDialog* topoListDialog(int kind) const { return topoLists[kind - 1]; }

    // Marks.
    /// The store of marks, their catalogue and their authors.
    TSchMarks& markStore() { return marks; }
    /// The cached record of a user, fetched now on a miss; null for an empty key or a failed fetch.
    NURData* doUserLoad(NURVar key);
    /// Places every stored mark on the scheme.
    void doMarksLoad();
    /// Places one mark; false when the scheme cannot show it, and the row has then left the store.
    bool doMarkToSch(NURData* row);
    /// Takes a mark off the scheme and out of the list; with `remove` its row leaves the store too.
    void doMarkDelete(NURData* row, bool remove);
    /// Takes every mark off and empties the store of marks.
    void doMarkClear();
    /// Adds or refreshes a mark's row of the marks list, when the list exists; `refresh` redraws it.
    void doMarkToForm(NURData* row, bool refresh);
    void doMarkChangeEvent(TEventNciParse& e);
    void doUserChangeEvent(TEventNciParse& e);
    /// Writes the scale, turn or removal that the sending action asks for, of the selected marks; the
    /// number of rows sent.
    int doMarkSetParams();
    void createMarkContextMenu(CSchZironBaseItem* item, int x, int y);
    /// The entries "Установить пометку" for the item's bound equipment; false when none were added.
    bool createMarkMenu(CSchZironBaseItem* item, QMenu* menu, const QObject* receiver, const char* slot);
    CVorListDialog* markList() const { return markListDialog; }
    const QByteArray& requestMark() const { return requestMarkKey; }

    // Composite windows.
    /// Every bound element shown in an open composite window, with that window; an element shown in
    /// several windows has an entry for each.
    const QMultiMap<TSchBindSde*, CVorCompositeDialog*>& compositeWindowMap() const
    {
        return compositeWindows;
    }
    /// The elements a composite window shows, which the viewer redraws into it from now on.
    void addCompositeElements(CVorCompositeDialog* window, const QSet<TSchBindSde*>& sdes);
    /// The rules of the viewer's own drawing as a composite window applies them.
    TSchRenderSettings compositeRenderSettings() const;
    /// The entries of the object menu for some equipment objects of an element, offered and enabled by
    /// the same checks as there: the remote-control, retrospective, normal-position (the entries' menu;
    /// null without any) and manual-input entries, and the operational-log action set for an item.
    bool addControlEntries(const QVector<TSchBindTech*>& techs, QMenu* menu, const QObject* receiver,
                           const char* slot);
    bool addRetroEntries(const QVector<TSchBindTech*>& techs, QMenu* menu, const QObject* receiver,
                         const char* slot);
    QMenu* addNormalPositionEntries(const QVector<TSchBindTech*>& techs, QMenu* menu, QObject const* receiver,
                                    char const* slot);
    bool addManualEntries(const QVector<TSchBindTech*>& techs, QMenu* menu, QObject const* receiver,
                          char const* slot, bool accidentFlags);
    QAction* operLogAction(CSchZironBaseItem* item);

    // Temporary equipment.
    /// The temporary elements in place for the scheme and time shown, and the inventory's names.
    TTempElements& tempStore() { return tempElements; }
    /// The list of temporary elements; null until first opened after a load.
    CVorListDialog* tempListDialog() const { return tempList; }
    /// Tells the dispatcher, in a box, what was not written or is not shown of temporary equipment.
    void tellTempFailure(const QString& text);

    // The mark catalogue and request passports.
    /// The passport of the open request mark `requestMarkKey` names, in its window when `item` is null,
    /// else as rows under that item of a hint; the key is used up either way.
    void doMarkPassport(QTreeWidgetItem* item);
    /// Made on the first passport shown and kept for the viewer's life.
    NuxPassportDialog* requestPassportWindow() const { return requestPassport; }

    // Temporary equipment: setting and removing it from the menus.
    /// True when the item's symbol is a switching device's; the item must not be null.
    static bool isKA(CSchZironBaseItem* item);
    /// The submenu "Временный элемент" of the object menu, for one or two selected items; nothing in
    /// archive time.
    void createTempEquipContextMenu(QMenu* menu, CSchZironBaseItem* item);
    /// Opens the set dialog of a mode for the context item or the two selected items; null when the
    /// place does not fit the mode, and always in archive time.
    CPopTempEquipDialog* createTempEquipDialog(int mode);
    /// The set and delete dialogs open now; a load closes them.
    QList<CPopTemplate*> openTempEquipDialogs() const;

public slots:
    void slot_modNotify(QString name, QVariant val) override;
    void slot_toolFinished() override;
    void slot_popMessageBoxClicked(QAbstractButton* button) override;
    void slot_endRestructure() override;

    // Loading.
    void slot_OpenFromDialog();
    void slot_fileDialogSelected(const QString& path);
    void slot_fileDialogSelected_2(const QString& path);
    void slot_convertSchemeProgress(int iProgress);
    void slot_openSchemeProgress(int iProgress);

    // View controls.
    void slot_ZoomIn();
    void slot_ZoomOut();
    void slot_ZoomOriginal();
    void slot_ScaleIndexChanged(int index);
    void slot_ScaleEditReturnPressed();
    void slot_ScaleToData();
    void slot_viewScaleChanged(float dScale);
    void slot_SaveAsPng();
    void slot_Navigator();
    void slot_StyleOfScheme();
    void slot_DetailLevels();
    void slot_Background();
    void slot_colorBkgSelected(const QColor& color);
    void slot_Close();
    void slot_Print();
    void slot_VisibleToolBar();
    void slot_TopologyGround(bool checked);

    // The live picture.
    /// Runs the scheme's click procedure for an element that names one.
    void slot_zironBaseItemSelected(CSchZironBaseItem* item);

    // Hints.
    /// Shows the hint of an item that is not one a view asks for by itself, such as a group's.
    void slot_viewHint(CSchZironBaseItem* pZironBaseItem, int x, int y);
    /// Shows the hints that a scheme view asks for, its own or a composite window's.
    void takeHintsOf(CSchView* view);
    void slot_RetroControl();
    void slot_ManualControl();
    void slot_removeZironBaseItem(CSchZironBaseItem* item);
    void slot_addZironBaseItem(CSchZironBaseItem* item);

    // Alarms: acknowledging them and their list.
    void slot_ConfirmExec();
    void slot_ConfirmUpdate(QAction* action);
    void slot_ConfirmAllExec();
    void slot_ConfirmAllUpdate(QAction* action);
    void slot_AlarmListExec();
    void slot_AlarmListUpdate(QAction* action);

    // Server messages: the new version of the scheme shown.
    void slot_SchUpdate();

    // Archive time.
    void slot_timer();
    void slot_TimeCurrentUpdate();
    void slot_TimeAutoUpdate(bool checked);
    void slot_SelectArchivDateTime(const QDateTime& datetimeTo);
    void slot_dateTime();
    void slot_TimeOptions();
    void slot_TimeStepBack();
    void slot_TimeStepForward();
    void slot_viewSchemeForTime(double dt = 0.0);

    // The pop-up registry: what its open pop-ups freeze, and their closing.
    void slot_dialogCollectionDisable(int iCommand);
    void slot_dialogCollectionEnable(int iCommand);
    void slot_CliWidgetClosed(QWidget* widget, int kind);
    void slot_colorDialogClosed(QWidget* dialog);
    void slot_fileDialogClosed(QWidget* dialog);

    // Search and passports.
    void slot_Search();
    void slot_PassporObject();

    // Manual input.
    void slot_ManualControlSet(QAbstractButton* button);

    // Normal positions.
    void slot_NormalPositionControl(bool checked);
    void slot_NormalPositionControlSet(QAbstractButton* button);

    // Duplicated signals.
    void slot_DublControl();

    // The video wall.
    /// Hands the scheme, at its scale and scroll, to every wall module of the host.
    void slot_VideoWall();
    void slot_VideoWallOpenSchemeWholeScreen() {}

    // Context menus and links.
    void slot_viewRightMouseClick(CSchZironBaseItem* item, int x, int y);
    void slot_customContextMenuRequested(QPoint pos);
    void slot_LinkExecute();
    void slot_OperLogRecord();
    void slot_GeoModuleSap();
    void slot_objectMenu();

    // Operator actions.
    void slot_RemoteControl();
    void slot_viewLeftMouseDoubleClick(CSchZironBaseItem* item, int x, int y);

    // Topology: the network trace and the list windows.
    void slot_TraceExec();
    void slot_TraceUpdate(QAction* action);
    void slot_ResetTrass();
    void slot_TopoListCreateDialog();
    void slot_EquipmentListExec();
    void slot_MeasurementListExec();

    // Temporary equipment.
    void slot_AddTempEquip(TempEquip_struct* record);
    void slot_UnsetTempEquip(TempEquip_struct* record);
    void slot_TempListExec();
    void slot_TempForm();
    /// The passport of the selected temporary element: the elements set on its equipment.
    void slot_TempPassport();
    /// A list's double click in a mode of its own; the lists of this viewer centre their object instead.
    void slot_ListDialogDblClicked(QString id);
    void slot_SetTempEquip_PZ();
    void slot_SetTempEquip_Shunt();
    void slot_SetTempEquip_PeremichkaKA();
    void slot_SetTempEquip_PeremichkaBus();
    void slot_SetTempEquip_PeremichkaLine();
    void slot_SetTempEquip_LineCut();
    void slot_SetTempEquip_LineBulch();
    void slot_SetTempEquip_InsulatingCap();
    void slot_SetTempEquip_PortableGenerator();
    void slot_DeleteTempEquip();
    void slot_TempDelete();
    void slot_TempListUpdate(QAction* action);

    // Marks.
    void slot_MarkCreate(Mark_struct* mark);
    void slot_ViewMarkPosChanged(CSchZironBaseItem* item);
    void slot_MarkIncreaseScale();
    void slot_MarkDecreaseScale();
    void slot_MarkRotateLeft();
    void slot_MarkRotateRight();
    void slot_MarkDelete();
    void slot_MarkListExec();
    void slot_MarkListUpdate(QAction* action);
    void slot_MarkForm();

    // Composite windows.
    void slot_CompositeScheme();
    void slot_CompositeTP_Scheme();

protected:
    void timerEvent(QTimerEvent* event) override;

private slots:
    void slot_HintActive(bool checked);

    // The mark catalogue and request passports.
    /// Opens the set-mark window over the catalogue of the equipment its action names.
    void slot_MarkCreateDialog();
    void slot_MarkPassport();

private:
    // Loading a scheme.
    void doSchLoad();
    /// Stops and empties the picture shown: timers, scripts, binding, model and view.
    void resetScheme();
    bool openLocalFile(const QString& path);
    CVorToolObject* fetch(const QString& file, const QString& folder, bool form);
    void slot_prepareScheme();
    /// Builds the model of the converted scheme as soon as it is read, while the binding is still asked
    /// for; false, with the load failed, when it could not be read.
    bool buildScheme();
    /// The converted scheme that the load's "convert" tool read, until its model is built; null when it
    /// could not be read.
    std::shared_ptr<const TSchDocument> convertedScheme;
    /// Those of its items that the tool made on its threads.
    TSchMadeItems convertedItems;
    /// The load's model, until the binding is in and it is shown.
    std::unique_ptr<CSchModel> builtModel;
    void failLoad(const QString& what);
    void stopTools();
    void stopTimers();

    // Opening and showing it.
    void createModel();
    void deleteModel();
    bool openScheme(const QString& file, const QString& styleFile, const QString& symbolFile,
                    const QString& unused);
    /// A model of a converted scheme, its style and symbols read and its items made, that nothing shows yet.
    std::unique_ptr<CSchModel> buildModel(const TSchDocument& document, const QString& styleFile,
                                          const QString& symbolFile, TSchMadeItems made = {});
    /// Shows a built model in place of the model shown so far.
    void showModel(std::unique_ptr<CSchModel> model);
    void connectModel(CSchModel* model);
    /// Closes every window that points into the model shown.
    void closeSchemeWindows();
    void slot_viewScheme();
    /// The hint of `item`, asked for by the view `asking`, or by the viewer itself when null.
    void viewHint(CSchView* asking, CSchZironBaseItem* item, int x, int y);
    void markBoundItems();
    void showElements();
    /// Asks the server whether a command is under way on the device of a control element.
    void askControlState(TSchBindSde& sde);
    void doSchParamsSet();

    // Hints.
    void addObjectHint(TSchHintContent& content, CSchZironBaseItem* item, int equipment);
    void showHint(CSchView* view, const TSchHintContent& content, bool expand, QPoint at);
    QList<QAction*> measurementActions(int measurementId);
    /// The action of a hint's cell that sent the signal, with the hint closed; null while nothing is hinted.
    QAction* hintAction();
    void setContextItem(CSchZironBaseItem* item);
    /// The hint's share of the idle call: an item whose model has gone is hinted no longer.
    void forgetGoneContextItem();
    CSchZironBaseItem* contextItem = nullptr;
    QPointer<QGraphicsScene> contextItemScene;

    // Context menus.
    void createContextMenu(CSchZironBaseItem* item, int x, int y);
    void createObjectContextMenu(CSchZironBaseItem* item, int x, int y);
    void createCommonContextMenu(int x, int y);
    void createListContextMenu(CVorListDialog* list, QPoint pos);
    /// A new menu, the one before it deleted first: a menu lives until the next one is asked for.
    QMenu* newContextMenu(QWidget* parent);
    QMenu* addScaleMenu(QMenu* menu);
    QMenu* addOptionsMenu(QMenu* menu);
    void setOperLogState(CSchZironBaseItem* item);
    /// The server's forms of an object as entries of `links`, after a separator when `separated`; false
    /// when they could not be read.
    bool addFormEntries(const QString& key, QMenu* links, bool separated, const QObject* receiver,
                        const char* slot);
    /// A host call with a run record: its flag says whether Ctrl is held, when `ctrlFlag`.
    int runOnHost(int code, const QByteArray& command, const QByteArray& data, bool ctrlFlag);
    /// A server calculation waited for here; none when it failed.
    std::optional<CVar> calculate(const QString& function, CVar args);

    // The server's equipment menu.
    void createServerMenu(CSchZironBaseItem* item, QMenu* menu);
    void runMenuCalculation(const NURVar& function, const NURVar& param, const QString& title);
    void showMenuResult(const CNUArray& table, const QString& title);
    /// The table of the last server menu, which its entries read once the menu has closed.
    std::shared_ptr<CNUArray> objectMenuTable;
    /// Made on first use; it points into the scheme model, so it goes with the model.
    CVorListDialog* menuResultList = nullptr;
    /// The operational log of a workstation that has no log module; a child of the viewer.
    LogbookAgent* logbookAgent = nullptr;
    void setGeoState(CSchZironBaseItem* item);
    /// A list window may own the menu and delete it with itself.
    QPointer<QMenu> contextMenu;
    QPointer<QMenu> scaleMenu;
    QPointer<QMenu> optionsMenu;

    // Manual input.
    /// Loads the pop-up, made at the first use, for the measurement; false when its parameters do not come.
    bool loadManualInput(int measId);
    void tellManualInput(const QString& text);
    CPopManualInput_* manualInputPopup = nullptr;

    // Duplicated signals.
    /// Made at the first use and kept; it stays open until the dispatcher closes it.
    QPointer<VorDublies> dubliesWindow;

    // Normal positions.
    /// Writes the confirmed position unless the server holds it already; a failure is told.
    void writeNormalPosition(const QString& key, bool on);
    void tellNormalPosition(const QString& text);

    // Alarms.
    /// In real time, the store made anew from the host's list of current alarms, which the "values"
    /// tool read.
    void loadHostAlarms();
    void fillAlarmList();
    void sendKwits(const QVector<TSchKwitPair>& pairs);
    /// What the last "values" tool read of the server's alarms, until the showing step takes it.
    std::unique_ptr<CNUArray> hostAlarms;
    /// Made on first use; it points into the scheme model, so it goes with the model.
    CVorListDialog* alarmList = nullptr;

    // Server messages.
    void doMessage(NUXCliParam* prm);
    void doEvent(NUXCliParam* prm, int code);
    void doNciEvent(NUXCliParam* prm);
    void doRemoteControlReceipt(NUXCliParam* prm);
    void doPassportChangeEvent(TEventNciParse& e);
    void doSchemeChangeEvent(TEventNciParse& e);
    /// Once a picture is shown: the messages held back while its values were read, then the change of
    /// the display time asked for meanwhile.
    void afterShown();
    /// The values of a load or of a new display time are being read: messages wait, so that a value
    /// read for the picture never overwrites a newer one, and a live one never lands in an archive one.
    bool valuesRunning = false;
    std::vector<NUXCliParam> heldMessages;
    bool timeRefreshPending = false;
    QList<TSchRemoteControl> pendingRemoteControls;

    // Archive time.
    void setCurrentTime();
    void SetArchTime(double t);
    void showRealTime();
    /// A change of the display time asked for while values were being read: the last one asked for,
    /// 0.0 for real time.
    std::optional<double> pendingTimeSwitch;

    // Parameters.
    void applyScale(const QString& value);
    void showToolBars(bool shown);

    // The scheme and how it was named.
    QString schemeFileName;
    QString schemeDir;
    bool openedByCommand = false;

    // What the scheme is bound to on the server.
    TSchBind bind;
    TSchServerFeatures serverFeatures;
    bool schemeOpened = false;
    double archTime = 0.0;

    // Settings of the picture.
    bool topologyGround = true;
    bool hintMode = false;
    CStringParams cmdParams{u'"'};

    // Dialogs.
    CVorColorDialog* colorDialog = nullptr;
    CVorFileDialog* fileDialog = nullptr;
    CVorFileDialog* importDialog = nullptr;
    /// The pop-ups open over the scheme that freeze it; no parent, deleted by the destructor.
    CVorDialogCollection* dialogCollection = nullptr;
    void applyDialogMask(int mask, bool enabled);

    // The scheme model and view of the open scheme.
    CSchModel* schemeModel = nullptr;
    CSchView* schemeView = nullptr;

    // Time and refresh.
    QTimer* clockTimer = nullptr;
    int refreshTimerId = 0;

    QTranslator appTranslator;
    QTranslator qtTranslator;

    // The job of a scheme load.
    TSchLoadJob loadJob;
    QList<QPair<QString, QString>> pendingParams;

    // Actions and tool bars.
    void createActions();
    void createToolbars();
    QToolBar* fileToolBar = nullptr;
    QToolBar* timeToolBar = nullptr;
    QToolBar* scaleToolBar = nullptr;
    QToolBar* schemeToolBar = nullptr;
    QToolBar* archTimeToolBar = nullptr;
    QToolBar* schUpdateToolBar = nullptr;
    QLabel* timeLabel = nullptr;
    QPushButton* timeButton = nullptr;
    QLineEdit* scaleEdit = nullptr;
    QComboBox* scaleCombo = nullptr;
    QLabel* archTimeLabel = nullptr;
    QPushButton* schUpdateButton = nullptr;
    // The actions, in the order they are made; twelve are `CVorAction` objects.
    QAction* actOpenScheme = nullptr;
    QAction* actSaveAsPng = nullptr;
    QAction* actCloseScheme = nullptr;
    QAction* actTimeStepBack = nullptr;
    QAction* actTimeStepForward = nullptr;
    QAction* actTimeCurrentUpdate = nullptr;
    QAction* actTimeAutoUpdate = nullptr;
    QAction* actTimeOptions = nullptr;
    QAction* actZoomIn = nullptr;
    QAction* actZoomOut = nullptr;
    QAction* actZoom100 = nullptr;
    QAction* actVideoWall = nullptr;
    QAction* actVideoWallWholeScreen = nullptr;
    QAction* actConfirm = nullptr;
    QAction* actConfirmAll = nullptr;
    QAction* actMarkIncrease = nullptr;
    QAction* actMarkDecrease = nullptr;
    QAction* actMarkRotateLeft = nullptr;
    QAction* actMarkRotateRight = nullptr;
    QAction* actMarkDelete = nullptr;
    QAction* actMarkPassport = nullptr;
    QAction* actMarkForm = nullptr;
    QAction* actTempDelete = nullptr;
    QAction* actTempPassport = nullptr;
    QAction* actCompositeScheme = nullptr;
    QAction* actCompositeTPScheme = nullptr;
    QAction* actPassportObject = nullptr;
    QAction* actTopologyGround = nullptr;
    QAction* actNavigator = nullptr;
    QAction* actStyleOfScheme = nullptr;
    QAction* actDetailLevels = nullptr;
    QAction* actBackground = nullptr;
    QAction* actPrint = nullptr;
    QAction* actSearch = nullptr;
    QAction* actMarkList = nullptr;
    QAction* actTempList = nullptr;
    QAction* actAlarmList = nullptr;
    QAction* actTraceReset = nullptr;
    QAction* actTraceToSource = nullptr;
    QAction* actTraceFromSource = nullptr;
    QAction* actTraceMultiSource = nullptr;
    QAction* actEquipmentList = nullptr;
    QAction* actMeasurementList = nullptr;
    QAction* actHintMode = nullptr;
    QAction* actOperLogRecord = nullptr;
    QAction* actGeoModule = nullptr;
    QAction* actToolBar = nullptr;
    QAction* actDeleteTempEquip = nullptr;
    QAction* actSetTempEquipPZ = nullptr;
    QAction* actSetTempEquipShunt = nullptr;
    QAction* actSetTempEquipPeremichkaKA = nullptr;
    QAction* actSetTempEquipPeremichkaBus = nullptr;
    QAction* actSetTempEquipPeremichkaLine = nullptr;
    QAction* actSetTempEquipLineCut = nullptr;
    QAction* actSetTempEquipLineBulch = nullptr;
    QAction* actSetTempEquipInsulatingCap = nullptr;
    QAction* actSetTempEquipPortableGenerator = nullptr;

    // Search and passports: windows made on first use. The search window goes with the scheme model;
    // the passport is emptied before the binding it shows goes.
    CVorSearchDialog* searchDialog = nullptr;
    CPopObjectPassport* objectPassport = nullptr;
    void refreshObjectPassport(TSchBindSde* sde);
    void closeObjectPassport();

    // Operator actions.
    /// Made on first use and kept for the viewer's life.
    CPopRemoteControl_* remoteControlPopup = nullptr;
    /// Receipts of this workstation's commands, in their own box: one waits here while an earlier one is
    /// on screen, so that a failure is never hidden by a later success.
    struct TReceipt {
        QString text;
        int icon = 0;
    };
    QList<TReceipt> queuedReceipts;
    CPopMessageBox* receiptBox = nullptr;
    void queueReceipt(const TEventTuParse& event, const char* text, int icon);
    void showNextReceipt();

    // Topology colouring.
    /// Shows or removes the colouring of the scheme shown; nothing while no scheme is shown or a load's
    /// tools fill the binding.
    void doTopologyGround(bool on);
    /// Builds the topology of a scheme just loaded and tells the log how many switches it has.
    void prepareTopology();
    /// Takes "Обесточен" and "Заземлен" off every element of the model.
    static void removeTopologyStyles(CSchModel& model);
    /// The topology of the scheme shown; it points into the model and binding from one showing to the
    /// start of the next load.
    TSchTopoElements topoElements;

    // Composite windows: each is made at its opening and deletes itself once closed, which a load does
    // to them all before the scheme they show goes.
    QMultiMap<TSchBindSde*, CVorCompositeDialog*> compositeWindows;
    /// Opens a made window on a sub-scheme; false, with the window gone, without one.
    bool openCompositeWindow(CVorCompositeDialog* window, const QString& text, const QString& name,
                             int rotation);
    /// Shows and registers an opened window, then binds and draws it.
    void startCompositeWindow(CVorCompositeDialog* window);
    void forgetCompositeWindow(QWidget* window);
    void closeCompositeWindows();
    void drawCompositeWindows(TSchBindSde* sde);
    /// Shows or takes off the topology colouring of every composite window, as of the scheme.
    void showCompositeTopology(bool on);

    // View controls: the pop-ups made on first use and shown again on every use.
    QPointer<CPopTemplate> navigatorPopup;
    QPointer<CPopTemplate> backgroundPopup;

    // Marks.
    /// The marks an action works on: the selected rows of the marks list while it is the active window,
    /// else the marks selected on the scheme.
    QList<CSchZironBaseItem*> markActionItems() const;
    /// Opens the printable form of the open request mark whose menu was shown last.
    void doMarkForm();
    /// The menu of the marks list's rows: the mark actions and the links of the marked equipment.
    void createMarkListMenu(QPoint pos);
    /// A mark's rows of its hint; `equipment` becomes the marked equipment, whose hint follows. False
    /// when the mark has no row or its equipment is not bound: then no hint is shown.
    bool addMarkHint(TSchHintContent& content, const Mark_struct& mark, int& equipment);
    TSchMarks marks{this};
    /// Made on first use; it points into the scheme model, so it goes with the model.
    CVorListDialog* markListDialog = nullptr;
    /// The key of the open request mark whose menu was shown last.
    QByteArray requestMarkKey;

    // Temporary equipment.
    /// Places the elements of the time shown, after the marks, and lists them when the list is open.
    void doTempLoad();
    TTempElements tempElements{this};
    /// Made on first use; it points into the scheme model, so it goes with the model.
    CVorListDialog* tempList = nullptr;
    void createTempEquipContextMenu_OneItem(QMenu* menu, CSchZironBaseItem* item);
    void createTempEquipContextMenu_TwoItems(QMenu* menu);
    /// The menu of an element placed on the scheme.
    void createTempEquipContextMenu(CSchZironBaseItem* item, int x, int y);
    void addTempEntries(QMenu* submenu, const QVector<TSchTempEntry>& entries);
    QAction* tempEquipAction(int action) const;
    void openTempEquipDialog(int action);
    /// The menu of the list's rows: its entries act on those rows.
    void createTempListContextMenu(CVorListDialog* list, QPoint pos);
    /// The placed elements that the list action removes: the list's rows while it is active, else the
    /// scheme's selection, or with `withContextItem` the context item.
    QList<CSchZironBaseItem*> tempRemovalCandidates(bool withContextItem) const;
    /// Removes the elements of these keys, stopping at the first that is not written.
    void removeTempElements(const QStringList& keys);
    /// Closes the dialogs before the model their items belong to goes.
    void closeTempEquipDialogs();
    QList<QPointer<CPopTemplate>> tempEquipDialogs;

    // Topology: the network trace and the list windows.
    /// The bound equipment of an item when it has a key on the server; null otherwise.
    const TSchBindTech* keyedTech(const CSchZironBaseItem* item) const;
    /// A list window whose rows stand for objects of the scheme, with the object-list menu.
    CVorListDialog* newObjectList(int kind);
    void fitObjectList(CVorListDialog* list, QSize size);
    /// The alarm, equipment, measurement and topology lists: their menu is the object-list menu.
    bool isObjectList(const CVorListDialog* list) const;
    TSchTrace trace;
    // Made on first use; they point into the scheme model, so they go with the model.
    CVorListDialog* equipmentList = nullptr;
    CVorListDialog* measurementList = nullptr;
    CVorListDialog* topoLists[3] = {};

    // The mark catalogue and request passports.
    NuxPassportDialog* requestPassport = nullptr;
    /// The lines the passport window shows, replaced only by a request read whole.
    CNUArray requestPassportRows;

    // Live subscriptions.
    /// The server's answers to the subscriptions of a picture shown in real time, until each has come.
    std::unique_ptr<TCliReply> eventSubscription;
    std::unique_ptr<TCliReply> valueSubscription;
    /// False once the server is known to have refused a subscription, or it could not be sent: such a
    /// picture would stand still under a live clock.
    bool subscriptionsHold();
};
