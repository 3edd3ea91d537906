/*
 * Turns the tables behind the server's equipment menu into what the object menu shows and sends.
 * The menu table becomes a flat list of entries in which a recursive plan places each parent
 * before its children. The parameter text of a calculation entry becomes typed arguments, and a
 * table that a calculation returned becomes headings and row texts. The functions share no state;
 * the plan's bookkeeping lives for one call of serverMenuEntries.
 */
#include "viewer/operator/TSchServerMenu.h"

#include "client/CStringParams.h"
#include "data/ServerText.h"

#include <QDateTime>
#include <QTextCodec>

#include <map>
#include <optional>
#include <set>

namespace {

bool isInt(const NURVar& value)
{
    return !value.isNull() && value.type() == NURFieldType::Int32;
}

bool isTrue(const NURVar& value)
{
    return !value.isNull() && value.type() == NURFieldType::Bool && value.toBool();
}

/// Follows `menuFor` of the object menu: makes the entry of `id` after its parents and tells whether
/// children can hang from it.
class TMenuPlan
{
public:
    explicit TMenuPlan(const CNUArray& table) : m_table(table) {}

    /// True for a submenu, false for a command; none when the entry cannot be made.
    std::optional<bool> make(int id)
    {
        // Stops an entry from being listed twice when a child has already pulled it in. A second
        // record with the same id adds nothing either, since the lookup by id gives the first one.
        // Failures are not remembered and are worked out again.
        if (const auto found = m_made.find(id); found != m_made.end())
            return found->second;
        const NURData* rec = serverMenuRecord(m_table, id);
        if (!rec)
            return std::nullopt;
        const NURVar& parent = (*rec)["parent_id"];
        // A parent that is its own ancestor would be made for ever.
        if (!isInt(parent) || m_making.count(id))
            return std::nullopt;
        // The set holds the chain of entries whose parents are being made. With 3 under 4 and 4
        // under 3, make(3) calls make(4), which calls make(3) again; that call finds 3 in the set
        // and gives up, so neither is made.
        m_making.insert(id);
        const std::optional<bool> holder =
            parent.toInt() == 0 ? std::optional<bool>(true) : make(parent.toInt());
        m_making.erase(id);
        if (!holder || !*holder)
            return std::nullopt;

        TSchServerMenuEntry entry;
        entry.id = id;
        entry.parentId = parent.toInt();
        entry.separatorBefore = isTrue((*rec)["begin_group"]);
        entry.caption = (*rec)["caption"].toString();
        if (entry.caption.isEmpty())
            entry.caption = QStringLiteral(" ");
        const NURVar& action = (*rec)["action"];
        entry.command = isInt(action) && action.toInt() != 0;
        const NURVar& enabled = (*rec)["enabled"];
        // Only a field of type Bool that is null or false disables the entry; a field of another
        // type leaves it enabled.
        entry.enabled = enabled.type() != NURFieldType::Bool || isTrue(enabled);
        // Added after the call for the parent has returned. For records 5 (parent 2) and 2 (parent
        // 0), in that order, the list becomes 2, 5.
        entries.push_back(entry);
        m_made[id] = !entry.command;
        return !entry.command;
    }

    std::vector<TSchServerMenuEntry> entries;

private:
    const CNUArray& m_table;
    // Id of an entry already in the list, with true when it is a submenu and may take children.
    std::map<int, bool> m_made;
    std::set<int> m_making;
};

/// An argument of a menu calculation: the key of its pair names its type.
CVar typedArgument(const QString& kind, const QString& value)
{
    if (kind == QLatin1String("INT"))
        return CVar(value.toInt());
    if (kind == QLatin1String("DBL"))
        return CVar(value.toDouble());
    if (kind == QLatin1String("TXT") || kind == QLatin1String("STR"))
        return CVar(value);
    if (kind == QLatin1String("DAT") || kind == QLatin1String("TIM")) {
        // Times are passed as seconds since the epoch with milliseconds as the fraction:
        // "1970-01-01T00:01:00Z" becomes 60.0. A text without a zone is read as local time.
        const QDateTime time = QDateTime::fromString(value, Qt::ISODate);
        if (time.isValid())
            return CVar(double(time.toMSecsSinceEpoch()) / 1000.0);
    }
    // An unknown type or an unreadable time still yields a value, so the arguments after it keep
    // their positions.
    return CVar();
}

} // namespace

const NURData* serverMenuRecord(const CNUArray& table, int id)
{
    for (const NURData* rec : table.records()) {
        const NURVar& value = (*rec)["id"];
        if (isInt(value) && value.toInt() == id)
            return rec;
    }
    return nullptr;
}

std::vector<TSchServerMenuEntry> serverMenuEntries(const CNUArray& table)
{
    TMenuPlan plan(table);
    for (const NURData* rec : table.records())
        if (const NURVar& id = (*rec)["id"]; isInt(id))
            plan.make(id.toInt());
    // A member is not moved by a plain return, so the move is spelled out to avoid copying the
    // list.
    return std::move(plan.entries);
}

CVar::Array serverMenuArguments(const NURVar& param)
{
    CVar::Array arguments;
    if (param.isNull() || param.toBytes().isEmpty())
        return arguments;
    CStringParams pairs;
    pairs.setParams(param.toString(), u',');
    if (pairs.Count() == 0) {
        arguments.push_back(CVar(param.toBytes()));
        return arguments;
    }
    for (const QString& key : pairs.getKeys())
        arguments.push_back(typedArgument(key.toUpper(), pairs.getValue(key)));
    return arguments;
}

QString serverFieldTitle(const QByteArray& name)
{
    QTextCodec::ConverterState state;
    // The converter state counts the bytes that are not valid UTF-8; a single one sends the whole
    // name through the server's encoding instead.
    const QString title = QTextCodec::codecForName("UTF-8")->toUnicode(name.constData(), name.size(), &state);
    return state.invalidChars == 0 ? title : fromServerText(name);
}

QStringList serverMenuRowTexts(const NURData& rec, int fieldCount)
{
    QStringList texts;
    for (int i = 0; i < fieldCount; ++i) {
        const NURVar& value = rec[i];
        QString text;
        if (!value.isNull()) {
            switch (value.type()) {
            case NURFieldType::Bool:
                text = value.toBool() ? QStringLiteral("Да") : QStringLiteral("Нет");
                break;
            case NURFieldType::Int32:
                text = QString::number(value.toInt());
                break;
            case NURFieldType::Double:
                // Six significant digits, so 1234567 is shown as 1.23457e+06.
                text = QString::number(value.toDouble(), 'g', 6);
                break;
            case NURFieldType::Char:
            case NURFieldType::Memo:
                text = value.toString();
                break;
            default:
                break;
            }
        }
        texts << text;
    }
    return texts;
}
