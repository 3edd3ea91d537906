// The viewer's actions and tool bars: the one place where its commands get their texts, icons, keys
// and slots. The tool bars show some of them; the context menus and list windows of the later
// features show others.

#include "viewer/CVorSchemeView.h"

#include "viewer/controls/CVorAction.h"
#include "viewer/controls/TSchScaleList.h"

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include <initializer_list>
#include <variant>

namespace {

using View = CVorSchemeView;
using Slot = void (View::*)();
using Toggle = void (View::*)(bool);
using Update = void (View::*)(QAction*);

/// The slot an action runs: plain actions and the template run one without arguments, the checkable
/// ones one that takes the new check state.
struct Target {
    Target() = default;
    Target(Slot slot) : slot(slot) {}
    Target(Toggle toggled) : toggled(toggled) {}

    Slot slot = nullptr;
    Toggle toggled = nullptr;
};

/// What follows an action's text: the key it answers, or for the zoom actions the wheel that does the
/// same. Both are written in this class's context, where the catalogue has nothing, so they show as
/// written; only the wheel's name is translated.
struct Caption {
    const char* key = nullptr;
    const char* wheel = nullptr;
};

Caption key(const char* caption)
{
    return {caption, nullptr};
}

Caption wheel(const char* name)
{
    return {nullptr, name};
}

/// The status tip of an action that shows its own text there.
constexpr const char* sameAsText = "";

bool isEnglish(const char* text)
{
    for (const char* c = text; *c; ++c)
        if (static_cast<unsigned char>(*c) >= 0x80)
            return false;
    return true;
}

struct Separator {
};
constexpr Separator separator;
using ToolBarEntry = std::variant<QAction*, QWidget*, Separator>;

} // namespace

