#include "viewer/CVorSchemeView.h"

#include "client/CPopMessageBox.h"
#include "client/CPopProgressBar.h"
#include "client/CVorCliAbo.h"
#include "client/CVorCliApp.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolObject.h"
#include "data/Memory.h"
#include "scheme/CSchModel.h"
#include "scheme/view/CSchView.h"
#include "viewer/loading/CToolSchBinding.h"
#include "viewer/loading/CToolSchConvert.h"
#include "viewer/loading/CToolSchLoadValues.h"
#include "viewer/loading/TSchConvertFiles.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QToolBar>

// The scheme load: the host fetches the files, three tools convert the scheme, bind it and read its
// values, and the viewer subscribes, opens and shows it. Every tool reports its end to `slot_toolFinished`.

namespace {

const QString loadJobName = QStringLiteral("loadpubsch");

} // namespace

void CVorSchemeView::doSchLoad()
{
    if (!toolList().isEmpty())
        return;
    resetScheme();
    // A failed load left its job open; the host would otherwise wait for it for ever.
    RestructureReset();

    loadJob.begin();
    RestructureBegin(loadJobName);
    schemeView->interactionFlag = false;

    popProgressBar()->setText(QStringLiteral("Загрузка схемы"), QStringLiteral("Загрузка"));
    popProgressBar()->setColor(0);
    popProgressBar()->setValue(0);
    popProgressBar()->show();

    QList<CVorToolObject*> fetches;
    for (const char* file : {"scheme/default.sstl", "scheme/default.zstyle"}) {
        CVorToolObject* style = fetch(QLatin1String(file), QStringLiteral("scheme"), false);
        if (!style)
            return failLoad(QLatin1String(file));
        fetches.append(style);
    }
    if (openedByCommand) {
        const bool form = ses() && ses()->formFlag();
        CVorToolObject* scheme =
            fetch(QStringLiteral("forms/.xsde_/") + schemeFileName, QStringLiteral("forms/.xsde_"), form);
        if (!scheme)
            return failLoad(schemeFileName);
        fetches.append(scheme);
    }

    // Each tool keeps copies of the names, which the next command may change while it runs.
    auto* convert = new CToolSchConvert(this, schemeDir, schemeFileName);
    convert->setObjectName(QStringLiteral("convert"));
    auto* binding = new CToolSchBinding(this, bind, serverFeatures, schemeDir + schemeFileName);
    binding->setObjectName(QStringLiteral("bindnci"));
    auto* values = new CToolSchLoadValues(this, bind, archTime, &marks, &tempElements);
    values->setObjectName(QStringLiteral("values"));
    for (CVorToolObject* tool : {static_cast<CVorToolObject*>(convert), static_cast<CVorToolObject*>(binding),
                                 static_cast<CVorToolObject*>(values)})
        loadJob.add(tool);
    connect(convert, &CToolSchConvert::signalConvertSchemeProgress, this,
            &CVorSchemeView::slot_convertSchemeProgress);

    for (CVorToolObject* tool : fetches)
        tool->Perform(true);
    if (openedByCommand)
        return;
    convert->Perform(true);
    binding->Perform(true);
}

void CVorSchemeView::resetScheme()
{
    // The picture of the old scheme stops first: no tick and no script may reach what is deleted next.
    stopTimers();
    bind.CalcClear();
    if (popMessageBox())
        popMessageBox()->hide();
    schemeOpened = false;
    convertedScheme.reset();
    convertedItems = {};
    builtModel.reset();
    valuesRunning = false;
    heldMessages.clear();
    pendingTimeSwitch.reset();
    pendingRemoteControls.clear();
    schUpdateToolBar->hide();
    // The colouring points into the model and binding that go now.
    topoElements.Prepare(nullptr, nullptr);
    // So do the traced elements.
    trace.Clear(nullptr);
    deleteModel();
    createModel();
    bind.Clear();
    marks.Clear();
    tempElements.Clear();
}

CVorToolObject* CVorSchemeView::fetch(const QString& file, const QString& folder, bool form)
{
    CVorToolObject* tool = form ? doLoadForm(file, folder, {}) : doLoadFile(file, folder, {});
    if (tool)
        loadJob.add(tool);
    return tool;
}

