#pragma once

#include "client/CVorToolObject.h"

/// Fetches one file of the server's store into a local folder. An unchanged file is not written again,
/// so it keeps its modification time. A downloaded form "x.xsde_" also leaves its copy "x.xsde" beside it:
/// the binding is read from one, and the conversion from the other.
class CVorToolLoadFile : public CVorToolObject
{
    Q_OBJECT

public:
    /// `file` is the path in the server's store; `folder` the local directory it goes to.
    CVorToolLoadFile(CVorCliMod* module, const QString& file, const QString& folder);

    QString file() const { return m_file; }
    /// Where the file is, once fetched.
    QString localPath() const { return m_localPath; }

protected:
    void run() override;

private:
    void Fetch();
    bool store(const QString& name, const QByteArray& content);

    const QString m_file;
    const QString m_folder;
    QString m_localPath;
};
