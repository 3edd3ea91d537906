#pragma once

#include "data/TResult.h"
#include "site/TSiteNetwork.h"

#include <QString>
#include <QStringList>

#include <map>

/// What a built site holds.
struct TSiteReport {
    int rows = 0;
    int equipment = 0;
    int measurements = 0;
    int users = 0;
    QString scheme; ///< the path of the source scheme
    /// The connectivity node ids at the terminals of each bound element of the scheme, by its element
    /// id, in terminal order. A node's own conductor is among them when it is a bus; a wire is bound to
    /// nothing, and is known by the terminals it meets.
    std::map<int, QStringList> terminalNodes;
};

/// Makes a new site from a network: every table row in one transaction, the starting positions
/// published so that the archive has them, the users with their passwords hashed, and one bound scheme
/// of the whole network. It refuses a folder that already holds a site.
class CSiteBuilder
{
public:
    static TResult<TSiteReport> build(const QString& networkPath, const QString& folder);
    /// `name` names the scheme: `<name>.xsde` under "files/forms/.xsde_/".
    static TResult<TSiteReport> build(const TSiteNetwork& network, const QString& folder,
                                      const QString& name);

    /// The folder of the scheme files, as the viewer fetches them.
    static QString schemeFolder(const QString& folder);
    /// A file name made of the letters, digits, "-" and "_" of `text`, so that it stays in its folder.
    static QString fileName(const QString& text);
};