void CVorSchemeView::slot_OpenFromDialog()
{
    openLocalFile(QFileDialog::getOpenFileName(this, QStringLiteral("Открыть файл схемы"), QString(),
                                               QObject::tr("Images (*.xsde_)")));
}

void CVorSchemeView::slot_fileDialogSelected(const QString& path)
{
    openLocalFile(path);
}

bool CVorSchemeView::openLocalFile(const QString& path)
{
    if (path.isEmpty() || !toolList().isEmpty())
        return false;
    const QFileInfo file(path);
    schemeFileName = file.fileName();
    schemeDir = file.absolutePath() + u'/';
    openedByCommand = false;
    cmdParams.clear();
    doSchLoad();
    return true;
}

void CVorSchemeView::slot_toolFinished()
{
    QObject* sender = this->sender();
    // Only the load's own tools move it on; any other tool is simply let go. The address is compared
    // before the sender is touched.
    if (!sender || !loadJob.contains(sender)) {
        if (sender && toolList().contains(static_cast<CVorToolObject*>(sender)))
            CVorCliMod::slot_toolFinished();
        return;
    }
    auto* tool = static_cast<CVorToolObject*>(sender);
    const QString name = tool->objectName();
    if (tool->state() != CVorToolObject::Done || (flags() & FlagToolsFail))
        return failLoad(name);

    if (name == QLatin1String("values"))
        hostAlarms = std::move(static_cast<CToolSchLoadValues*>(tool)->hostAlarms);
    loadJob.remove(tool);
    const int load = loadJob.number();
    if (name == QLatin1String("convert")) {
        convertedScheme = std::move(static_cast<CToolSchConvert*>(tool)->document);
        convertedItems = std::move(static_cast<CToolSchConvert*>(tool)->madeItems);
        QTimer::singleShot(0, this, [this, load] {
            if (load == loadJob.number())
                buildScheme();
        });
    }
    if (name == QLatin1String("values"))
        QTimer::singleShot(0, this, [this, load] {
            if (load == loadJob.number())
                slot_viewScheme();
        });
    CVorCliMod::slot_toolFinished();
    if (jobName() != loadJobName)
        return;
    const QList<CVorToolObject*> own = loadJob.own(toolList());
    switch (TSchLoadJob::next(own)) {
    case TSchLoadJob::Next::StartConvertAndBind:
        own.value(0)->Perform(true);
        if (own.size() > 1)
            own[1]->Perform(true);
        break;
    case TSchLoadJob::Next::PrepareScheme:
        QTimer::singleShot(0, this, [this, load] {
            if (load == loadJob.number())
                slot_prepareScheme();
        });
        break;
    case TSchLoadJob::Next::Nothing:
        break;
    }
}

void CVorSchemeView::slot_prepareScheme()
{
    CVorCliAbo* subscriptions = abo();
    if (subscriptions && archTime == 0.0) {
        eventSubscription = std::make_unique<TCliReply>(subscriptions->Ses());
        valueSubscription = std::make_unique<TCliReply>(subscriptions->Ses());
        subscriptions->SubEvent(schemeEventCodes, int(std::size(schemeEventCodes)),
                                eventSubscription->slot());
        QVector<int> ids;
        for (const auto& measurement : bind.meas)
            if (measurement->id != 0)
                ids.append(measurement->id);
        subscriptions->SubParam(ids.constData(), ids.size(), valueSubscription->slot());
    } else if (subscriptions) {
        // An archive picture drops live values; whether the server still sends them does not matter.
        eventSubscription.reset();
        valueSubscription.reset();
        subscriptions->SubEvent(nullptr, 0);
        subscriptions->SubParam(nullptr, 0);
    }

    if (loadJob.own(toolList()).isEmpty()) {
        if (jobName() == loadJobName)
            return;
        // A new display time: the shown scheme keeps its binding, and a new tool reads that time. The
        // marks of the old time go first.
        doMarkClear();
        tempElements.Clear();
        loadJob.begin();
        auto* values = new CToolSchLoadValues(this, bind, archTime, &marks, &tempElements);
        values->setObjectName(QStringLiteral("values"));
        loadJob.add(values);
    }
    const QList<CVorToolObject*> own = loadJob.own(toolList());
    if (own.isEmpty() || own.first()->objectName() != QLatin1String("values"))
        return;
    valuesRunning = true;
    own.first()->Perform(true);
    if (schemeOpened)
        return;
    if (!buildScheme())
        return;
    // The dispatcher sees the scheme once its values, topology and marks are in, and not before.
    schemeView->holdPicture(true);
    showModel(std::move(builtModel));
    schemeView->zoomFitSize();
}

