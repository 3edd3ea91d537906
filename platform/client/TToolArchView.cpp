/*
 * Turns raw archive values and flags into display text and colour. The constructor indexes three
 * tables: group names lead to group keys, and a group key with a value or a flag leads to an
 * entry. Lookups take the group's name and go through its key. A value without an entry falls back
 * to its plain number, a flag to the entry kept under an empty group key.
 */
#include "client/TToolArchView.h"

#include <QtEndian>

namespace {

enum ValueKind { BoolKind = 1, IntKind = 2, DoubleKind = 3 };

int colourOf(const NURVar& value)
{
    // The mask keeps real colours from 0 to 0xFFFFFF, so -1 can only mean no colour.
    return value.isNull() ? -1 : value.toInt() & 0xFFFFFF;
}

} // namespace

TToolArchView::TToolArchView(CNUArray groups, CNUArray texts, CNUArray flags)
    : m_groups(std::move(groups)), m_texts(std::move(texts)), m_flags(std::move(flags))
{
    for (const auto* group : m_groups.records())
        m_groupKeys.insert((*group)["name_"].toBytes(), (*group)["KeyLink"].toBytes());
    // The first row of a value or a flag counts, should a group have two.
    for (const auto* text : m_texts.records()) {
        const auto& value = (*text)["value"];
        if (!value.isNull())
            m_values.insert({(*text)["GroupKey"].toBytes(), value.toDouble()},
                            {(*text)["text_"].toString(), colourOf((*text)["color"])});
    }
    for (const auto* flag : m_flags.records()) {
        const QPair<QByteArray, int> at{(*flag)["GroupKey"].toBytes(), (*flag)["flag"].toInt()};
        if (!m_flagEntries.contains(at))
            m_flagEntries.insert(at, {(*flag)["text_"].toString(), colourOf((*flag)["color"])});
    }
}

QString TToolArchView::GetValueText(const QByteArray& group, int kind, const void* value, int& colour) const
{
    colour = -1;
    const auto* bytes = static_cast<const char*>(value);
    double number = 0;
    QString plain;
    // Only the low four bits choose the type, so 0x13 is read as a double. The buffer must hold 1,
    // 4 or 8 bytes for the three kinds.
    switch (kind & 0x0F) {
    case BoolKind:
        number = bytes[0] != 0 ? 1 : 0;
        plain = QString::number(number);
        break;
    case IntKind:
        number = qFromLittleEndian<qint32>(bytes);
        plain = QString::number(qFromLittleEndian<qint32>(bytes));
        break;
    case DoubleKind:
        number = qFromLittleEndian<double>(bytes);
        // The default format keeps six significant digits, so 1234567 shows as "1.23457e+06".
        plain = QString::number(number);
        break;
    default:
        return {};
    }
    const auto entry = m_values.constFind({m_groupKeys.value(group), number});
    // An unknown group yields an empty key above, which could match rows that have no group; the
    // check on the name rules that out.
    if (!m_groupKeys.contains(group) || entry == m_values.constEnd())
        return plain;
    colour = entry->colour;
    return entry->text;
}

int TToolArchView::GetFlagParams(const QByteArray& group, int flag, QString* text) const
{
    auto entry = m_flagEntries.constEnd();
    if (const auto key = m_groupKeys.constFind(group); key != m_groupKeys.constEnd())
        entry = m_flagEntries.constFind({*key, flag});
    // The group's own entry comes first, even if it has no colour; the common one serves only when
    // the group is unknown or lacks this flag.
    if (entry == m_flagEntries.constEnd())
        entry = m_flagEntries.constFind({QByteArray(), flag});
    if (entry == m_flagEntries.constEnd()) {
        if (text)
            text->clear();
        // An entry without a colour also returns -1, so only the text can tell the two apart.
        return -1;
    }
    if (text)
        *text = entry->text;
    return entry->colour;
}
