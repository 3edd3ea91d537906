#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class CNUArray;
class CVorCliSes;

/// One accident flag of a line or a substation, as an object menu offers it.
struct TSchAccidentFlag {
    int locId = 0;
    QString text;
    bool set = false;
    bool editable = false;

    bool operator==(const TSchAccidentFlag&) const = default;
};

/// What the server says for the manual-input entries of an object menu: whether each measurement
/// asked about may be entered by hand now, by position, and the accident flags of the equipment.
struct TSchManualMenuAnswer {
    QList<bool> allowed;
    std::vector<TSchAccidentFlag> accidentFlags;
};

/// Asks all of it in one block, so that a menu costs one round trip; no flags are asked for without
/// `keys`. None when the block could not be sent or got no reply. A test that got no good reply whose
/// text starts with "1" refuses, and a flag list that the server refused or sent damaged counts as
/// none.
std::optional<TSchManualMenuAnswer> askManualMenu(CVorCliSes& session, const QList<qint32>& ids,
                                                  const QStringList& keys);

/// The flags of the server's flag table, in its order: an entry names the accident of a line or of a
/// substation, by the object's class, and the object.
std::vector<TSchAccidentFlag> accidentFlagsOf(const CNUArray& table);
