/*
 * Runs one or more dispatcher workstations in one process, on a server opened from a site folder.
 * runWorkstation reads the options, settles the display, sets up the application and hands over to
 * CHost, whose start opens the site, loads the modules and starts the workstations, and whose exec
 * runs the event loop. With a screenshot asked for, idle also watches the schemes in `awaited`;
 * the run ends through finish, either with the picture written or with a reason on stderr.
 */
#include "host/CHost.h"

#include "client/CVorCliMod.h"
#include "client/CVorCliSes.h"
#include "host/CIdleDriver.h"
#include "host/CModuleLibrary.h"
#include "host/CWorkstation.h"
#include "host/CWorkstationWindow.h"
#include "host/TDemoSite.h"
#include "host/THostRun.h"
#include "host/TPosterLibrary.h"
#include "host/TSchemeLoad.h"
#include "host/TSiteUsers.h"
#include "server/CVorServer.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <malloc.h>

namespace {

/// A scheme that is neither shown nor failed by then has hung; a picture run never waits for ever.
constexpr int screenshotPatienceMs = 180'000;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

void say(const QString& message)
{
    std::fputs(qPrintable(message + '\n'), stderr);
}

/// What the workstations keep of one site lies apart from what they keep of another.
QString siteFolderName(const QString& site)
{
    // The path is made absolute first, so a relative and a full path to one site give the same
    // folder. A site that is moved gets a new one.
    const QByteArray path = QFileInfo(site).absoluteFilePath().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(12));
}

QtMessageHandler standardHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        standardHandler(type, context, message);
}

} // namespace

void quietenOffscreen()
{
    // Installed once only. A second call would get quietOffscreen back as the handler before, and
    // it would then call itself without end.
    if (!standardHandler)
        standardHandler = qInstallMessageHandler(quietOffscreen);
}

CHost::CHost(THostOptions options) : options(std::move(options)) {}

CHost::~CHost()
{
    // The driver goes first because its callback walks the workstations, and the server last
    // because their transports lead to it. The plugin is left to the members' own destruction, so
    // the modules' code is still loaded while workstations close.
    idleDriver.reset();
    workstations.clear();
    server.reset();
}

QString CHost::defaultSite()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/site");
}

TResult<> CHost::start()
{
    if (auto opened = openSite(); !opened)
        return opened;
    auto loaded = CModuleLibrary::load(CModuleLibrary::defaultPath());
    if (!loaded)
        return loaded.failure();
    plugin = std::move(*loaded);
    for (int number = 1; number <= options.workstations; ++number)
        if (auto started = startWorkstation(number); !started)
            return started;
    idleDriver = std::make_unique<CIdleDriver>([this] { idle(); });
    // If the run has ended by then, finish ignores this call.
    if (!options.screenshot.isEmpty())
        QTimer::singleShot(screenshotPatienceMs, this, [this] {
            finish(1, text("Схема не показана за %1 с.").arg(screenshotPatienceMs / 1000));
        });
    return {};
}

TResult<> CHost::openSite()
{
    QString site = options.site;
    if (site.isEmpty()) {
        site = defaultSite();
        // Only an unnamed site is made on demand, from the demonstration's sources if there are
        // any, else empty. A site named in the options must already exist, so a mistyped path
        // gives an error and not a new site.
        if (const QString demo = TDemoSite::sources(); !demo.isEmpty()) {
            if (auto made = TDemoSite::ensure(site, demo); !made)
                return made;
            demoSite = true;
        } else if (!QFileInfo::exists(site)) {
            if (auto created = CVorServer::createSite(site); !created)
                return TFailure{text("Не удалось создать площадку «%1»: %2").arg(site, created.error())};
        }
    } else if (!QFileInfo(site).isDir())
        return TFailure{text("Площадка «%1» не найдена.").arg(site)};
    auto opened = CVorServer::open(site);
    if (!opened)
        return TFailure{text("Площадка «%1» не открывается: %2").arg(site, opened.error())};
    server = std::move(*opened);
    // Keeps the path really used, since the workstations' folders and the posters are found from
    // it.
    options.site = site;
    return {};
}

