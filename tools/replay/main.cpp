// vor-replay NETWORK.json: plays the network's switching cases in the viewer and prints, for each, the
// nodes that the scheme shows de-energised and grounded.
#include "host/CHost.h"
#include "host/CModuleLibrary.h"
#include "replay/CNetworkReplay.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    // The picture is read, never looked at: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quietenOffscreen();
    QApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        err << "Запуск: vor-replay СЕТЬ.json\n"
               "Строит площадку сети, показывает её схему и для каждого случая сети ставит коммутационные\n"
               "аппараты на сервере, а затем печатает узлы, показанные на схеме обесточенными и "
               "заземлёнными.\n";
        return 2;
    }
    // The same file is read twice, here for the network and below for its cases, and both come
    // before the costly start so that an unreadable file fails early.
    auto network = SiteNetwork::read(arguments[1]);
    if (!network) {
        err << network.error() << '\n';
        return 1;
    }
    const auto cases = ReplayCases::read(arguments[1]);
    if (!cases) {
        err << cases.error() << '\n';
        return 1;
    }
    // Declared before the replay and so destroyed after it, because the replay uses the library
    // without owning it.
    auto plugin = CModuleLibrary::load(CModuleLibrary::defaultPath());
    if (!plugin) {
        err << plugin.error() << '\n';
        return 1;
    }
    // Also has to outlive the replay, whose server and workstation work inside this folder; locals
    // go in reverse order, so the directory is removed after they have closed.
    QTemporaryDir folder;
    auto replay = CNetworkReplay::open(std::move(*network), folder.path(), **plugin);
    if (!replay) {
        err << replay.error() << '\n';
        return 1;
    }
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    for (const TReplayCase& replayed : *cases) {
        const auto shown = (*replay)->play(replayed);
        if (!shown) {
            err << shown.error() << '\n';
            return 1;
        }
        out << ReplayCases::resultLine(replayed.name, *shown) << '\n';
        // Hands over each line as soon as its case is done, and keeps the earlier results if a
        // later case fails.
        out.flush();
    }
    return 0;
}
