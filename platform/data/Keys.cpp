#include "data/Keys.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

QByteArray GenGuid32()
{
    // Upper case only, so that two keys never differ in letter case alone; 31 free characters of 36 kinds
    // hold more chance than a 128-bit identifier.
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static constexpr char characters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QRandomGenerator* random = QRandomGenerator::system();
    QByteArray key(keyLength, Qt::Uninitialized);
    key[0] = letters[random->bounded(26)];
    for (int i = 1; i < keyLength; ++i)
        key[i] = characters[random->bounded(36)];
    return key;
}

QByteArray siteKey(const char* kind, const QString& id)
{
    const auto hash =
        QCryptographicHash::hash(QByteArray(kind) + ':' + id.toUtf8(), QCryptographicHash::Sha1);
    return 'K' + hash.toHex().toUpper().left(31);
}
