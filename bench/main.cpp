// vor-bench [N] [YARDSTICK]: the workstation program with the real plug-in, on its embedded server, on a
// generated site whose scheme has N bound elements (50,000 by default), beside what the toolkit alone
// costs for a diagram of N symbols (the yardstick, bench/floor.cpp). Both run in this one run, the
// yardstick first, so that they never share the machine. It prints a table of our figures, the
// yardstick's and their ratios against the bounds they must keep, and last one JSON line of them all.
// vor-bench --site N FOLDER builds the site alone: the bench does so in a process of its own, so that
// the builder's memory is not counted as the workstation's.
#include "binding/SchStaticTables.h"
#include "client/CVorCliAbo.h"
#include "data/protocol/Messages.h"
#include "host/CHost.h"
#include "host/TDemoSite.h"
#include "host/TPosterLibrary.h"
#include "measure/CBenchRun.h"
#include "measure/TBenchNetwork.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelObjKAItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"
#include "site/CSiteBuilder.h"
#include "viewer/CVorSchemeView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTimerEvent>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr char schemeName[] = "bench";
const QSize frameSize(1920, 1080);
constexpr int smallShare = 10; ///< The scheme whose open time the growth compares with has N / 10.
constexpr int messageCount = 1'000'000;
constexpr int messageBatches = 10;
constexpr int idleSeconds = 5;

/// What is bounded, and how: a ratio to the yardstick's figure, or a figure of our own.
struct TBound {
    const char* key;
    const char* what;
    const char* floorKey; ///< The yardstick's figure it is compared with; null for a figure of its own.
    double limit;
};

const TBound bounds[] = {
    {"open_ms", "открытие, преобразованная схема в кэше", "open_ms", 5},
    {"open_convert_ms", "открытие с преобразованием", "open_ms", 8},
    {"frame_whole_ms", "кадр всей схемы после смены масштаба", "frame_whole_ms", 1},
    {"frame_pan_ms", "кадр при прокрутке, 100 %", "frame_pan_ms", 5},
    {"tick_ms", "такт обновления, десятая часть изменилась", "tick_ms", 16},
    {"messages_ms", "1 000 000 сообщений значений", "messages_ms", 10},
    {"peak_mb", "пик памяти процесса, МБ", nullptr, 400},
    {"open_growth", "рост открытия от N/10 до N, раз", nullptr, 15},
    {"idle_cpu_percent", "простой, % ядра", nullptr, 2},
};

/// The bench's own folder: the sites and the workstation's folders. The bench ends without tearing
/// anything down, so it removes the folder itself.
QString benchFolder;

[[noreturn]] void finish(int code)
{
    fflush(stdout);
    fflush(stderr);
    if (!benchFolder.isEmpty())
        QDir(benchFolder).removeRecursively();
    _exit(code);
}

[[noreturn]] void fail(const QString& what)
{
    fprintf(stderr, "%s\n", qPrintable(what));
    finish(1);
}

template <class T>
T orFail(TResult<T> result)
{
    if (!result)
        fail(result.error());
    return std::move(*result);
}

double median(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

template <class F>
double medianMs(int runs, F f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        f();
        t.push_back(clock.nsecsElapsed() / 1e6);
    }
    return median(t);
}

/// The high-water mark of the process's resident memory, in megabytes.
double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QJsonObject yardstick(const QString& program, int n)
{
    QProcess floor;
    floor.start(program, {QString::number(n)});
    if (!floor.waitForFinished(-1) || floor.exitCode() != 0)
        fail(QStringLiteral("Эталон %1 не запустился").arg(program));
    const QList<QByteArray> lines = floor.readAllStandardOutput().trimmed().split('\n');
    return QJsonDocument::fromJson(lines.last()).object();
}

