// What the scheme library costs on a diagram of N breakers, beside what the toolkit alone costs for the
// same diagram (the yardstick, bench/floor.cpp). Both run in this one run, the yardstick first, so that
// they never share the machine; one JSON line tells our figures, the yardstick's and the ratios.
#include "client/CVorCliAbo.h"
#include "client/CVorCliApp.h"
#include "data/protocol/CVorTransport.h"
#include "data/protocol/Messages.h"
#include "scheme/CSchModel.h"
#include "scheme/document/CSchQuorlConverter.h"
#include "scheme/items/CSchModelObjKAItem.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/live/TSchValueMerge.h"
#include "viewer/topology/TSchTopoElements.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

constexpr int perRow = 300;
constexpr double across = 40;
constexpr double down = 60;
const QSize frameSize(1920, 1080);
const char* const figures[] = {"open_ms", "frame_whole_ms", "frame_pan_ms", "tick_ms", "messages_ms"};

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
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

/// The yardstick's diagram as a source scheme: rows of bound breakers of 10 kV.
QByteArray breakers(int n)
{
    const int rows = std::max((n + perRow - 1) / perRow, 1);
    QByteArray xml = QStringLiteral("<drawing><level code='0' name='Оборудование'/>"
                                    "<page width='%1' height='%2' background='#10141c'>")
                         .arg(perRow * across)
                         .arg(rows * down)
                         .toUtf8();
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral("<symbol kind='breaker' x='%1' y='%2' voltage='10' name='В-%3'>"
                              "<sdeobject rtid='%3' visible='True'/><techobject rtid='%3' equip='%4'>"
                              "<meas id='%3' prop='положение' keyLink='%4'/></techobject></symbol>")
                   .arg(i % perRow * across + across / 2)
                   .arg(i / perRow * down + down / 2)
                   .arg(i + 1)
                   .arg(i, 32, 16, QChar('0'))
                   .toUtf8();
    return xml + "</page></drawing>";
}

void paint(QGraphicsScene& scene, QImage& frame, const QRectF& source)
{
    frame.fill(Qt::white);
    QPainter p(&frame);
    scene.render(&p, frame.rect(), source);
}

QJsonObject yardstick(const QString& program, int n)
{
    QProcess floor;
    floor.start(program, {QString::number(n)});
    if (!floor.waitForFinished(-1) || floor.exitCode() != 0) {
        fprintf(stderr, "эталон %s не запустился\n", qPrintable(program));
        return {};
    }
    const QList<QByteArray> lines = floor.readAllStandardOutput().trimmed().split('\n');
    return QJsonDocument::fromJson(lines.last()).object();
}

/// The session's way to a server that is not there: it answers nothing, and lets the bench fill the
/// session's queues as the server's messages would.
class TQueueTransport : public CVorTransport
{
public:
    void setListener(Listener* listener) override { m_listener = listener; }
    bool send(TRequestBlock) override { return true; }
    void deliver(int subscriber, std::vector<NUXCliParam> messages)
    {
        m_listener->received(subscriber, std::move(messages));
    }

private:
    Listener* m_listener = nullptr;
};

