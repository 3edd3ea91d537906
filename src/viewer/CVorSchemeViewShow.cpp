#include "viewer/CVorSchemeView.h"

#include "binding/TSchItemLimits.h"
#include "client/CPopMessageBox.h"
#include "client/CPopProgressBar.h"
#include "client/CVorCliAbo.h"
#include "client/CVorCliSes.h"
#include "client/TToolArchView.h"
#include "data/Memory.h"
#include "data/protocol/Requests.h"
#include "dialogs/CVorListDialog.h"
#include "dialogs/CVorSearchDialog.h"
#include "dialogs/CVorSetMarkDialog.h"
#include "scheme/CSchModel.h"
#include "scheme/CSchStyleOfScheme.h"
#include "scheme/document/TSchDocumentFile.h"
#include "scheme/items/CSchModelControlItem.h"
#include "scheme/items/CSchModelHistogramItem.h"
#include "scheme/view/CSchView.h"
#include "viewer/operator/TSchRemoteControlTest.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>

// The scheme model and view, the opening of a converted scheme and the showing step that ends a load.

namespace {

enum ItemType : int { DigitalValue = 9, Caption = 12, ControlElement = 29, Histogram = 34 };

constexpr int hintDelayMs = 1000;
constexpr int hintCloseDelayMs = 300;
constexpr int highlightMs = 1000;
constexpr int refreshMs = 1000;

} // namespace

void CVorSchemeView::createModel()
{
    schemeModel = new CSchModel(this);
    connectModel(schemeModel);
    schemeView = new CSchView(schemeModel, this);
    schemeView->setScrollVisible(true);
    schemeView->setHintDelay(hintDelayMs);
    schemeView->setHintCloseDelay(hintCloseDelayMs);
    schemeView->setHighLightTime(highlightMs);
    schemeView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const float dpi = float(schemeView->logicalDpiY());
    schemeModel->dpiFactor = dpi < 1 ? 1.01f : float(96.0f / dpi + 0.01f);
    setCentralWidget(schemeView);
    schemeView->show();
    // Whatever zooms the view, the scale editor and list follow once the zoom is done.
    connect(schemeView, &CSchView::signalViewScaleChanged, this, &CVorSchemeView::slot_viewScaleChanged,
            Qt::QueuedConnection);
    connect(schemeView, &CSchView::signalZironBaseItemSelected, this,
            &CVorSchemeView::slot_zironBaseItemSelected);
    takeHintsOf(schemeView);
    connect(schemeView, &CSchView::signalViewRightMouseClick, this,
            &CVorSchemeView::slot_viewRightMouseClick);
    connect(schemeView, &CSchView::signalViewMarkChanged, this, &CVorSchemeView::slot_ViewMarkPosChanged);
    connect(schemeView, &CSchView::signalViewLeftMouseDoubleClick, this,
            &CVorSchemeView::slot_viewLeftMouseDoubleClick);
}

void CVorSchemeView::connectModel(CSchModel* model)
{
    connect(model, &CSchModel::signalOpenSchemeProgress, this, &CVorSchemeView::slot_openSchemeProgress);
    connect(model, &CSchModel::signalAddZironBaseItem, this, &CVorSchemeView::slot_addZironBaseItem);
    connect(model, &CSchModel::signalRemoveZironBaseItem, this, &CVorSchemeView::slot_removeZironBaseItem);
}

void CVorSchemeView::deleteModel()
{
    // The windows that point into the scheme go before it.
    closeSchemeWindows();
    // The view goes first: it draws the model's items.
    if (schemeView) {
        schemeView->clearScheme();
        delete schemeView;
        schemeView = nullptr;
    }
    if (schemeModel) {
        schemeModel->clearScheme();
        delete schemeModel;
        schemeModel = nullptr;
    }
}

void CVorSchemeView::closeSchemeWindows()
{
    setContextItem(nullptr);
    closeTempEquipDialogs();
    closeCompositeWindows();
    // A set-mark window would place its mark at an item that is gone.
    for (CVorSetMarkDialog* dialog : findChildren<CVorSetMarkDialog*>())
        dialog->close();
    delete searchDialog;
    searchDialog = nullptr;
    closeObjectPassport();
    // The rows of the lists point at the model's items.
    delete alarmList;
    alarmList = nullptr;
    delete menuResultList;
    menuResultList = nullptr;
    delete equipmentList;
    equipmentList = nullptr;
    delete measurementList;
    measurementList = nullptr;
    for (CVorListDialog*& list : topoLists) {
        delete list;
        list = nullptr;
    }
    delete markListDialog;
    markListDialog = nullptr;
    delete tempList;
    tempList = nullptr;
}

