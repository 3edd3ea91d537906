/*
 * Runs one site's server: it owns the thread and the core that lives there, and turns calls from
 * outside into jobs. Requests that need an answer go through `call`, which blocks and gives two
 * layers of result: the outer one is empty when the thread is closed, the inner one carries the
 * request's own failure. A published value is only queued. Destruction sends the core's teardown
 * as the thread's last job.
 */
#include "server/CVorServer.h"

#include "data/ServerText.h"
#include "server/CServerCore.h"
#include "server/CServerThread.h"
#include "server/CServerTransport.h"
#include "server/CSiteDatabase.h"

#include <QDir>
#include <QFileInfo>

struct CVorServer::Private {
    QString folder;
    // Shared with the transports, so that one that outlives the server can still post and simply
    // be refused.
    std::shared_ptr<CServerThread> thread = std::make_shared<CServerThread>();
    std::unique_ptr<CServerCore> core; ///< Made, used and destroyed on the thread.
};

namespace {

const QString closedText = "Сервер остановлен";

} // namespace

TResult<> CVorServer::createSite(const QString& folder)
{
    const QDir site(folder);
    // Creates missing parent folders too, and succeeds if the folder is already there; an existing
    // database is refused only by the next step.
    if (!site.mkpath(filesFolder))
        return TFailure{QString("Не создать папку площадки: %1").arg(folder)};
    return CSiteDatabase::create(site.filePath(databaseName));
}

TResult<std::unique_ptr<CVorServer>> CVorServer::open(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return TFailure{QString("Нет папки площадки: %1").arg(folder)};
    auto d = std::make_unique<Private>();
    d->folder = QDir(folder).absolutePath();
    // The database is opened on the thread because Qt's SQL connections may be used only by the
    // thread that made them. Capturing by reference works since `call` waits for the job.
    const auto opened = d->thread->call([&]() -> TResult<> {
        auto db = CSiteDatabase::open(QDir(d->folder).filePath(databaseName));
        if (!db)
            return db.failure();
        d->core = std::make_unique<CServerCore>(d->folder, std::move(*db), *d->thread);
        return {};
    });
    // The outer result needs no test here: the thread is new and nothing else can have closed it.
    if (!*opened) {
        d->thread->close({});
        return opened->failure();
    }
    return std::unique_ptr<CVorServer>(new CVorServer(std::move(d)));
}

CVorServer::CVorServer(std::unique_ptr<Private> d) : d(std::move(d)) {}

CVorServer::~CVorServer()
{
    // `close` returns only when the thread has stopped, so `this` stays valid for the job, and the
    // core closes its database on the thread that opened it.
    d->thread->close([this] {
        d->core->close();
        d->core.reset();
    });
}

TResult<std::unique_ptr<CVorTransport>> CVorServer::connect(const QByteArray& login)
{
    auto* core = d->core.get();
    auto session = d->thread->call([&] { return core->attach(login); });
    if (!session)
        return TFailure{closedText};
    if (!*session)
        return session->failure();
    return std::unique_ptr<CVorTransport>(std::make_unique<CServerTransport>(d->thread, core, **session));
}

TResult<QByteArray> CVorServer::addUser(const QByteArray& login, const QByteArray& firstName,
                                        const QByteArray& midlName, const QByteArray& lastName,
                                        const QString& password)
{
    auto added =
        d->thread->call([&] { return d->core->users().add(login, firstName, midlName, lastName, password); });
    if (!added)
        return TFailure{closedText};
    return *added;
}

bool CVorServer::checkPassword(const QByteArray& login, const QString& password)
{
    // A closed thread gives false, the same answer as a failed check.
    return d->thread->call([&] { return d->core->users().check(login, password); }).value_or(false);
}

TResult<> CVorServer::grantRight(const QByteArray& login, const QByteArray& right)
{
    // Lookup and grant share one job, so no other job can change the users between the two.
    auto granted = d->thread->call([&]() -> TResult<> {
        const auto key = d->core->users().keyOf(login);
        if (!key)
            return TFailure{QString("Нет пользователя %1").arg(fromServerText(login))};
        return d->core->rights().grant(*key, right);
    });
    if (!granted)
        return TFailure{closedText};
    return *granted;
}

void CVorServer::publish(const TMeasValue& value)
{
    // The value is copied into the job because the caller does not wait; once the thread is closed
    // it is dropped without notice.
    d->thread->post([core = d->core.get(), value] { core->publish(value); });
}

QString CVorServer::folder() const
{
    return d->folder;
}
