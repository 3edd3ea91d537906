/*
 * Builds the HTML of a journal event with two calculator calls. The first runs a generated script
 * that looks up the template by event code; the parser then lists the template's places, and those
 * known here get a key from the log row. The second call turns these keys into display texts,
 * which go back into the template. A failed call ends in an empty result instead of an error.
 */
#include "tempequip/TTempEquipEventHtml.h"

#include "client/CVorCliSes.h"
#include "client/HtmlParser.h"
#include "data/CVar.h"
#include "data/Keys.h"
#include "data/Packing.h"

namespace {

/// The places this program fills, and the field of the row each one takes its value from: 0 is the row's
/// own key.
const struct {
    const char* place;
    const char* field;
} placeValues[] = {
    {"equipmentName", "EquipmentKey1"},
    {"equipmentPath", "EquipmentKey1"},
    {"objectName", "EquipmentKey1"},
    {"objectPath", "EquipmentKey1"},
    {"tneId", nullptr},
    {"tneName", nullptr},
};

QByteArray valueFor(const QByteArray& place, const NURData& row)
{
    for (const auto& entry : placeValues)
        if (place == entry.place)
            return entry.field ? row[entry.field].toBytes() : row[0].toBytes();
    return {};
}

/// The calculator's answer as a variant; empty after any failure.
CVar calc(CVorCliSes& session, const QByteArray& text, const CVar* arguments)
{
    TCliReply reply(&session);
    CVar result;
    if (!session.CalcExec(text, arguments, reply.slot()) || !reply.wait() || !reply.get() || reply.code() != 0
        || CVarFromBuff(&result, reply.payload()) != NUOk)
        return {};
    return result;
}

} // namespace

// The script goes from the code to an EventCod record, by its KeyLink to EventExt, and by
// TemplateKey to the html of Templates. An early `exit` comes before `result` is assigned, and
// make() accepts nothing but a non-empty string.
QByteArray TTempEquipEventHtml::templateScript(const QByteArray& name, int code)
{
    static const char* const lines[] = {
        "f%1() ",
        "{",
        "  var t,r,v;",
        "  t=_ModelTableByName(\"EventCod\");",
        "  r=CTblRecSeek(t,1,%2);",
        "  if (type(r[0])!=var_Rec) exit;",
        "  v=CRecFldGet(r[0],\"KeyLink\");",
        "  t=_ModelTableByName(\"EventExt\");",
        "  r=CTblRecSeek(t,1,v);",
        "  if (type(r[0])!=var_Rec) exit;",
        "  v=CRecFldGet(r[0],\"TemplateKey\");",
        "  if (type(v)!=var_Str) exit;",
        "  t=_ModelTableByName(\"Templates\");",
        "  if (type(t)!=var_Tbl) exit;",
        "  r=CTblRecSeek(t,0,v);",
        "  if (type(r[0])!=var_Rec) exit;",
        "  result=CRecFldGet(r[0],\"html\");",
        "}",
    };
    QByteArray script;
    // Only the first line holds %1 and only the fifth holds %2. With name "abc" and code 5 they
    // become `fabc() ` and `r=CTblRecSeek(t,1,5);`.
    for (const char* line : lines)
        script += QByteArray(line).replace("%1", name).replace("%2", QByteArray::number(code)) + '\n';
    return script;
}

QByteArray TTempEquipEventHtml::make(CVorCliSes& session, int code, const CNUArray& rows)
{
    const NURData* row = rows.at(0);
    if (!row)
        return {};
    const CVar found = calc(session, templateScript(GenGuid32(), code), nullptr);
    if (found.type() != CVarType::Str || found.toBytes().isEmpty())
        return {};

    HtmlParser parser;
    parser.setHtml(found.toBytes());
    // `places`, `names` and `values` run in parallel, while `places` keeps the parser's own index.
    // If parameter 1 of 0 to 2 has no value, `places` is {0, 2} and text 1 belongs to parameter 2.
    QList<int> places;
    CVar::Array names;
    CVar::Array values;
    for (int i = 0; i < parser.countParameters(); ++i) {
        const QByteArray name = parser.propertyNameValue(i);
        const QByteArray value = valueFor(name, *row);
        if (value.isEmpty())
            continue;
        places.append(i);
        names.push_back(CVar(name));
        values.push_back(CVar(value));
    }
    if (places.isEmpty())
        return {};
    // One place is sent as a flat [name, value] pair, several as [names, values], two arrays of
    // equal length.
    const CVar arguments = places.size() == 1 ? CVar(CVar::Array{names[0], values[0]})
                                              : CVar(CVar::Array{CVar(names), CVar(values)});
    const CVar texts = calc(session, QByteArrayLiteral("_TemplateParams"), &arguments);
    // The count must match, as text j is put at places[j]; an item that is not a string leaves its
    // place as the template had it.
    if (texts.type() == CVarType::Arr && int(texts.items().size()) == places.size()) {
        for (int j = 0; j < places.size(); ++j)
            if (texts.items()[size_t(j)].type() == CVarType::Str) {
                parser.setDisplayText(places[j], texts.items()[size_t(j)].toBytes());
                parser.setPropertyData(places[j], values[size_t(j)].toBytes());
            }
    } else if (texts.type() == CVarType::Str) {
        parser.setDisplayText(places[0], texts.toBytes());
        parser.setPropertyData(places[0], values[0].toBytes());
    } else {
        return {};
    }
    return parser.readyHtml(true);
}
