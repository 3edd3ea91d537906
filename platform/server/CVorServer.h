#pragma once

#include "data/TResult.h"
#include "data/protocol/CVorTransport.h"
#include "data/protocol/Messages.h"

#include <QString>

#include <memory>

/// The dispatch server of one site: a folder that holds the database "site.sqlite" and, below "files/",
/// the files that it serves. It answers every session on a thread of its own; each call here may come
/// from any thread.
class CVorServer
{
public:
    static constexpr char databaseName[] = "site.sqlite";
    static constexpr char filesFolder[] = "files";

    /// Makes an empty site in `folder`: every table, no rows but the settings, and the folder of files.
    static TResult<> createSite(const QString& folder);
    /// Fails, saying why, for a folder that is not a site or whose database is damaged.
    static TResult<std::unique_ptr<CVorServer>> open(const QString& folder);

    /// Answers what it was given, then stops; every session is then told that the server is gone.
    /// Not from the server's own thread, that is, not from a listener.
    ~CVorServer();

    /// A session of the user with this login, or the reason why there is none.
    TResult<std::unique_ptr<CVorTransport>> connect(const QByteArray& login);

    /// A user who may connect. Texts are in the server's encoding; the password is kept only as a salted
    /// hash. Gives the user's key.
    TResult<QByteArray> addUser(const QByteArray& login, const QByteArray& firstName,
                                const QByteArray& midlName, const QByteArray& lastName,
                                const QString& password);
    bool checkPassword(const QByteArray& login, const QString& password);
    /// Gives the user a right, such as "Resolution" to rename objects; fails for an unknown login.
    TResult<> grantRight(const QByteArray& login, const QByteArray& right);

    /// A value from the field: kept in the archive and sent to the sessions that subscribe to it.
    void publish(const TMeasValue& value);

    QString folder() const;

private:
    struct Private;
    explicit CVorServer(std::unique_ptr<Private> d);
    std::unique_ptr<Private> d;
};
