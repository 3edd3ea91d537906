#pragma once

#include <QByteArray>

constexpr int keyLength = 32;

/// A new key for a server object; it is also valid inside a script's identifier.
QByteArray GenGuid32();