bool CVorSchemeView::openScheme(const QString& file, const QString& styleFile, const QString& symbolFile,
                                const QString&)
{
    // An unreadable scheme is no picture to bind and show.
    const auto document = TSchDocumentFile::readFile(file);
    if (!document)
        return false;
    showModel(buildModel(*document, styleFile, symbolFile));
    return true;
}

std::unique_ptr<CSchModel> CVorSchemeView::buildModel(const TSchDocument& document, const QString& styleFile,
                                                      const QString& symbolFile, TSchMadeItems made)
{
    popProgressBar()->setText(QStringLiteral("Загрузка схемы"), QStringLiteral("Загрузка"));
    popProgressBar()->setColor(0);
    popProgressBar()->setValue(5);
    popProgressBar()->setValue(10);
    auto model = std::make_unique<CSchModel>();
    // A scene that first hears of an active window passes it on to every item, all of them sorted for
    // it. The model shown heard of it while it was empty; so does this one, until `showModel`.
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(model.get(), &activated);
    connectModel(model.get());
    model->symbolLibraryPath = symbolFile;
    if (model->getStyleOfScheme() && QFileInfo::exists(styleFile))
        model->getStyleOfScheme()->load(styleFile);
    model->openScheme(document, std::move(made));
    return model;
}

void CVorSchemeView::showModel(std::unique_ptr<CSchModel> model)
{
    if (!schemeModel)
        createModel();
    // Whatever was opened over the model shown so far goes with it.
    closeSchemeWindows();
    model->dpiFactor = schemeModel->dpiFactor;
    model->setParent(this);
    CSchModel* shown = std::exchange(schemeModel, model.release());
    schemeView->setModel(schemeModel);
    // The view has told the model whether its window is active; what `buildModel` told it is taken back.
    QEvent deactivated(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(schemeModel, &deactivated);
    shown->clearScheme();
    delete shown;

    schemeView->setBackGroundColor(schemeModel->getBackGroundColor(0));
    schemeView->setScale(1.0f);
    schemeView->interactionFlag = true;
    if (schemeModel->getNumberOfPages() > 1) {
        schemeModel->showPage(0);
        const QRectF page(0, 0, schemeModel->getPageWidth(0), schemeModel->getPageHeight(0));
        schemeModel->setSceneRect(page);
        schemeView->setSceneRect(page);
        schemeView->setBackGroundColor(schemeModel->getPageBackGroundColor(0));
        schemeView->zoomFitSize();
    }
    schemeOpened = true;
}

void CVorSchemeView::slot_fileDialogSelected_2(const QString& path)
{
    if (path.isEmpty() || !toolList().isEmpty())
        return;
    // The file is shown without a binding: nothing of the scheme shown before may stay attached to
    // items that happen to share its ids.
    resetScheme();
    if (CVorCliAbo* subscriptions = abo()) {
        subscriptions->SubEvent(nullptr, 0);
        subscriptions->SubParam(nullptr, 0);
    }
    if (!openScheme(path, QStringLiteral("libDravelinsk.svg"), QStringLiteral("default.sstl"),
                    QStringLiteral("QuorlConvert.xml"))) {
        SetError(QStringLiteral("Файл схемы не прочитан: %1").arg(path));
        PopMessageBoxCreate();
        popMessageBox()->setMessage(
            QStringLiteral("Ошибка при открытии схемы"),
            QStringLiteral("Файл схемы не прочитан: %1").arg(QFileInfo(path).fileName()), 1, 2,
            SLOT(slot_popMessageBoxClicked(QAbstractButton*)));
        popMessageBox()->show();
    }
    popProgressBar()->hide();
}

void CVorSchemeView::slot_viewScheme()
{
    if (!schemeModel)
        return;
    // What the binding and the values were read through is free by now, in the arena of their threads,
    // where the topology and the first frame, made here, cannot use it.
    returnFreedMemory();
    schemeModel->setUpdateItems(false);
    const auto shown = qScopeGuard([this] {
        schemeView->holdPicture(false);
        popProgressBar()->hide();
        schemeModel->setUpdateItems(true);
        RestructureEnd();
        afterShown();
    });

    if (jobName() == QLatin1String("loadpubsch")) {
        if (!bind.caption.isEmpty())
            setCaption(bind.caption);
        SendNotify(1);
        doSchParamsSet();
        prepareTopology();
        markBoundItems();
        trace.Clear(&bind);
        bind.CalcPrepare();
        bind.CalcExecute(bind.onloadHandler);
    } else {
        doTopologyGround(false);
    }
    if (archTime == 0.0)
        loadHostAlarms();
    showElements();
    doMarksLoad();
    doTempLoad();
    LoadSchParams();
    if (topologyGround)
        topoElements.ViewAll();

    clockTimer->stop();
    if (archTime == 0.0) {
        clockTimer->start(refreshMs);
        if (refreshTimerId != 0)
            killTimer(refreshTimerId);
        refreshTimerId = startTimer(refreshMs, Qt::CoarseTimer);
    } else {
        if (refreshTimerId != 0)
            killTimer(refreshTimerId);
        refreshTimerId = 0;
    }
    doCall(CliCall::CanLogRecord, nullptr);
}

void CVorSchemeView::prepareTopology()
{
    topoElements.Prepare(schemeModel, &bind);
    const auto switches =
        std::count_if(bind.techs.begin(), bind.techs.end(), [](const auto& tech) { return tech->isSwitch; });
    LogFile(4, QStringLiteral("SCHEME"),
            QStringLiteral("Количество KA на схеме '%1'= %2").arg(schemeFileName).arg(switches));
}

void CVorSchemeView::markBoundItems()
{
    // The elements' ids side by side, as the binding keeps them in order: a search among them for each
    // of a hundred thousand items reads a few lines of memory, not an element at every step.
    std::vector<std::pair<int, const TSchBindSde*>> elements;
    elements.reserve(bind.sdes.size());
    for (const auto& sde : bind.sdes)
        elements.emplace_back(sde->rtid, sde.get());
    const auto elementOf = [&](int rtid) -> const TSchBindSde* {
        const auto at = std::lower_bound(elements.begin(), elements.end(), rtid,
                                         [](const auto& element, int id) { return element.first < id; });
        return at != elements.end() && at->first == rtid ? at->second : nullptr;
    };
    for (int i = 0; i < schemeModel->getNumberOfItems(); ++i) {
        CSchZironBaseItem* item = schemeModel->getItemByIndex(i);
        if (!item || item->getItemType() == Caption)
            continue;
        const TSchBindSde* sde = elementOf(item->getRTID());
        item->setBound(sde ? true : item->getDefaultBound());
        if (!sde || (item->getItemType() != DigitalValue && item->getItemType() != Histogram))
            continue;
        const TSchBindMeas* limited = measurementWithLimits(*sde);
        if (!limited)
            continue;
        auto* digital = static_cast<CSchModelDigitalItem*>(item);
        digital->setExternalUstavki(limited->limitsOn1, limited->limitsOn2, limited->limit1a,
                                    limited->limit1b, limited->limit2a, limited->limit2b);
        // Without the archive view the colours are unknown: the bar keeps its own.
        if (item->getItemType() != Histogram || !bind.archView)
            continue;
        const TLimitColours colours = limitColours(*bind.archView, limited->textGroup);
        static_cast<CSchModelHistogramItem*>(item)->setExternalColorUstavki(
            limited->limitsOn1, limited->limitsOn2, colours[0], colours[1], colours[2], colours[3]);
    }
}

void CVorSchemeView::askControlState(TSchBindSde& sde)
{
    // Only the first equipment's first switch position that may take a command is asked about: a
    // command under way shows in its direction, anything else as not known.
    if (sde.techs.empty() || !ses())
        return;
    for (TSchBindMeas* meas : sde.techs.front()->meas) {
        if (!meas->inService || !meas->controllable || meas->signalKind != 1 || meas->deleted)
            continue;
        meas->controlState = 2;
        const QByteArray id = QByteArray::number(meas->id);
        TCliReply reply(ses());
        if (ses()->PacketExec(Packet::remoteControlTest, id.constData(), int(id.size()), reply.slot())
            && reply.wait() && reply.get())
            meas->controlState = remoteControlStateOf(reply.code(), QString::fromUtf8(reply.text()));
        return;
    }
}

void CVorSchemeView::showElements()
{
    for (const auto& sde : bind.sdes) {
        CSchZironBaseItem* item = schemeModel->getZironItemFromId(sde->rtid, 1, 1);
        if (!item)
            continue;
        if (item->getItemType() == ControlElement
            && static_cast<CSchModelControlItem*>(item)->getControlFlag())
            askControlState(*sde);
        if (!sde->visible)
            item->setItemVisible(false);
        if (item->getDispNameFlag() && !item->getName().isEmpty())
            for (const TSchBindTech* tech : sde->techs)
                if (tech->rtid == item->getDispNameRTID()) {
                    if (!tech->name.isEmpty())
                        item->setAttribute(QStringLiteral("DispName"), tech->name, true);
                    break;
                }
        doSdeView(sde.get());
    }
}