int buildSite(int n, const QString& folder)
{
    const TSiteNetwork network = BenchNetwork::make(n);
    orFail(CSiteBuilder::build(network, folder, QLatin1String(schemeName)));
    const QString demo = TDemoSite::sources();
    if (demo.isEmpty())
        fail(QStringLiteral("Не найдены стили и плакаты демонстрационной площадки"));
    if (auto copied = TDemoSite::copyStyles(demo, folder); !copied)
        fail(copied.error());
    if (auto copied = TPosterLibrary::copy(QDir(demo).filePath(TDemoSite::postersFolder),
                                           TPosterLibrary::folderOf(folder));
        !copied)
        fail(copied.error());
    return 0;
}

/// A site of `n` bound elements, built by this program in a process of its own.
QString site(const QTemporaryDir& home, int n)
{
    QString folder = home.filePath(QStringLiteral("site-%1").arg(n));
    QProcess builder;
    builder.setProcessChannelMode(QProcess::ForwardedChannels);
    builder.start(QCoreApplication::applicationFilePath(), {"--site", QString::number(n), folder});
    if (!builder.waitForFinished(-1) || builder.exitCode() != 0)
        fail(QStringLiteral("Площадка из %1 элементов не построена").arg(n));
    return folder;
}

const QString scheme = QStringLiteral("%1.xsde").arg(schemeName);
/// What a value caption's measurement drives.
const QString valueProp = QStringLiteral("значение");

/// The picture is what the figure says it is: every mark placed, part of the network de-energised, the
/// analog values in.
void checkShown(CVorSchemeView& viewer, int marks)
{
    CSchModel& model = *viewer.model();
    if (model.getNumberOfMarks() != marks)
        fail(QStringLiteral("Плакатов на схеме %1 из %2").arg(model.getNumberOfMarks()).arg(marks));
    const QString deEnergised = SchSSLProp[SchSSLRow::DeEnergised].name;
    bool coloured = false;
    for (int i = 0; i < model.getNumberOfItems() && !coloured; ++i)
        coloured = model.getItemByIndex(i)->getSelectionStyleNames().contains(deEnergised);
    if (!coloured)
        fail(QStringLiteral("Топология не раскрасила схему"));
    for (const auto& meas : viewer.binding().meas)
        if (meas->prop == valueProp && meas->valueKind == MeasValueKind::None)
            fail(QStringLiteral("Нет значения измерения %1").arg(meas->id));
}

/// Opening the scheme: with conversion, then from the converted copy, the picture checked after each.
void measureOpen(CBenchRun& run, int marks, int runs, QJsonObject& ours, const char* convertKey,
                 const char* cachedKey)
{
    std::vector<double> converted, cached;
    for (int i = 0; i < 3; ++i) {
        converted.push_back(orFail(run.open(scheme, true)));
        checkShown(*run.viewer(), marks);
    }
    for (int i = 0; i < runs; ++i) {
        cached.push_back(orFail(run.open(scheme, false)));
        checkShown(*run.viewer(), marks);
    }
    if (convertKey)
        ours[convertKey] = median(converted);
    ours[cachedKey] = median(cached);
}

void measureFrames(CBenchRun& run, QJsonObject& ours)
{
    CSchView& view = *run.viewer()->view();
    view.zoomFitSize();
    const float fit = view.getScale();
    int turn = 0;
    ours["frame_whole_ms"] = medianMs(5, [&] {
        // Each frame follows a change of scale, as after the dispatcher's zoom.
        if (++turn % 2)
            view.setScale(fit * 0.8f);
        else
            view.zoomFitSize();
        run.paint();
    });
    view.setScale(1);
    int x = 0;
    ours["frame_pan_ms"] = medianMs(21, [&] {
        view.setScrollPos(x += 20, 0);
        run.paint();
    });
}