/// A million value messages from the session's queue through the viewer's `MessageData`, into a binding
/// of `n` bound breakers, each with its equipment, its state measurement and its position. The messages
/// are made and queued outside the clock, a tenth at a time, so that they never all sit in memory.
double messagesMs(const QString& root, const QString& converted, const QByteArray& source, int n)
{
    auto* transport = new TQueueTransport;
    CVorCliApp app(root, CStringParams(),
                   std::make_unique<QSettings>(root + QStringLiteral("bench.ini"), QSettings::IniFormat),
                   std::unique_ptr<CVorTransport>(transport));
    CVorSchemeView viewer(&app);
    // The converted diagram opens as a foreign file, without a server; the bench binds it itself.
    viewer.slot_fileDialogSelected_2(converted);
    if (!viewer.isSchemeOpened())
        qFatal("схема не открылась: %s", qPrintable(converted));
    TSchBind& bind = viewer.binding();
    QXmlStreamReader reader(source);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            bind.AddToken(reader);
    for (const auto& tech : bind.techs)
        tech->stateMeas->id = n + tech->rtid;
    bind.Prepare();

    constexpr int total = 1000000;
    constexpr int batches = 10;
    std::minstd_rand random(1);
    double time = 1.7e9;
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run) {
        double elapsed = 0;
        for (int batch = 0; batch < batches; ++batch) {
            std::vector<NUXCliParam> messages;
            messages.reserve(total / batches);
            for (int i = 0; i < total / batches; ++i) {
                const int id = int(random() % (2 * n)) + 1;
                time += 0.001;
                messages.push_back(valueMessage(id <= n ? TMeasValue{id, bool(i & 1), 0, time, time}
                                                        : TMeasValue{id, i, 0x400, time, time}));
            }
            transport->deliver(viewer.abo()->subscriber(), std::move(messages));
            QElapsedTimer clock;
            clock.start();
            if (viewer.MessageOn() != total / batches)
                qFatal("сообщения потерялись");
            elapsed += clock.nsecsElapsed() / 1e6;
        }
        runs.push_back(elapsed);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

/// One refresh of the viewer, as its one-second tick makes it: new positions of a tenth of the breakers
/// are merged into their measurements, which marks their elements, then each is drawn in its state and
/// the window's frame is painted. The viewer runs without a host: no server takes part.
double refreshTick(int n, const QString& source, const QString& converted, QImage& frame)
{
    static CVorSchemeView* const viewer = new CVorSchemeView(nullptr);
    CSchModel& model = *viewer->model();
    model.openScheme(converted);
    TSchBind& bind = viewer->binding();
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("не удалось прочитать %s", qPrintable(source));
    QXmlStreamReader reader(&file);
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            bind.AddToken(reader);
    bind.Prepare();

    // The messages of both positions are made beforehand; each tick merges those of the new one, as the
    // viewer does when they arrive, then redraws what they marked.
    auto messages = [n](int step, bool closed) {
        std::vector<NUXCliParam> made;
        for (int i = 0; i < n; i += step)
            made.push_back(valueMessage(TMeasValue{i + 1, closed, 0, 1.7e9, 1.7e9}));
        return made;
    };
    const std::vector<NUXCliParam> opened = messages(10, false), closed = messages(10, true);
    auto redraw = [&bind] {
        for (TSchBindSde* sde : std::exchange(bind.changedSdes, {}))
            viewer->doSdeView(sde);
        bind.CalcMeasChanged();
    };
    // The breakers open closed, so that every tick changes every tenth one, as the yardstick's do.
    for (const NUXCliParam& message : messages(1, true))
        mergeValue(bind, message);
    redraw();
    QCoreApplication::processEvents();
    bool position = true;
    const double tick = medianMs(5, [&] {
        position = !position;
        for (const NUXCliParam& message : position ? closed : opened)
            mergeValue(bind, message);
        redraw();
        QCoreApplication::processEvents();
        paint(model, frame, QRectF(0, 0, 1920, 1080));
    });
    // A figure of a tick that drew nothing would mean nothing.
    const auto* first = static_cast<const CSchModelObjKAItem*>(model.getZironItemFromId(1, 1));
    if (!first || first->getPosition() != (position ? TSchSwitchPosition::Closed : TSchSwitchPosition::Open))
        qFatal("обновление не нарисовало новое положение выключателя");
    return tick;
}

/// The topology colouring of `n` elements in bays of five: breaker, wire, current transformer,
/// disconnector, line, twenty bays to a busbar. `show` is what showing the scheme costs it (the graphs
/// built, every equipment's state applied, everything coloured); the figure returned is one refresh, in
/// which a tenth of the breakers open or close and the server tells the new states of their bays.
double topologyTick(int n, double& show)
{
    enum Piece { Breaker, Wire, CurrentTransformer, Disconnector, Line, Pieces };
    constexpr int baysPerBus = 20;
    const int bays = std::max(n / Pieces, 1);
    TSchDocument doc;
    doc.pages = {{{perRow * across, (bays / perRow + 1) * down}, QColor(16, 20, 28)}};
    doc.levels = {{QStringLiteral("Оборудование"), QStringLiteral("0"), true}};
    QString binding = QStringLiteral("<drawing>");
    int node = 0;
    auto add = [&](int id, TSchItemType type, const char* symbol, QVector<int> nodes, bool bound) {
        TSchElement element;
        element.id = element.equipmentId = id;
        element.type = type;
        element.symbol = QLatin1String(symbol);
        element.pos = {id % perRow * across, id / perRow * down};
        element.size = {20, 40};
        if (type == TSchItemType::Line)
            element.points = {{0, 0}, {0, 40}};
        element.nodes = std::move(nodes);
        doc.elements.append(element);
        if (bound)
            binding += QStringLiteral("<sdeobject rtid='%1'/><techobject rtid='%1' equip='k%1'/>").arg(id);
    };
    int bus = 0;
    for (int bay = 0; bay < bays; ++bay) {
        if (bay % baysPerBus == 0) {
            bus = ++node;
            add(2000000 + bay, TSchItemType::Bus, "busExt", {bus}, false);
        }
        const int first = 1000000 + bay * Pieces;
        add(first + Breaker, TSchItemType::SwitchingDevice, "breaker", {bus, node + 1}, true);
        add(first + Wire, TSchItemType::Line, "wire", {node + 1, node + 2}, false);
        add(first + CurrentTransformer, TSchItemType::InstrumentTransformer, "current_transformer",
            {node + 2, node + 3}, false);
        add(first + Disconnector, TSchItemType::SwitchingDevice, "disconnector", {node + 3, node + 4}, true);
        add(first + Line, TSchItemType::Line, "air_line", {node + 4, 0}, true);
        node += 4;
    }
    doc.buildIndex();
    CSchModel model;
    model.openDocument(doc);
    TSchBind bind(nullptr);
    QXmlStreamReader reader(binding + QStringLiteral("</drawing>"));
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            bind.AddToken(reader);
    bind.Prepare();
    constexpr quint32 usable = 0x400, closed = 0x1000, dead0 = 1u << 24, dead1 = 1u << 25;
    for (const auto& tech : bind.techs) {
        const int piece = (tech->rtid - 1000000) % Pieces;
        tech->className = QLatin1String(piece == Breaker ? "Breaker"
                                        : piece == Line  ? "ACLineSegment"
                                                         : "Disconnector");
        tech->cimTerminals = 2;
        tech->stateMeas->inService = true;
        tech->stateMeas->valueFlags = usable | (piece == Line ? 0 : closed);
    }

    TSchTopoElements topo;
    auto apply = [&topo](TSchBindTech& tech) {
        const TSchTopologyStates states = topo.States(tech, tech.stateMeas->valueFlags);
        topo.SetChanged(&tech, states.deEnergised, states.grounded);
    };
    show = medianMs(3, [&] {
        topo.Prepare(&model, &bind);
        for (const auto& tech : bind.techs)
            apply(*tech);
        topo.ViewAll();
    });

    bool opened = false;
    const double tick = medianMs(5, [&] {
        opened = !opened;
        for (int bay = 0; bay < bays; bay += 10) {
            const int first = 1000000 + bay * Pieces;
            TSchBindTech* breaker = bind.FindTech(first + Breaker);
            TSchBindTech* disconnector = bind.FindTech(first + Disconnector);
            TSchBindTech* line = bind.FindTech(first + Line);
            breaker->stateMeas->valueFlags = usable | (opened ? dead1 : closed);
            disconnector->stateMeas->valueFlags = usable | closed | (opened ? dead0 | dead1 : 0);
            line->stateMeas->valueFlags = usable | (opened ? dead0 : 0);
            for (TSchBindTech* tech : {breaker, disconnector, line})
                apply(*tech);
        }
        topo.ViewChanged();
    });
    // A figure of a refresh that coloured nothing would mean nothing.
    const QString style = QStringLiteral("Обесточен");
    if (!model.getZironItemFromId(1000000 + CurrentTransformer, 2)->getSelectionStyleNames().contains(style))
        qFatal("обновление не раскрасило обесточенное присоединение");
    return tick;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 50000;
    const QJsonObject floor = argc > 2 ? yardstick(QString::fromLocal8Bit(argv[2]), n) : QJsonObject();

    const QTemporaryDir directory;
    const QString source = directory.filePath(QStringLiteral("bench.xsde"));
    const QString converted = directory.filePath(QStringLiteral("bench.xml"));
    QSaveFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(breakers(n)) < 0 || !file.commit())
        qFatal("не удалось записать %s", qPrintable(source));
    QImage frame(frameSize, QImage::Format_RGB32);

    std::vector<std::unique_ptr<CSchModel>> models;
    const double open = medianMs(3, [&] {
        CSchQuorlConverter converter;
        if (!converter.convertFile(source, converted))
            qFatal("%s", qPrintable(converter.lastError()));
        models.push_back(std::make_unique<CSchModel>());
        models.back()->openScheme(converted);
        paint(*models.back(), frame, models.back()->itemsBoundingRect());
    });
    CSchModel& model = *models.back();
    // A bound breaker shows its position once the server has told it; the yardstick's start closed.
    for (int i = 0; i < n; ++i)
        model.setParam(i + 1, 2, 1, 1);
    app.processEvents();

    QJsonObject ours{{"elements", n}};
    ours["open_ms"] = open;
    ours["frame_whole_ms"] = medianMs(5, [&] { paint(model, frame, model.sceneRect()); });
    int x = 0;
    ours["frame_pan_ms"] = medianMs(21, [&] { paint(model, frame, QRectF(x += 20, 0, 1920, 1080)); });
    ours["tick_ms"] = refreshTick(n, source, converted, frame);
    ours["messages_ms"] = messagesMs(directory.path() + u'/', converted, breakers(n), n);
    double topologyShow = 0;
    ours["topology_tick_ms"] = topologyTick(n, topologyShow);
    ours["topology_show_ms"] = topologyShow;

    QJsonObject ratio;
    for (const char* figure : figures)
        if (ours[figure].isDouble() && floor[figure].toDouble() > 0)
            ratio[figure] = ours[figure].toDouble() / floor[figure].toDouble();
        else
            ratio[figure] = QJsonValue::Null;
    ours["floor"] = floor;
    ours["ratio"] = ratio;
    printf("%s\n", QJsonDocument(ours).toJson(QJsonDocument::Compact).constData());
    fflush(stdout);
    // As the yardstick does: tearing down the models is no part of what is measured.
    _exit(0);
}
