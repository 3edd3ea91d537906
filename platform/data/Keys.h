#pragma once

#include <QByteArray>
#include <QString>

constexpr int keyLength = 32;

/// A new key for a server object; it is also valid inside a script's identifier.
QByteArray GenGuid32();

/// The key of a network object of a site file, made from its id: "K" and the first 31 characters of the
/// upper-case hex SHA-1 of "<kind>:<id>". The same file always gives the same keys, and a key is valid
/// inside a script's identifier.
QByteArray siteKey(const char* kind, const QString& id);