/// A tenth of the bound elements change on the server, half of them switches, whose new positions
/// change the network's states; the figure is the refresh that draws it, with one frame at 100 %.
void measureTick(CBenchRun& run, int elements, QJsonObject& ours)
{
    CVorSchemeView& viewer = *run.viewer();
    std::vector<TSchBindMeas*> positions, values;
    for (const auto& meas : viewer.binding().meas) {
        if (meas->signalKind == 1)
            positions.push_back(meas.get());
        else if (meas->prop == valueProp)
            values.push_back(meas.get());
    }
    std::vector<TSchBindMeas*> changed;
    const int half = elements / 20;
    for (const auto* list : {&positions, &values})
        for (int i = 0; i < half && !list->empty(); ++i)
            changed.push_back((*list)[i * list->size() / half]);
    std::vector<bool> closed;
    closed.reserve(changed.size());
    for (const TSchBindMeas* meas : changed)
        closed.push_back(meas->signalKind == 1 && meas->value.asBool);

    CSchView& view = *viewer.view();
    view.setScale(1);
    view.setScrollPos(0, 0);
    std::vector<double> times;
    for (int round = 0; round < 5; ++round) {
        const double now = 1.8e9 + round;
        for (size_t i = 0; i < changed.size(); ++i) {
            const TSchBindMeas& meas = *changed[i];
            if (meas.signalKind == 1)
                closed[i] = !closed[i];
            run.server().publish({meas.id,
                                  meas.signalKind == 1 ? NURVar(bool(closed[i])) : NURVar(100.0 + round), 0,
                                  now, now});
        }
        orFail(run.flushServer());
        // The messages are taken outside the clock, as the host would between two ticks.
        viewer.MessageOn();
        if (viewer.binding().changedSdes.isEmpty())
            fail(QStringLiteral("Сообщения сервера ничего не изменили"));
        QElapsedTimer clock;
        clock.start();
        QTimerEvent tick(viewer.refreshTimer());
        QCoreApplication::sendEvent(&viewer, &tick);
        QCoreApplication::processEvents();
        run.paint();
        times.push_back(clock.nsecsElapsed() / 1e6);
        // A figure of a tick that drew nothing would mean nothing.
        const TSchBindMeas& first = *changed.front();
        const auto* item = dynamic_cast<const CSchModelObjKAItem*>(
            viewer.model()->getZironItemFromId(first.tech->sde->rtid, 1));
        if (!item
            || item->getPosition()
                   != (closed.front() ? TSchSwitchPosition::Closed : TSchSwitchPosition::Open))
            fail(QStringLiteral("Обновление не нарисовало новое положение выключателя"));
    }
    ours["tick_ms"] = median(times);
    ours["tick_changed"] = int(changed.size());
}

/// A million analog values from the server, let into the session's queue a tenth at a time while the
/// GUI thread waits; the figure is what the viewer's `MessageData` takes to merge them from there.
void measureMessages(CBenchRun& run, QJsonObject& ours)
{
    CVorSchemeView& viewer = *run.viewer();
    std::vector<int> ids;
    for (const auto& meas : viewer.binding().meas)
        if (meas->prop == valueProp)
            ids.push_back(meas->id);
    if (ids.empty())
        fail(QStringLiteral("На схеме нет значений"));
    std::minstd_rand random(1);
    double time = 1.9e9;
    std::vector<double> runs;
    for (int r = 0; r < 3; ++r) {
        double elapsed = 0;
        for (int batch = 0; batch < messageBatches; ++batch) {
            for (int i = 0; i < messageCount / messageBatches; ++i) {
                time += 0.001;
                run.server().publish({ids[random() % ids.size()], NURVar(double(i % 1000)), 0, time, time});
            }
            orFail(run.flushServer());
            if (viewer.abo()->waitingCount() != messageCount / messageBatches)
                fail(QStringLiteral("В очереди %1 сообщений").arg(viewer.abo()->waitingCount()));
            QElapsedTimer clock;
            clock.start();
            const int taken = viewer.MessageOn();
            elapsed += clock.nsecsElapsed() / 1e6;
            if (taken != messageCount / messageBatches)
                fail(QStringLiteral("Взято %1 сообщений").arg(taken));
        }
        runs.push_back(elapsed);
    }
    ours["messages_ms"] = median(runs);
}

/// Runs the event loop for a while, with no timer of the bench's own in it.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/// The share of one core that the whole process takes with the scheme open and nothing changing.
double idleCpuPercent()
{
    // What the earlier steps left to draw is drawn first.
    runFor(2000);
    const double before = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    runFor(idleSeconds * 1000);
    return 100 * (cpuSeconds() - before) / (clock.nsecsElapsed() / 1e9);
}