void CVorSchemeView::createActions()
{
    enum Kind { Plain, Template };
    struct Row {
        QAction* View::*field;
        const char* name;
        Kind kind;
        /// English goes through the catalogue; Russian stands as written.
        const char* source;
        /// Under ":/res/" with ".svg"; none for null.
        const char* icon;
        const char* key;
        Target target;
        Caption caption;
        /// None for null.
        const char* statusTip;
        Update update;
        QVariant data;
        /// The flag whose value a checkable action starts with; null for the others.
        const bool* checked;
    };
    const bool on = true;

#define FIELD(name) &View::name, #name
    // clang-format off
    const Row rows[] = {
        {FIELD(actOpenScheme), Plain, "Open Scheme", "file-open", "Ctrl+O", &View::slot_OpenFromDialog, key(" ( Ctrl+O ) "), sameAsText},
        {FIELD(actSaveAsPng), Plain, "Save scheme as PNG", "file-save-png", "", &View::slot_SaveAsPng, {}, sameAsText},
        {FIELD(actCloseScheme), Plain, "Close Scheme", "file-close", "", &View::slot_Close, {}, sameAsText},
        {FIELD(actTimeStepBack), Plain, "Time step backward", "time-step-back", "Ctrl+PgDown", &View::slot_TimeStepBack, key(" ( Ctrl+PgDn ) "), sameAsText},
        {FIELD(actTimeStepForward), Plain, "Time step forward", "time-step-forward", "Ctrl+PgUp", &View::slot_TimeStepForward, key(" ( Ctrl+PgUp ) "), sameAsText},
        {FIELD(actTimeCurrentUpdate), Plain, "Time current update", "time-current-update", "", &View::slot_TimeCurrentUpdate, {}, sameAsText},
        {FIELD(actTimeAutoUpdate), Plain, "Auto update", "time-auto-update", "Ctrl+A", &View::slot_TimeAutoUpdate, key(" ( Ctrl+A ) "), sameAsText, nullptr, {}, &on},
        {FIELD(actTimeOptions), Plain, "Options", "time-options", "", &View::slot_TimeOptions, {}, sameAsText},
        {FIELD(actZoomIn), Plain, "Scale Increase", "scale-increase", "", &View::slot_ZoomIn, wheel("Wheel Up"), sameAsText},
        {FIELD(actZoomOut), Plain, "Scale Decrease", "scale-decrease", "", &View::slot_ZoomOut, wheel("Wheel Down"), sameAsText},
        {FIELD(actZoom100), Plain, "Scale 1:1", "scale-100", "", &View::slot_ZoomOriginal},
        {FIELD(actVideoWall), Plain, "Open Scheme in videowall", "video-wall", "", &View::slot_VideoWall},
        {FIELD(actVideoWallWholeScreen), Plain, "Open scheme whole screen", nullptr, "", &View::slot_VideoWallOpenSchemeWholeScreen},
        {FIELD(actConfirm), Template, "Acknowleage", "acknowledge", "", &View::slot_ConfirmExec, {}, nullptr, &View::slot_ConfirmUpdate},
        {FIELD(actConfirmAll), Template, "Acknowleage all", "acknowledge-all", "", &View::slot_ConfirmAllExec, {}, nullptr, &View::slot_ConfirmAllUpdate},
        {FIELD(actMarkIncrease), Plain, "Увеличить пометку", "mark-increase", "", &View::slot_MarkIncreaseScale, {}, sameAsText},
        {FIELD(actMarkDecrease), Plain, "Уменьшить пометку", "mark-decrease", "", &View::slot_MarkDecreaseScale, {}, sameAsText},
        {FIELD(actMarkRotateLeft), Plain, "Повернуть на -90", "rotate_anticlockwise", "", &View::slot_MarkRotateLeft, {}, "Повернуть против часовой стрелки"},
        {FIELD(actMarkRotateRight), Plain, "Повернуть на 90", "rotate_clockwise", "", &View::slot_MarkRotateRight, {}, "Повернуть по часовой стрелке"},
        {FIELD(actMarkDelete), Plain, "Удалить пометку", "element_delete", "", &View::slot_MarkDelete, {}, sameAsText},
        {FIELD(actMarkPassport), Plain, "Паспорт заявки", "operlog", "", &View::slot_MarkPassport, {}, sameAsText},
        {FIELD(actMarkForm), Plain, "Печатная форма заявки", "popup_windows", "", &View::slot_MarkForm, {}, sameAsText},
        {FIELD(actTempDelete), Plain, "Снять временный элемент", "element_delete", "", &View::slot_TempDelete, {}, sameAsText},
        {FIELD(actTempPassport), Plain, "Паспорт временного элемента", "tempEquip-default", "", &View::slot_TempPassport, {}, sameAsText},
        {FIELD(actCompositeScheme), Plain, "Scheme of Composite...", nullptr, "", &View::slot_CompositeScheme},
        {FIELD(actCompositeTPScheme), Plain, "Scheme of Composite TP...", nullptr, "", &View::slot_CompositeTP_Scheme},
        {FIELD(actPassportObject), Template, "Passport of properties...", nullptr, "Ctrl+P", &View::slot_PassporObject},
        {FIELD(actTopologyGround), Plain, "Topology Ground", "topology-ground", "", &View::slot_TopologyGround, {}, nullptr, nullptr, {}, &topologyGround},
        {FIELD(actNavigator), Plain, "Navigator", "navigator", "", &View::slot_Navigator},
        {FIELD(actStyleOfScheme), Plain, "View system style of scheme", "scheme-style", "", &View::slot_StyleOfScheme},
        {FIELD(actDetailLevels), Plain, "Detail Levels", "detail-level", "", &View::slot_DetailLevels},
        {FIELD(actBackground), Plain, "Scheme background", "scheme-bkg", "", &View::slot_Background},
        {FIELD(actPrint), Plain, "Scheme Print...", "print", "", &View::slot_Print},
        {FIELD(actSearch), Plain, "Search objects", "search-disp", "", &View::slot_Search},
        {FIELD(actMarkList), Template, "Список пометок", "mark-list", "", &View::slot_MarkListExec, {}, nullptr, &View::slot_MarkListUpdate, false},
        {FIELD(actTempList), Template, "Список временных элементов", "tempEquip-list", "", &View::slot_TempListExec, {}, nullptr, &View::slot_TempListUpdate, false},
        {FIELD(actAlarmList), Template, "Список тревог", "warning", "", &View::slot_AlarmListExec, {}, nullptr, &View::slot_AlarmListUpdate, false},
        {FIELD(actTraceReset), Template, "Сбросс трассировки", "clear", "Ctrl+D", &View::slot_TraceExec, {}, nullptr, &View::slot_TraceUpdate, 0},
        {FIELD(actTraceToSource), Template, "До центра питания", "trace_to_source", "Ctrl+B", &View::slot_TraceExec, {}, nullptr, &View::slot_TraceUpdate, 1},
        {FIELD(actTraceFromSource), Template, "От центра питания", "trace_from_source", "Ctrl+U", &View::slot_TraceExec, {}, nullptr, &View::slot_TraceUpdate, 2},
        {FIELD(actTraceMultiSource), Template, "Замкнутые контуры", "trace_multi_source", "Ctrl+M", &View::slot_TraceExec, {}, nullptr, &View::slot_TraceUpdate, 3},
        {FIELD(actEquipmentList), Template, "Оборудование на схеме", "signal", "", &View::slot_EquipmentListExec},
        {FIELD(actMeasurementList), Template, "Измерения на схеме", "measurement", "", &View::slot_MeasurementListExec},
        {FIELD(actHintMode), Plain, "Режим отображения подсказок (hint)", "info", "", &View::slot_HintActive, {}, nullptr, nullptr, {}, &hintMode},
        {FIELD(actOperLogRecord), Plain, "Добавление записи в оперативный журнал", "operlog", "", &View::slot_OperLogRecord},
        {FIELD(actGeoModule), Plain, "Отобразить в ГИС (геомодуль)", "navigator", "", &View::slot_GeoModuleSap},
        {FIELD(actToolBar), Plain, "ToolBar", nullptr, "", &View::slot_VisibleToolBar},
        {FIELD(actDeleteTempEquip), Plain, "Delete temporary equipment", "element_delete", "", &View::slot_DeleteTempEquip},
        {FIELD(actSetTempEquipPZ), Plain, "Set Portable Ground...", "tempEquip-PZ", "", &View::slot_SetTempEquip_PZ},
        {FIELD(actSetTempEquipShunt), Plain, "Set Shunt...", "tempEquip-peremichka", "", &View::slot_SetTempEquip_Shunt},
        {FIELD(actSetTempEquipPeremichkaKA), Plain, "Set Peremichka KA...", "tempEquip-peremichka", "", &View::slot_SetTempEquip_PeremichkaKA},
        {FIELD(actSetTempEquipPeremichkaBus), Plain, "Set Peremichka Bus...", "tempEquip-peremichka", "", &View::slot_SetTempEquip_PeremichkaBus},
        {FIELD(actSetTempEquipPeremichkaLine), Plain, "Set Peremichka Line...", "tempEquip-peremichka", "", &View::slot_SetTempEquip_PeremichkaLine},
        {FIELD(actSetTempEquipLineCut), Plain, "Set Line Cut...", "tempEquip-lineCut", "", &View::slot_SetTempEquip_LineCut},
        {FIELD(actSetTempEquipLineBulch), Plain, "Set Line Bulch...", "tempEquip-bulch", "", &View::slot_SetTempEquip_LineBulch},
        {FIELD(actSetTempEquipInsulatingCap), Plain, "Set Insulating Cap...", "tempEquip-cap", "", &View::slot_SetTempEquip_InsulatingCap},
        {FIELD(actSetTempEquipPortableGenerator), Plain, "Set Portable Generator...", "tempEquip-generator", "", &View::slot_SetTempEquip_PortableGenerator},
    };
    // clang-format on
#undef FIELD

    for (const Row& row : rows) {
        QString text = isEnglish(row.source) ? QObject::tr(row.source) : QString::fromUtf8(row.source);
        if (row.caption.key)
            text += tr(row.caption.key);
        if (row.caption.wheel)
            text += tr(" ( Ctrl+") + QObject::tr(row.caption.wheel) + tr(" ) ");
        // Our icons are drawn as SVG, so that they stay sharp at every size the tool bars take.
        const QIcon icon =
            row.icon ? QIcon(QStringLiteral(":/res/%1.svg").arg(QLatin1String(row.icon))) : QIcon();
        const QKeySequence keys(QString::fromLatin1(row.key));

        QAction* action = nullptr;
        if (row.kind == Template) {
            action = new CVorAction<View>(icon, text, this, row.target.slot, keys, row.update);
        } else {
            action = new QAction(icon, text, this);
            if (!keys.isEmpty())
                action->setShortcut(keys);
            if (row.checked) {
                action->setCheckable(true);
                action->setChecked(*row.checked);
            }
            if (row.target.slot)
                connect(action, &QAction::triggered, this, row.target.slot);
            if (row.target.toggled)
                connect(action, &QAction::triggered, this, row.target.toggled);
        }
        action->setObjectName(QLatin1String(row.name));
        if (row.statusTip)
            action->setStatusTip(*row.statusTip ? QString::fromUtf8(row.statusTip) : text);
        if (row.data.isValid())
            action->setData(row.data);
        this->*row.field = action;
    }
}