bool CVorSchemeView::buildScheme()
{
    if (schemeOpened || builtModel)
        return true;
    {
        const std::shared_ptr<const TSchDocument> document = std::exchange(convertedScheme, nullptr);
        if (!document) {
            failLoad(QStringLiteral("openScheme"));
            return false;
        }
        const TSchStyleFiles shared = TSchStyleFiles::of(app() ? app()->rootDir : QString());
        builtModel = buildModel(*document, shared.style, shared.symbols, std::exchange(convertedItems, {}));
    }
    // The document is as large as the items made of it; what the load still does should not stand on
    // top of it.
    returnFreedMemory();
    // The scene indexes where its items lie when it is first asked, which would be in the first frame;
    // the window has nothing else to do while the binding is still read.
    builtModel->itemAt(QPointF(), QTransform());
    return true;
}

bool CVorSchemeView::subscriptionsHold()
{
    for (std::unique_ptr<TCliReply>* reply : {&eventSubscription, &valueSubscription}) {
        if (!*reply)
            continue;
        if (!(*reply)->get())
            return false;
        if (!(*reply)->wait(0))
            continue;
        if ((*reply)->code() != 0)
            return false;
        reply->reset();
    }
    return true;
}

void CVorSchemeView::slot_convertSchemeProgress(int iProgress)
{
    // The converter announces itself with -1 before it starts, so that a long conversion says what it does.
    if (iProgress >= 0)
        return popProgressBar()->setValue(iProgress);
    popProgressBar()->setText(QStringLiteral("Загрузка схемы"), QStringLiteral("Конвертация"));
    popProgressBar()->setColor(2);
    popProgressBar()->setValue(0);
}

void CVorSchemeView::slot_openSchemeProgress(int iProgress)
{
    popProgressBar()->setValue(iProgress);
}

void CVorSchemeView::failLoad(const QString& what)
{
    SetError(QStringLiteral("Ошибка при загрузке схемы (%1, %2)").arg(schemeFileName, what));
    if (QObject* sender = this->sender(); sender && toolList().contains(static_cast<CVorToolObject*>(sender)))
        CVorCliMod::slot_toolFinished();
    ToolNoActiveClear();
    stopTools();
    convertedScheme.reset();
    convertedItems = {};
    builtModel.reset();
    // A new display time whose values did not come: neither the old time's picture nor a half-read one
    // stays on screen under the new time.
    if (schemeOpened)
        resetScheme();
    loadJob.begin();
    // The picture is not shown, so nothing waits for it to be.
    valuesRunning = false;
    heldMessages.clear();
    pendingTimeSwitch.reset();
    popProgressBar()->hide();

    PopMessageBoxCreate();
    popMessageBox()->setMessage(QStringLiteral("Ошибка при загрузке схемы"),
                                QStringLiteral("Cхема не загружена: %1").arg(schemeFileName), 1, 2,
                                SLOT(slot_popMessageBoxClicked(QAbstractButton*)));
    popMessageBox()->setObjectName(QStringLiteral("MOD_CLOSE"));
    popMessageBox()->show();
}

void CVorSchemeView::stopTools()
{
    // Always the first of the list: a tool that a tool's step makes on its own stack stands behind it
    // and is gone once that tool has ended. Waits return once a stop is asked, so joining never hangs,
    // and a tool is deleted only after its thread has ended.
    for (QList<CVorToolObject*> tools = toolList(); !tools.isEmpty(); tools = toolList()) {
        CVorToolObject* tool = tools.first();
        tool->disconnect(this);
        tool->setState(CVorToolObject::StopAsked);
        tool->join();
        delete tool;
    }
}

void CVorSchemeView::stopTimers()
{
    if (clockTimer)
        clockTimer->stop();
    if (refreshTimerId != 0)
        killTimer(refreshTimerId);
    refreshTimerId = 0;
}
