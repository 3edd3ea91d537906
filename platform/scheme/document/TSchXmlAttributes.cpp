/*
 * Turns the attribute texts of one element into checked values: a reader finds the text by name,
 * parses it and reports what does not fit. Numbers are first tried as plain digits and go to Qt's
 * own parser in any other form. The error string belongs to the caller and is only referred to, so
 * an object built on a string that already holds an error starts out failed. The number, flag,
 * colour and list readers look at that string first and give their fallback or an empty result
 * once it is filled.
 */
#include "scheme/document/TSchXmlAttributes.h"

#include <cmath>

namespace {

/// A number written as plain digits with at most one point, as nearly all coordinates are, read without
/// the general parser; false for anything else, which that parser reads. Up to fifteen digits are exact
/// in a double, and so is their power of ten: the one division rounds as the general parser does.
bool plainNumber(QStringView text, double& number)
{
    // Indexed by the count of digits after the point. That is 1 to 14, since a point needs a digit
    // on both sides and fifteen digits are the most accepted.
    static constexpr double powersOfTen[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringView digits = negative ? text.mid(1) : text;
    qint64 value = 0;
    int count = 0;
    int point = -1;
    for (const QChar c : digits) {
        if (c == QLatin1Char('.') && point < 0) {
            // Remembers how many digits stand before the point. A second point falls through to
            // the digit test below and refuses the text.
            point = count;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9') || ++count > 15)
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    // "12." and ".5" are left to the general parser, which takes them too.
    if (count == 0 || point == 0 || point == count)
        return false;
    // "12.50" leaves value 1250, count 4 and point 2, so 1250 is divided by 100 and gives 12.5.
    const double magnitude = point < 0 ? double(value) : double(value) / powersOfTen[count - point];
    number = negative ? -magnitude : magnitude;
    return true;
}

/// A whole number written as plain digits, as ids and node numbers are, read without the general
/// parser; false for anything else, which that parser reads.
bool plainInteger(QStringView text, qlonglong& number)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringView digits = negative ? text.mid(1) : text;
    // Eighteen digits stay below 10^18, which fits a 64-bit integer, so the loop needs no overflow
    // test. Longer texts go to the general parser, which reports overflow through ok.
    if (digits.isEmpty() || digits.size() > 18)
        return false;
    qlonglong value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    number = negative ? -value : value;
    return true;
}

/// What `QStringView::toLongLong` reads, only quicker for plain digits.
qlonglong toInteger(QStringView text, bool* ok)
{
    qlonglong number = 0;
    if (plainInteger(text, number)) {
        *ok = true;
        return number;
    }
    return text.toLongLong(ok);
}

/// What `QStringView::toDouble` reads, only quicker for plain numbers.
double toNumber(QStringView text, bool* ok)
{
    double number = 0;
    if (plainNumber(text, number)) {
        *ok = true;
        return number;
    }
    return text.toDouble(ok);
}

/// Hands each part of `text` between two `separator`s, or its ends, to `take` until it refuses one; the
/// empty ones too unless `skipEmpty`. What `QStringView::split` makes, without making a list of it.
template <class TTake>
void eachPart(QStringView text, QChar separator, bool skipEmpty, const TTake& take)
{
    for (qsizetype at = 0;;) {
        qsizetype end = text.indexOf(separator, at);
        // The last part has no separator after it and runs to the end of the text. After a closing
        // separator that part is empty: "1," gives "1" and then "".
        if (end < 0)
            end = text.size();
        if ((end > at || !skipEmpty) && !take(text.mid(at, end - at)))
            return;
        if (end == text.size())
            return;
        at = end + 1;
    }
}

} // namespace

TSchXmlAttributes::TSchXmlAttributes(const QXmlStreamReader& reader, QString& error)
    : m_attributes(reader.attributes()), m_line(reader.lineNumber()), m_error(error)
{
    // The views in m_found point into the strings held by m_attributes, so that member must stay
    // alive and unchanged as long as they are read.
    for (const QXmlStreamAttribute& attribute : std::as_const(m_attributes))
        m_found.append({attribute.qualifiedName(), attribute.value()});
}

TSchXmlAttributes::TSchXmlAttributes(const TAttributes& attributes, qint64 line, QString& error)
    : m_found(attributes), m_line(line), m_error(error)
{}

QStringView TSchXmlAttributes::find(QStringView name) const
{
    // A present but empty attribute comes back as an empty view that is not null, because has()
    // takes null data to mean absent.
    for (const TLeanXml::TAttribute& attribute : m_found)
        if (attribute.name.size() == name.size() && !name.isEmpty() && attribute.name.front() == name.front()
            && attribute.name == name)
            return attribute.value.isNull() ? QStringView(u"", 0) : attribute.value;
    return {};
}

QString TSchXmlAttributes::onLine(qint64 line, const QString& what)
{
    // Both values go in through one arg call, so a percent sign inside the message, which may
    // quote the file, is not taken for a placeholder.
    return QStringLiteral("строка %1: %2").arg(QString::number(line), what);
}

void TSchXmlAttributes::fail(const QString& what) const
{
    // Later errors are dropped, so the message names the first bad value and its line. The method
    // can be const because it writes through a reference.
    if (m_error.isEmpty())
        m_error = onLine(m_line, what);
}

QString TSchXmlAttributes::text(const QString& name, int maxLength) const
{
    const QStringView value = find(name);
    // A text over the limit is refused, not cut short. A missing attribute gives an empty string
    // and no error.
    if (value.size() > maxLength) {
        fail(QStringLiteral("атрибут %1 длиннее %2 знаков").arg(name).arg(maxLength));
        return {};
    }
    return value.toString();
}

int TSchXmlAttributes::integer(const QString& name, int fallback, int min, int max) const
{
    const QStringView value = find(name);
    // Absent and empty attributes both mean the fallback and are no error; has() tells the two
    // apart.
    if (value.isEmpty() || failed())
        return fallback;
    bool ok = false;
    const qlonglong number = toInteger(value, &ok);
    // The range is tested in 64 bits before the cast to int, so "3000000000" is refused here and
    // does not wrap.
    if (!ok || number < min || number > max) {
        fail(QStringLiteral("%1=\"%2\": ожидается целое от %3 до %4").arg(name).arg(value).arg(min).arg(max));
        return fallback;
    }
    return int(number);
}

double TSchXmlAttributes::number(const QString& name, double fallback, double min, double max) const
{
    const QStringView value = find(name);
    if (value.isEmpty() || failed())
        return fallback;
    bool ok = false;
    const double number = toNumber(value, &ok);
    // The finiteness test is needed besides the range: NaN compares false with both bounds and
    // would pass them.
    if (!ok || !std::isfinite(number) || number < min || number > max) {
        fail(QStringLiteral("%1=\"%2\": ожидается число от %3 до %4").arg(name).arg(value).arg(min).arg(max));
        return fallback;
    }
    return number;
}

bool TSchXmlAttributes::flag(const QString& name, bool fallback) const
{
    const QString value = find(name).toString().toLower();
    if (value.isEmpty() || failed())
        return fallback;
    if (value == QLatin1String("1") || value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("0") || value == QLatin1String("false"))
        return false;
    fail(QStringLiteral("%1=\"%2\": ожидается true или false").arg(name).arg(value));
    return fallback;
}

QColor TSchXmlAttributes::colour(const QString& name) const
{
    const QString value = find(name).toString();
    // No colour is reported as an invalid QColor without an error, so the caller can tell by
    // isValid().
    if (value.isEmpty() || failed())
        return {};
    QColor colour(value);
    if (!colour.isValid())
        fail(QStringLiteral("%1=\"%2\": неизвестный цвет").arg(name).arg(value));
    return colour;
}

QVector<QPointF> TSchXmlAttributes::points(const QString& name, int maxCount, double limit) const
{
    const QStringView value = find(name);
    QVector<QPointF> points;
    if (value.isEmpty() || failed())
        return points;
    // Blanks part the pairs, however many stand together.
    const auto eachPair = [value](const auto& take) { eachPart(value, QLatin1Char(' '), true, take); };
    int count = 0;
    // The first pass only counts and never refuses a part, so the limit is checked before any
    // memory is reserved for the points.
    eachPair([&count](QStringView) { return ++count > 0; });
    if (count > maxCount) {
        fail(QStringLiteral("%1: больше %2 точек").arg(name).arg(maxCount));
        return {};
    }
    points.reserve(count);
    eachPair([&](QStringView pair) {
        const int comma = int(pair.indexOf(QLatin1Char(',')));
        bool okX = false;
        bool okY = false;
        const double x = comma < 0 ? 0 : toNumber(pair.left(comma), &okX);
        // Without a comma both flags stay false and the pair is refused. In "1,2,3" the part after
        // the first comma is "2,3", which is no number, so that is refused too.
        const double y = comma < 0 ? 0 : toNumber(pair.mid(comma + 1), &okY);
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y) || std::abs(x) > limit
            || std::abs(y) > limit) {
            fail(
                QStringLiteral("%1: точка \"%2\" не вида x,y в пределах ±%3").arg(name).arg(pair).arg(limit));
            return false;
        }
        points.append({x, y});
        return true;
    });
    // Points read before a bad pair are thrown away: the caller gets the whole list or none of it.
    return failed() ? QVector<QPointF>() : points;
}

QVector<int> TSchXmlAttributes::integers(const QString& name, int maxCount, int min, int max) const
{
    const QStringView value = find(name);
    QVector<int> numbers;
    if (value.isEmpty() || failed())
        return numbers;
    int count = 0;
    // Empty parts are kept here, unlike in points(): "1,,3" counts as three, and its middle part
    // is then refused as no integer. Blanks around a number are trimmed, so "1, 2" is read.
    eachPart(value, QLatin1Char(','), false, [&count](QStringView) { return ++count > 0; });
    if (count > maxCount) {
        fail(QStringLiteral("%1: больше %2 чисел").arg(name).arg(maxCount));
        return {};
    }
    numbers.reserve(count);
    eachPart(value, QLatin1Char(','), false, [&](QStringView item) {
        bool ok = false;
        const qlonglong number = toInteger(item.trimmed(), &ok);
        if (!ok || number < min || number > max) {
            fail(QStringLiteral("%1: \"%2\" не целое от %3 до %4").arg(name).arg(item).arg(min).arg(max));
            return false;
        }
        numbers.append(int(number));
        return true;
    });
    return failed() ? QVector<int>() : numbers;
}
