#pragma once

#include <QString>
#include <QVector>

class CSchZironBaseItem;

/// A detail level of the shown scheme. Callers write `visible` and hand the list back to the model;
/// the level with code "0" cannot be hidden.
struct DETAIL_LEVEL_struct {
    QString name;
    QString code;
    bool visible = true;
};

/// An equipment id (level 2) with the item drawing it and the node numbers of its terminals in the
/// server's terminal order; 0 stands for a terminal that is not connected.
struct SCH_SORTED_RTID_INF {
    int rtid = 0;
    CSchZironBaseItem* item = nullptr;
    int numberOfNodes = 0;
    /// The item's, kept here so that the topology reads the list without visiting every item.
    int groupTypeId = 0;
    QVector<int> nodes;
};

/// An element in the search list: its element id, item type code, type name for people, display name
/// and item.
struct SCH_SORTED_OBJECT_INF {
    int rtid = 0;
    int type = 0;
    QString typeName;
    QString dispName;
    CSchZironBaseItem* item = nullptr;
};
