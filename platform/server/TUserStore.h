#pragma once

#include "data/TResult.h"

#include <optional>

class CSiteDatabase;

/// The users of a site: their rows in "Users", and beside them a salted PBKDF2 hash of each password,
/// never the password itself.
class TUserStore
{
public:
    explicit TUserStore(CSiteDatabase& db) : m_db(db) {}

    /// The new user's key; fails for a login that is taken. Texts are in the server's encoding.
    TResult<QByteArray> add(const QByteArray& login, const QByteArray& firstName, const QByteArray& midlName,
                            const QByteArray& lastName, const QString& password);
    std::optional<QByteArray> keyOf(const QByteArray& login);
    bool check(const QByteArray& login, const QString& password);

private:
    CSiteDatabase& m_db;
};
