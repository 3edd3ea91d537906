#include "viewer/controls/TSchIcons.h"

#include <QHash>

QIcon resourceIcon(const QString& name)
{
    // Icons are made on the GUI thread only.
    static QHash<QString, QIcon> made;
    auto found = made.find(name);
    if (found == made.end())
        found = made.insert(name, QIcon(QStringLiteral(":/res/%1.svg").arg(name)));
    return *found;
}