TResult<> CHost::startWorkstation(int number)
{
    auto user = TSiteUsers::connect(*server, number);
    if (!user)
        return user.failure();
    const QString site = siteFolderName(options.site);
    const QString suffix = options.workstations > 1 ? QStringLiteral(" %1").arg(number) : QString();
    const QString where = QStringLiteral("%1/workstation-%2").arg(site).arg(number);
    TWorkstationPlace place;
    // Both texts go in with one call of arg, so a "%1" within a user's name is not taken for a
    // place to fill.
    place.title = text("Рабочее место диспетчера%1 — %2").arg(suffix, user->name);
    // The working folder is in the cache, while settings and log lie elsewhere, so clearing the
    // cache loses neither. The number keeps workstations of one site apart.
    place.rootDir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + '/' + where + '/';
    place.settings =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + '/' + where + ".ini";
    place.log = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + '/' + where + ".log";
    // Copied before the workstation is built, so its folder has the posters from the start.
    if (auto installed = TPosterLibrary::copy(TPosterLibrary::folderOf(options.site),
                                              TPosterLibrary::folderOf(place.rootDir));
        !installed)
        return installed;
    auto workstation = std::make_unique<CWorkstation>(place, user->params, std::move(user->transport),
                                                      plugin->factory(), plugin->library());
    workstation->setProfilesKept(options.screenshot.isEmpty());
    constexpr QPoint cascade(40, 40);
    // Windows step down and to the right: the first stays in place, the third moves by 80 and 80.
    workstation->window()->move(workstation->window()->pos() + cascade * (number - 1));
    workstation->window()->show();
    workstation->restoreModules();

    // A first start on the demonstration shows its substation rather than an empty window.
    QString scheme = options.scheme;
    // This comes after restoreModules, because modules restored from the last session take
    // precedence over the demonstration's scheme.
    if (scheme.isEmpty() && demoSite && workstation->openModules().isEmpty())
        scheme = QLatin1String(TDemoSite::mainScheme);
    if (!scheme.isEmpty())
        if (auto opened = openScheme(*workstation, scheme); !opened)
            return opened;
    workstations.push_back(std::move(workstation));
    return {};
}

TResult<> CHost::openScheme(CWorkstation& workstation, const QString& scheme)
{
    // A scheme restored from the profiles is not opened twice.
    CVorCliMod* shown = nullptr;
    for (CVorCliMod* module : workstation.openModules()) {
        QString file;
        module->GetParamMod(QStringLiteral("FILENAME"), file);
        // Files are compared by name alone, without folder or case, so schemes of the same name in
        // two folders count as one.
        if (module->moduleName() == HostModule::scheme
            && QFileInfo(file).fileName().compare(QFileInfo(scheme).fileName(), Qt::CaseInsensitive) == 0)
            shown = module;
    }
    if (!shown) {
        CStringParams command;
        command.setValue(QStringLiteral("FILE"), scheme);
        shown = workstation.openModule(HostModule::scheme, command.getParams(','));
    }
    // Only a picture run treats a scheme that did not open as a failure; otherwise the workstation
    // starts without it.
    if (!options.screenshot.isEmpty()) {
        if (!shown)
            return TFailure{text("Схема «%1» не открыта: модуль «%2» не установлен на этом рабочем месте.")
                                .arg(scheme, QLatin1String(HostModule::scheme))};
        // A load runs as the module's job from the command on; a module that started none refused it.
        if (shown->moduleBusy() == 0)
            return TFailure{text("Схема «%1» не открыта: модуль не начал её загрузку.").arg(scheme)};
        // The error known now is kept, so that loadState can tell a failure of this load from an
        // older one.
        awaited.push_back({shown, scheme, shown->lastError()});
    }
    return {};
}

