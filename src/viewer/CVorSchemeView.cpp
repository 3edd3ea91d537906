#include "viewer/CVorSchemeView.h"

#include "client/CPopMessageBox.h"
#include "client/CPopProgressBar.h"
#include "client/CVorCliApp.h"
#include "client/CVorCliSes.h"
#include "client/CVorColorDialog.h"
#include "client/CVorFileDialog.h"
#include "client/CVorToolObject.h"
#include "client/LogbookAgent.h"
#include "dialogs/CVorDialogCollection.h"
#include "dialogs/CVorSearchDialog.h"
#include "passport/CPopObjectPassport.h"
#include "scheme/CSchModel.h"
#include "scheme/view/CSchView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTimer>

namespace {

const QString hintSetting = QStringLiteral("SCHEME_HINT");

} // namespace

CVorSchemeView::CVorSchemeView(CVorCliApp* app) : CVorCliMod(app), bind(this)
{
    setWindowTitle(QStringLiteral("Схемы"));

    // A catalogue that does not load is installed all the same: it then translates nothing.
    (void)appTranslator.load(QStringLiteral(":/res/translations_VorScheme_ru.qm"), QStringLiteral("."));
    QApplication::installTranslator(&appTranslator);
    (void)qtTranslator.load(QStringLiteral(":/res/qtbase_ru.qm"), QStringLiteral("."));
    QApplication::installTranslator(&qtTranslator);

    // Its masks are applied once the event that opened or closed a pop-up has been handled.
    dialogCollection = new CVorDialogCollection();
    logbookAgent = new LogbookAgent(this);
    logbookAgent->init(this);
    connect(dialogCollection, &CVorDialogCollection::signalVorDialogCollectionDisable, this,
            &CVorSchemeView::slot_dialogCollectionDisable, Qt::QueuedConnection);
    connect(dialogCollection, &CVorDialogCollection::signalVorDialogCollectionEnable, this,
            &CVorSchemeView::slot_dialogCollectionEnable, Qt::QueuedConnection);

    createActions();
    createToolbars();
    createModel();

    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMouseTracking(true);
    setWindowState(Qt::WindowActive);
    setFocusPolicy(Qt::WheelFocus);
    setStatusBar(nullptr);

    clockTimer = new QTimer(this);
    connect(clockTimer, &QTimer::timeout, this, &CVorSchemeView::slot_timer);
    setPopProgressBar(new CPopProgressBar(this));

    colorDialog = new CVorColorDialog(this);
    colorDialog->hide();
    connect(colorDialog, &CVorColorDialog::signalVorColorDialogClosed, this,
            &CVorSchemeView::slot_colorDialogClosed);
    fileDialog = new CVorFileDialog(this, QObject::tr("Open Scheme File"), QDir::currentPath(),
                                    QObject::tr("Scheme Files (*.xsde_)"));
    fileDialog->hide();
    connect(fileDialog, &CVorFileDialog::signalVorFileDialogSelected, this,
            &CVorSchemeView::slot_fileDialogSelected, Qt::QueuedConnection);
    connect(fileDialog, &CVorFileDialog::signalVorFileDialogClosed, this,
            &CVorSchemeView::slot_fileDialogClosed);
    importDialog = new CVorFileDialog(this, QObject::tr("Open Scheme File"), QDir::currentPath(),
                                      QObject::tr("Scheme Files (*.xml)"));
    importDialog->hide();
    connect(importDialog, &CVorFileDialog::signalVorFileDialogSelected, this,
            &CVorSchemeView::slot_fileDialogSelected_2, Qt::QueuedConnection);
    connect(importDialog, &CVorFileDialog::signalVorFileDialogClosed, this,
            &CVorSchemeView::slot_fileDialogClosed);

    // The host shows the window when it embeds it.
    hide();

    bind.view = this;

    if (!app)
        return;
    const QVariant hint = app->GetModParam(hintSetting);
    if (!hint.isValid())
        app->SetModParam(hintSetting, hintMode);
    else
        CVorSchemeView::slot_modNotify(hintSetting, hint);
}

CVorSchemeView::~CVorSchemeView()
{
    // The tools write into the binding model and the files of this module; none may outlive them.
    stopTools();
    stopTimers();
    // A composite window's model tells the viewer of its items as they go, so it goes while the viewer
    // can still hear it.
    closeCompositeWindows();
    // The pop-ups deleted below are no longer to release anything.
    delete dialogCollection;
    dialogCollection = nullptr;
    delete searchDialog;
    searchDialog = nullptr;
    delete objectPassport;
    objectPassport = nullptr;
    // The common menu has no parent; a list window's menu may have gone with its list already.
    delete contextMenu.data();
    if (schemeView) {
        schemeView->clearScheme();
        delete schemeView;
    }
    if (schemeModel) {
        schemeModel->clearScheme();
        delete schemeModel;
    }
    delete clockTimer;
    delete colorDialog;
    delete fileDialog;
    delete importDialog;
}

bool CVorSchemeView::ModuleStart()
{
    const bool started = CVorCliMod::ModuleStart();
    if (started)
        doOperationRights();
    return started;
}

void CVorSchemeView::doOperationRights() {}

int CVorSchemeView::MessageOn()
{
    return MessageGet();
}

void CVorSchemeView::SetParamState(const QString&) {}

void CVorSchemeView::ModSesReconnect() {}

void CVorSchemeView::slot_modNotify(QString name, QVariant val)
{
    CVorCliMod::slot_modNotify(name, val);
    if (name.compare(hintSetting, Qt::CaseInsensitive) == 0) {
        hintMode = val.toBool();
        if (actHintMode)
            actHintMode->setChecked(hintMode);
    }
}

void CVorSchemeView::slot_popMessageBoxClicked(QAbstractButton* button)
{
    CVorCliMod::slot_popMessageBoxClicked(button);
    if (popMessageBox() && popMessageBox()->objectName() == QLatin1String("MOD_CLOSE")) {
        TCliCallBlock block;
        doCall(CliCall::CloseModule, &block);
    }
}

void CVorSchemeView::slot_endRestructure()
{
    AppIdleEvent();
}
