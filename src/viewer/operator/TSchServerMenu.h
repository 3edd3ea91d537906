#pragma once

#include "data/CVar.h"

#include <QStringList>

#include <vector>

/// One entry of the server's equipment menu as the object menu shows it.
struct TSchServerMenuEntry {
    int id = 0;
    /// 0 for an entry of the object menu itself.
    int parentId = 0;
    bool separatorBefore = false;
    QString caption;
    /// A command runs `slot_objectMenu`; any other entry is a submenu.
    bool command = false;
    bool enabled = true;
};

/// The entries of the server's menu table in the order they are made, each parent before its children
/// and the children in table order of their first mention. A record without a valid "parent_id", whose
/// parent is missing or a command, or that lies on a cycle of parents is left out with its subtree.
std::vector<TSchServerMenuEntry> serverMenuEntries(const CNUArray& table);

/// The record of an entry in the menu table; null when there is none.
const NURData* serverMenuRecord(const CNUArray& table, int id);

/// The arguments of a calculation entry from its "param": none for an empty one, the raw text when it
/// holds no key=value pair, else one for each key, typed by the key.
CVar::Array serverMenuArguments(const NURVar& param);

/// The heading of a field of a table that a calculation returned: its name in UTF-8, or in the server's
/// encoding when a procedure wrote it in that.
QString serverFieldTitle(const QByteArray& name);

/// The texts of a record of a table that a menu calculation returned: one for every field, an empty one
/// for a field of a type that has no text, so that each value stays under its heading.
QStringList serverMenuRowTexts(const NURData& rec, int fieldCount);
