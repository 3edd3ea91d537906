#pragma once

#include "data/CNUArray.h"

#include <QHash>
#include <QString>

/// How the values of a text group read on a scheme, and what colours its limit flags have: made from the
/// server's three tables of text groups, value texts and flags, which it owns. Plain data, filled once by
/// `CToolArchView`; its look-ups may then run on any thread.
class TToolArchView
{
public:
    TToolArchView(CNUArray groups, CNUArray texts, CNUArray flags);

    /// The text of a value of a group, and in `colour` its colour 0xRRGGBB, or below 0 when it has none.
    /// `kind` is the kind byte of a measurement read (1 bool, 2 int32, 3 double, in its low four bits),
    /// `value` its 8 value bytes. A value that the group does not name reads as its number, and no value
    /// as nothing.
    QString GetValueText(const QByteArray& group, int kind, const void* value, int& colour) const;
    /// The colour 0xRRGGBB of a limit flag of a group, 14 to 17, and in `text` what the flag says; the
    /// site's flag serves a group without one of its own. -1 and no text when neither has it.
    int GetFlagParams(const QByteArray& group, int flag, QString* text = nullptr) const;

    const CNUArray& groups() const { return m_groups; }
    const CNUArray& texts() const { return m_texts; }
    const CNUArray& flags() const { return m_flags; }

private:
    struct TEntry {
        QString text;
        int colour = -1;
    };

    CNUArray m_groups;
    CNUArray m_texts;
    CNUArray m_flags;
    QHash<QByteArray, QByteArray> m_groupKeys;           ///< By group name.
    QHash<QPair<QByteArray, double>, TEntry> m_values;   ///< By group key and value.
    QHash<QPair<QByteArray, int>, TEntry> m_flagEntries; ///< By group key, empty for the site's, and flag.
};