int CHost::exec()
{
    // If finish was called before the loop began, its exit had no loop to stop, and starting one
    // now would leave the program running.
    if (finished)
        return exitCode;
    const int code = QApplication::exec();
    // Profiles are saved while the modules are still open, before the destructor closes them. A
    // picture run leaves them as they were.
    if (options.screenshot.isEmpty())
        for (const auto& workstation : workstations)
            workstation->keepProfiles();
    return finished ? exitCode : code;
}

void CHost::idle()
{
    for (const auto& workstation : workstations)
        workstation->idle();
    if (!options.screenshot.isEmpty() && !finished)
        checkScreenshot();
}

void CHost::checkScreenshot()
{
    // Every awaited scheme must be shown. One still loading ends this pass, and the next idle call
    // starts again from the first; a closed module or a failed load ends the run.
    for (const Awaited& each : awaited) {
        if (!each.module)
            return finish(1, text("Схема «%1» не показана: модуль закрыт.").arg(each.scheme));
        switch (loadState(*each.module, each.errorBefore)) {
        case LoadState::Shown:
            continue;
        case LoadState::Failed:
            return finish(1, text("Схема «%1» не показана: %2").arg(each.scheme, each.module->lastError()));
        case LoadState::Loading:
            return;
        }
    }
    // Only the first workstation is pictured, though the schemes of all are waited for. With none
    // awaited, the picture is taken at the first idle call.
    const QImage picture = workstations.front()->window()->grab().toImage();
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier picture
    // whole.
    QSaveFile file(options.screenshot);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit())
        return finish(1,
                      text("Снимок окна не записан в «%1»: %2").arg(options.screenshot, file.errorString()));
    finish(0);
}

void CHost::finish(int code, const QString& message)
{
    // The first outcome stands: a late timer cannot turn a finished run into a failed one.
    if (finished)
        return;
    finished = true;
    exitCode = code;
    if (!message.isEmpty())
        say(message);
    QCoreApplication::exit(code);
}

void shareAllocationArenas()
{
    constexpr int arenas = 2;
    // Fewer arenas leave less freed memory scattered among threads, at the price of more waiting
    // for each other in malloc.
    mallopt(M_ARENA_MAX, arenas);
    // Fixed thresholds: a large block is mapped for itself and goes back to the system when freed, and
    // free room at the top of an arena goes back once it passes a megabyte. Left to itself, the allocator
    // raises both after the first large block is freed, and a load's replies then stay resident.
    constexpr int ownMapping = 128 * 1024;
    constexpr int keptTop = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, ownMapping);
    mallopt(M_TRIM_THRESHOLD, keptTop);
}

int runWorkstation(int argc, char** argv)
{
    // Comes first, before the toolkit starts threads that would get arenas of their own.
    shareAllocationArenas();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto options = parseHostOptions(arguments);
    if (!options) {
        say(options.error());
        // The exit code is 2 for wrong options or no display, and 1 when the host fails to start.
        return 2;
    }
    if (options->help) {
        std::fputs(qPrintable(hostHelp()), stdout);
        return 0;
    }
    const bool display = qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                         || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (!display) {
        if (options->screenshot.isEmpty()) {
            say(text("Нет дисплея (не задана переменная DISPLAY). Для снимка окна без дисплея: --screenshot "
                     "ФАЙЛ."));
            return 2;
        }
        // Must be set before QApplication is constructed, which is when Qt picks its platform
        // plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        quietenOffscreen();

    QApplication application(argc, argv);
    // Set before the host starts, because QStandardPaths builds the default site's path and the
    // workstations' folders from this name.
    QApplication::setApplicationName(QStringLiteral("vor-workstation"));
    QApplication::setApplicationDisplayName(text("Рабочее место диспетчера"));
    // The toolkit's own dialogs write dates and names of months as a Russian workstation does.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // Declared after the application, so it is destroyed before it: windows may not outlive
    // QApplication.
    CHost host(*options);
    if (auto started = host.start(); !started) {
        say(started.error());
        return 1;
    }
    return host.exec();
}
