/*
 * Turns a network into a site folder in a fixed order: an empty site, its table rows, users and
 * starting values through a short-lived server, and last the drawn scheme. The overload that takes
 * a path only reads the file and passes the network on. One plan feeds both the rows and the
 * drawing, so they describe the same equipment. A failing step returns at once, and build() does
 * not undo the steps before it.
 */
#include "site/CSiteBuilder.h"

#include "server/CSiteImport.h"
#include "server/CVorServer.h"
#include "site/TSiteLayout.h"
#include "site/TSitePlan.h"
#include "site/TSiteRows.h"
#include "site/TSiteSchemeWriter.h"

#include "data/ServerText.h"

#include <QDir>
#include <QFileInfo>

TResult<TSiteReport> CSiteBuilder::build(const QString& networkPath, const QString& folder)
{
    auto network = SiteNetwork::read(networkPath);
    if (!network)
        return network.failure();
    // completeBaseName() cuts only the last suffix and fileName() drops the dots that remain:
    // net.v2.json gives net.v2, then netv2.
    return build(*network, folder, fileName(QFileInfo(networkPath).completeBaseName()));
}

TResult<TSiteReport> CSiteBuilder::build(const TSiteNetwork& network, const QString& folder,
                                         const QString& name)
{
    // A name that was filtered already passes unchanged. The test comes before createSite(), so a
    // refused name creates nothing.
    const QString scheme = fileName(name);
    if (scheme.isEmpty())
        return TFailure{QString("Имя схемы «%1» не годится для файла").arg(name)};
    if (auto created = CVorServer::createSite(folder); !created)
        return created.failure();

    const TSitePlan plan(network);
    const TSiteRows rows = TSiteRows::of(plan);
    if (auto written = CSiteImport::write(folder, rows.tables); !written)
        return written.failure();

    TSiteReport report;
    for (const auto& table : rows.tables)
        report.rows += int(table.rows.size());
    report.equipment = int(plan.equipment().size());
    report.measurements = plan.measurementCount();
    {
        // Opened once the rows are written, and in its own block so that it is gone before the
        // caller opens a server on the same folder.
        auto server = CVorServer::open(folder);
        if (!server)
            return server.failure();
        for (const auto& user : network.users) {
            auto added =
                (*server)->addUser(toServerText(user.login), toServerText(user.firstName),
                                   toServerText(user.midlName), toServerText(user.lastName), user.password);
            if (!added)
                return TFailure{QString("Пользователь %1: %2").arg(user.login, added.error())};
            for (const QString& right : user.rights)
                if (auto granted = (*server)->grantRight(toServerText(user.login), right.toLatin1());
                    !granted)
                    return TFailure{QString("Пользователь %1: %2").arg(user.login, granted.error())};
            ++report.users;
        }
        for (const auto& value : rows.values)
            (*server)->publish(value);
        // The server writes what it was given before it goes.
    }

    const QString forms = schemeFolder(folder);
    const TSiteDrawing drawing = SiteLayout::draw(plan);
    if (auto written = SiteSchemeWriter::write(drawing, forms, scheme); !written)
        return written.failure();
    for (const auto& item : drawing.items) {
        // Only bound items with terminals are reported, because TConductorMap::of() looks up every
        // element listed and compares each of its terminals.
        if (item.equipKey.isEmpty() || item.nodes.isEmpty())
            continue;
        QStringList& nodes = report.terminalNodes[item.id];
        // Node numbers in the drawing count from 1 and network.nodes from 0, so number 3 is
        // network.nodes[2].
        for (const int number : item.nodes)
            nodes << network.nodes[number - 1].id;
    }
    report.scheme = QDir(forms).filePath(scheme + ".xsde");
    return report;
}

QString CSiteBuilder::schemeFolder(const QString& folder)
{
    return QDir(folder).filePath(QString(CVorServer::filesFolder) + "/forms/.xsde_");
}

QString CSiteBuilder::fileName(const QString& text)
{
    QString name;
    // Other characters are dropped, not replaced: "../a b" becomes "ab". Letters of any alphabet
    // stay, and the result can be empty, which build() refuses.
    for (const QChar c : text)
        if (c.isLetterOrNumber() || c == '-' || c == '_')
            name += c;
    return name;
}