QString cell(const QJsonValue& value)
{
    return value.isDouble() ? QString::number(value.toDouble(), 'f', value.toDouble() < 10 ? 2 : 1) : "-";
}

void printTable(const QJsonObject& ours, const QJsonObject& floor, QJsonObject& ratios)
{
    constexpr int what = 48, figure = 10;
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    out << QString().leftJustified(what) << QStringLiteral("наше").rightJustified(figure)
        << QStringLiteral("эталон").rightJustified(figure) << QStringLiteral("раз").rightJustified(figure)
        << QStringLiteral("предел").rightJustified(figure) << '\n';
    for (const TBound& bound : bounds) {
        const double value = ours[bound.key].toDouble();
        QString ratio = "-", base = "-", limit = QString::number(bound.limit);
        bool kept = value <= bound.limit;
        if (bound.floorKey) {
            const double yardstick = floor[bound.floorKey].toDouble();
            ratios[bound.key] = yardstick > 0 ? QJsonValue(value / yardstick) : QJsonValue();
            kept = yardstick > 0 && value / yardstick <= bound.limit;
            ratio = yardstick > 0 ? QString::number(value / yardstick, 'f', 2) : "-";
            base = cell(floor[bound.floorKey]);
            limit += 'x';
        }
        out << QString::fromUtf8(bound.what).leftJustified(what)
            << cell(ours[bound.key]).rightJustified(figure) << base.rightJustified(figure)
            << ratio.rightJustified(figure) << limit.rightJustified(figure)
            << (kept ? QString() : QStringLiteral("  вне предела")) << '\n';
    }
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--site") {
        QCoreApplication app(argc, argv);
        return buildSite(std::max(1, atoi(argv[2])), QString::fromLocal8Bit(argv[3]));
    }
    // The workstation keeps its settings, fetched files and log in the user's folders: here, the bench's.
    QTemporaryDir home;
    home.setAutoRemove(false);
    benchFolder = home.path();
    for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = home.filePath(QString::fromLatin1(folder));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(folder, path.toLocal8Bit());
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quietenOffscreen();
    shareAllocationArenas();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(smallShare, atoi(argv[1])) : 50000;
    const QString floorProgram = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QJsonObject floor, floorSmall;
    if (!floorProgram.isEmpty()) {
        floor = yardstick(floorProgram, n);
        floorSmall = yardstick(floorProgram, n / smallShare);
    }

    QJsonObject ours;
    {
        const QString folder = site(home, n / smallShare);
        auto run = orFail(CBenchRun::start(folder, frameSize));
        const int marks = int(TSiteNetwork(BenchNetwork::make(n / smallShare)).marks.size());
        measureOpen(*run, marks, 5, ours, nullptr, "open_small_ms");
    }
    const QString folder = site(home, n);
    // The bench's own copy of the network goes before the workstation starts: it is not the workstation's.
    const int marks = int(TSiteNetwork(BenchNetwork::make(n)).marks.size());
    auto run = orFail(CBenchRun::start(folder, frameSize));
    measureOpen(*run, marks, 5, ours, "open_convert_ms", "open_ms");
    ours["elements"] = int(run->viewer()->binding().sdes.size());
    ours["items"] = run->viewer()->model()->getNumberOfItems();
    ours["open_growth"] = ours["open_ms"].toDouble() / ours["open_small_ms"].toDouble();
    measureFrames(*run, ours);
    measureTick(*run, ours["elements"].toInt(), ours);
    ours["peak_mb"] = peakMb();
    measureMessages(*run, ours);
    ours["peak_after_messages_mb"] = peakMb();
    ours["idle_cpu_percent"] = idleCpuPercent();

    QJsonObject ratios;
    printTable(ours, floor, ratios);
    ours["floor"] = floor;
    ours["floor_open_small_ms"] = floorSmall["open_ms"];
    ours["ratio"] = ratios;
    printf("%s\n", QJsonDocument(ours).toJson(QJsonDocument::Compact).constData());
    // As the yardstick does: tearing the workstation down is no part of what is measured.
    finish(0);
}
