/*
 * Requests the file's bytes and passes them to `store`, which resolves the local path and writes
 * only when the content differs. A marked form goes through `store` twice, under both names.
 */
#include "client/CVorToolLoadFile.h"

#include "data/Files.h"
#include "data/protocol/Requests.h"

#include <QFileInfo>

CVorToolLoadFile::CVorToolLoadFile(CVorCliMod* module, const QString& file, const QString& folder)
    : CVorToolObject(module), m_file(file), m_folder(folder)
{
    setObjectName(QStringLiteral("LoadFile"));
}

void CVorToolLoadFile::run()
{
    const TRun frame(this);
    Fetch();
}

void CVorToolLoadFile::Fetch()
{
    if (!active())
        return;
    const QString source = QStringLiteral("CVorToolLoadFile::Fetch");
    const auto content = packet(source, Packet::file, m_file.toUtf8());
    if (!content)
        return;
    // Only the last part of the server's path is used, so "forms/x.xsde_" goes straight into the
    // folder as "x.xsde_".
    const QString name = QFileInfo(m_file).fileName();
    if (!store(name, *content))
        return fail(source, QStringLiteral("write '%1'").arg(m_localPath));
    // A downloaded form ends in "_" or "*"; the name without it is the one that is converted.
    if (name.size() > 1 && (name.endsWith(u'_') || name.endsWith(u'*'))) {
        const QString plain = name.chopped(1);
        if (!store(plain, *content))
            fail(source, QStringLiteral("write '%1'").arg(plain));
    }
}

bool CVorToolLoadFile::store(const QString& name, const QByteArray& content)
{
    const auto path = pathInside(m_folder, name);
    if (!path)
        return false;
    // The first call sets the path and the second leaves it, so `localPath` names the marked file
    // "x.xsde_" and not its copy "x.xsde".
    if (m_localPath.isEmpty())
        m_localPath = *path;
    const auto present = readFile(*path);
    if (present && *present == content)
        return true;
    return writeFile(*path, content);
}
