/*
 * Turns a row of the mark catalogue into the look of a mark, and picks from the catalogue what one
 * equipment object may be given. The flags and caption come from the row's own fields, bar the
 * right to turn, which stands in the params list with the fonts, colours and poster. A default
 * text in the row makes a text mark, its absence an image mark. Offers go through the same
 * describe as placed marks, so both read a type alike.
 */
#include "viewer/marks/TSchMarkType.h"

#include "client/CStringParams.h"
#include "data/CNUArray.h"
#include "viewer/marks/TSchMarks.h"

#include <set>

namespace {

// A null row reads as an empty value. The static keeps the returned reference valid after the
// call.
const NURVar& field(const NURData* row, const char* name)
{
    static const NURVar none;
    return row ? (*row)[name] : none;
}

int number(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

/// A colour written as the decimal value of 0xRRGGBB; what is no number is black.
QColor colour(const QString& text)
{
    // For example 65535 is 0x00FFFF and gives red 0, green 255, blue 255.
    const int value = number(text);
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

} // namespace

QString TSchMarkType::postersFolder(const QString& rootDir)
{
    // The root is joined without a separator, so it must end in one: "C:/app/" gives
    // "C:/app/files/posters/".
    return QStringLiteral("%1%2/%3/").arg(rootDir, QLatin1String("files"), QLatin1String("posters"));
}

QString TSchMarkType::defaultText(const NURData* type)
{
    return TSchMarks::text(type, "text_");
}

void TSchMarkType::describe(const NURData* type, Mark_struct& mark)
{
    CStringParams params;
    if (const QString list = TSchMarks::text(type, "params"); !list.isEmpty())
        params.setParams(list, u',');

    // The flags start from zero, so a record filled before keeps none of its old ones.
    mark.flags = 0;
    if (field(type, "hide").toBool())
        mark.flags |= Mark_struct::Hidden;
    if (field(type, "noMove").toBool())
        mark.flags |= Mark_struct::NoMove;
    if (field(type, "offTU").toBool())
        mark.flags |= Mark_struct::OffTU;
    if (const QString rotate = params.getValue(QStringLiteral("CanRotate"));
        rotate == u"True" || rotate == u"1")
        mark.flags |= Mark_struct::CanRotate;
    mark.caption = TSchMarks::text(type, "caption");

    if (!defaultText(type).isEmpty()) {
        mark.kind = Mark_struct::textKind();
        mark.backColor = colour(params.getValue(QStringLiteral("BackColor"), QStringLiteral("0")));
        mark.fontColor = colour(params.getValue(QStringLiteral("FontColor"), QStringLiteral("0")));
        mark.fontFamily = params.getValue(QStringLiteral("FontName"), QStringLiteral("Tahoma"));
        mark.fontSize = number(params.getValue(QStringLiteral("FontSize"), QStringLiteral("20")));
        QString style = params.getValue(QLatin1String(fontStyleKey));
        // "[fsBold]" has eight characters; the six from position 1 remain, "fsBold". A style
        // without an opening bracket is taken as it stands.
        if (style.startsWith(u'['))
            style = style.mid(1, style.size() - 2);
        mark.fontStyle = style;
        // A text mark leaves before the image part, so its imageFile and scaleStep stay as the
        // caller had them.
        return;
    }
    mark.kind = Mark_struct::imageKind();
    mark.imageFile = params.getValue(QStringLiteral("FileName"), QStringLiteral("20"));
    mark.scaleStep = number(params.getValue(QStringLiteral("Scale"), QStringLiteral("0")));
}

TSchMarkOffer TSchMarkOffer::of(const CNUArray& types, const CNUArray& classTypes, const CNUArray& groups,
                                const QString& className, int rtid)
{
    TSchMarkOffer offer;
    std::set<QByteArray> added;
    const NURVar cls(className.toUtf8());
    for (const NURData* type : types.records()) {
        const NURVar& typeKey = (*type)[0];
        const NURVar pair[] = {cls, typeKey};
        if (!NUARecSeekV(classTypes.handle, 1, pair))
            continue;
        const NURVar& groupKey = field(type, "MarkGroupKey");
        // A group is listed when its first allowed type comes up, and once only. A type whose
        // group has no row is skipped whole, so each mark offered has its group in the list.
        if (!added.count(groupKey.toBytes())) {
            const NURData* group = groups.find(0, groupKey);
            if (!group)
                continue;
            offer.groups.push_back({TSchMarks::key(groupKey), TSchMarks::text(group, "caption")});
            added.insert(groupKey.toBytes());
        }
        Mark_struct mark;
        mark.markType = TSchMarks::key(typeKey);
        mark.groupKey = TSchMarks::key(groupKey);
        mark.rtid = rtid;
        TSchMarkType::describe(type, mark);
        mark.text = TSchMarkType::defaultText(type);
        offer.marks.push_back(std::move(mark));
    }
    return offer;
}