void CVorSchemeView::updateActions()
{
    // The order of the idle call: alarms, then the lists, then the trace.
    QAction* View::*const updated[] = {
        &View::actConfirm,       &View::actConfirmAll,      &View::actMarkList,
        &View::actTempList,      &View::actAlarmList,       &View::actTraceReset,
        &View::actTraceToSource, &View::actTraceFromSource, &View::actTraceMultiSource,
    };
    for (QAction* View::*field : updated)
        if (QAction* action = this->*field)
            static_cast<CVorAction<View>*>(action)->update();
}

void CVorSchemeView::createToolbars()
{
    const QFont small(QStringLiteral("Arial"), 8, QFont::Normal);
    const QFont normal(QStringLiteral("Arial"), 9, QFont::Normal);

    timeLabel = new QLabel(QObject::tr("Scheme time :"));
    timeLabel->setAutoFillBackground(false);
    timeLabel->setAlignment(Qt::AlignCenter);
    timeLabel->setFont(normal);

    // The clock of archive time writes here from its first tick; until then it shows when it was made.
    timeButton =
        new QPushButton(QDateTime::currentDateTime().toString(QStringLiteral("   dd.MM.yyyy  hh:mm:ss   ")));
    timeButton->setAutoFillBackground(false);
    timeButton->setFont(normal);
    connect(timeButton, &QPushButton::clicked, this, &View::slot_dateTime);

    scaleEdit = new QLineEdit(this);
    scaleEdit->setAlignment(Qt::AlignLeft);
    scaleEdit->setMaxLength(10);
    scaleEdit->setFont(small);
    connect(scaleEdit, &QLineEdit::returnPressed, this, &View::slot_ScaleEditReturnPressed);

    scaleCombo = new QComboBox(this);
    scaleCombo->setFrame(true);
    scaleCombo->setFont(small);
    scaleCombo->resize(80, 16);
    scaleCombo->setLineEdit(scaleEdit);
    // Only Enter applies what is typed: completing "20" to "200 %" would apply a scale ten times the
    // one asked for, and a typed scale kept as an entry of its own would apply nothing when chosen.
    scaleCombo->setCompleter(nullptr);
    scaleCombo->setInsertPolicy(QComboBox::NoInsert);
    connect(scaleCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &View::slot_ScaleIndexChanged);
    scaleCombo->addItems(TSchScaleList::texts());

    archTimeLabel = new QLabel(QStringLiteral("   Режим отображения архивных данных   "));
    archTimeLabel->setAutoFillBackground(true);
    archTimeLabel->setAlignment(Qt::AlignCenter);
    archTimeLabel->setFont(normal);

    schUpdateButton = new QPushButton(QIcon(QStringLiteral(":/res/time-current-update.svg")),
                                      QStringLiteral("Обнаружена новая версия схемы. Загрузить"), this);
    QPalette red = schUpdateButton->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    red.setColor(QPalette::ButtonText, Qt::red);
    schUpdateButton->setPalette(red);
    connect(schUpdateButton, &QPushButton::pressed, this, &View::slot_SchUpdate);

    const auto add = [this](const QString& title, std::initializer_list<ToolBarEntry> entries) {
        QToolBar* toolBar = addToolBar(title);
        toolBar->setIconSize(QSize(16, 16));
        toolBar->setMovable(false);
        toolBar->setFloatable(false);
        for (const ToolBarEntry& entry : entries) {
            if (const auto* action = std::get_if<QAction*>(&entry))
                toolBar->addAction(*action);
            else if (const auto* widget = std::get_if<QWidget*>(&entry))
                toolBar->addWidget(*widget);
            else
                toolBar->addSeparator();
        }
        return toolBar;
    };
    // clang-format off
    fileToolBar = add(tr("File"), {actOpenScheme, actSaveAsPng});
    timeToolBar = add(tr("Time"), {timeLabel, timeButton, separator, actTimeCurrentUpdate, actTimeAutoUpdate});
    scaleToolBar = add(tr("Scale"), {actZoomIn, actZoomOut, actZoom100, separator, scaleCombo});
    schemeToolBar = add(tr("Scheme"), {separator, actConfirm, actConfirmAll,
                                       separator, actTopologyGround, actNavigator, actStyleOfScheme, actDetailLevels, actBackground,
                                       separator, actSearch,
                                       separator, actMarkList, actTempList, actAlarmList,
                                       separator, actEquipmentList, actMeasurementList,
                                       separator, actHintMode});
    // The bars that come and go take a row of their own, so that the bars above never lose a button.
    addToolBarBreak();
    archTimeToolBar = add(tr("ArchTime"), {archTimeLabel});
    schUpdateToolBar = add(tr("SchUpdate"), {schUpdateButton});
    // clang-format on
    archTimeToolBar->hide();
    schUpdateToolBar->hide();
    // Only the module's parameters, its time and a new version of its scheme show or hide the bars: the
    // window's own menu of them would bring up the empty bars of other times.
    setContextMenuPolicy(Qt::PreventContextMenu);
}
