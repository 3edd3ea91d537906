#pragma once

#include <QString>

class CSchZironBaseItem;

/// One temporary element as the model draws it and the dialogs hand it on: a portable ground, a shunt,
/// a jumper, a line cut or unbolting, an insulating cap or a mobile generator, set at a terminal of one
/// equipment (and, for a jumper, of a second). The sender keeps its record; a receiver reads it during
/// the call and keeps a copy of its own.
struct TempEquip_struct {
    /// Values of `kind`.
    enum Kind {
        PortableGround = 1,
        Shunt = 2,
        JumperSwitches = 3,
        JumperBuses = 4,
        JumperLines = 5,
        LineCut = 6,
        LineBulch = 7,
        InsulatingCap = 8,
        PortableGenerator = 9,
    };

    QString keyLink;
    QString extraText;
    int rtid1 = -1;
    CSchZironBaseItem* item1 = nullptr;
    /// 1-based: the index of the item's topology node plus one.
    int terminalNumber1 = 0;
    QString terminalKey1;
    /// The equipment joined to the first one at that terminal.
    int neighbourRtid1 = -1;
    /// Below 0: no second equipment.
    int rtid2 = -1;
    CSchZironBaseItem* item2 = nullptr;
    int terminalNumber2 = 0;
    QString terminalKey2;
    int neighbourRtid2 = -1;
    int kind = 0;
    QString comment;
    /// The inventory item used; empty when none was chosen.
    QString temporaryElementKey;
    /// A line cut's distances in kilometres from the line's first and second end.
    double distance1 = 0;
    double distance2 = 0;
};
