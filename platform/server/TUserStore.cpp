#include "server/TUserStore.h"

#include "data/Keys.h"
#include "data/ServerText.h"
#include "server/CSiteDatabase.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {

constexpr int iterations = 100000;
constexpr int saltLength = 16;
constexpr int hashLength = 32;

QByteArray digest(const QString& password, const QByteArray& salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds,
                                              hashLength);
}

/// Equal in time whatever the bytes, so that the time of a refusal tells nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= char(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

TResult<QByteArray> TUserStore::add(const QByteArray& login, const QByteArray& firstName,
                                    const QByteArray& midlName, const QByteArray& lastName,
                                    const QString& password)
{
    if (login.isEmpty())
        return TFailure{"Пустое имя пользователя"};
    if (keyOf(login))
        return TFailure{QString("Пользователь %1 уже есть").arg(fromServerText(login))};
    QByteArray salt(saltLength, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const auto key = GenGuid32();
    if (auto begun = m_db.begin(); !begun)
        return begun.failure();
    auto written = m_db.exec("INSERT INTO \"Users\" (\"KeyLink\", \"login_\", \"firstName\", \"midlName\", "
                             "\"lastName\") VALUES (?, ?, ?, ?, ?)",
                             {QString::fromLatin1(key), fromServerText(login), fromServerText(firstName),
                              fromServerText(midlName), fromServerText(lastName)});
    if (written)
        written = m_db.exec("INSERT INTO \"UserPasswords\" (\"KeyLink\", \"salt\", \"hash\", \"iterations\") "
                            "VALUES (?, ?, ?, ?)",
                            {QString::fromLatin1(key), salt, digest(password, salt, iterations), iterations});
    if (written)
        written = m_db.commit();
    if (!written) {
        m_db.rollback();
        return written.failure();
    }
    return key;
}

std::optional<QByteArray> TUserStore::keyOf(const QByteArray& login)
{
    auto found = m_db.run("SELECT \"KeyLink\" FROM \"Users\" WHERE \"login_\" = ?", {fromServerText(login)});
    if (!found || !found->next())
        return std::nullopt;
    return found->value(0).toString().toLatin1();
}

bool TUserStore::check(const QByteArray& login, const QString& password)
{
    auto found =
        m_db.run("SELECT p.\"salt\", p.\"hash\", p.\"iterations\" FROM \"Users\" u JOIN \"UserPasswords\" p "
                 "ON p.\"KeyLink\" = u.\"KeyLink\" WHERE u.\"login_\" = ?",
                 {fromServerText(login)});
    if (!found || !found->next())
        return false;
    const auto salt = found->value(0).toByteArray();
    return sameBytes(digest(password, salt, found->value(2).toInt()), found->value(1).toByteArray());
}
