#include "scheme/document/TSchXmlAttributes.h"

#include <cmath>

namespace {

/// A number written as plain digits, as most coordinates are, read without the general parser;
/// false for anything else, which that parser reads. Fifteen digits stay exact in a double.
bool wholeNumber(QStringView text, double& number)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringView digits = negative ? text.mid(1) : text;
    if (digits.isEmpty() || digits.size() > 15)
        return false;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    number = negative ? -double(value) : double(value);
    return true;
}

} // namespace

TSchXmlAttributes::TSchXmlAttributes(const QXmlStreamReader& reader, QString& error)
    : m_attributes(reader.attributes()), m_line(reader.lineNumber()), m_error(error)
{
    for (const QXmlStreamAttribute& attribute : std::as_const(m_attributes))
        m_found.append({attribute.qualifiedName(), attribute.value()});
}

QStringView TSchXmlAttributes::find(QStringView name) const
{
    for (const TAttribute& attribute : m_found)
        if (attribute.name.size() == name.size() && !name.isEmpty() && attribute.name.front() == name.front()
            && attribute.name == name)
            return attribute.value.isNull() ? QStringView(u"", 0) : attribute.value;
    return {};
}

QString TSchXmlAttributes::onLine(qint64 line, const QString& what)
{
    return QStringLiteral("строка %1: %2").arg(QString::number(line), what);
}

void TSchXmlAttributes::fail(const QString& what) const
{
    if (m_error.isEmpty())
        m_error = onLine(m_line, what);
}

QString TSchXmlAttributes::text(const QString& name, int maxLength) const
{
    const QStringView value = find(name);
    if (value.size() > maxLength) {
        fail(QStringLiteral("атрибут %1 длиннее %2 знаков").arg(name).arg(maxLength));
        return {};
    }
    return value.toString();
}

int TSchXmlAttributes::integer(const QString& name, int fallback, int min, int max) const
{
    const QStringView value = find(name);
    if (value.isEmpty() || failed())
        return fallback;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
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
    double number = 0;
    bool ok = wholeNumber(value, number);
    if (!ok)
        number = value.toDouble(&ok);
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
    const auto pairs = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (pairs.size() > maxCount) {
        fail(QStringLiteral("%1: больше %2 точек").arg(name).arg(maxCount));
        return {};
    }
    points.reserve(pairs.size());
    for (const QStringView pair : pairs) {
        const int comma = pair.indexOf(QLatin1Char(','));
        bool okX = false;
        bool okY = false;
        const double x = comma < 0 ? 0 : pair.left(comma).toDouble(&okX);
        const double y = comma < 0 ? 0 : pair.mid(comma + 1).toDouble(&okY);
        if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y) || std::abs(x) > limit
            || std::abs(y) > limit) {
            fail(
                QStringLiteral("%1: точка \"%2\" не вида x,y в пределах ±%3").arg(name).arg(pair).arg(limit));
            return {};
        }
        points.append({x, y});
    }
    return points;
}

QVector<int> TSchXmlAttributes::integers(const QString& name, int maxCount, int min, int max) const
{
    const QStringView value = find(name);
    QVector<int> numbers;
    if (value.isEmpty() || failed())
        return numbers;
    const auto items = value.split(QLatin1Char(','));
    if (items.size() > maxCount) {
        fail(QStringLiteral("%1: больше %2 чисел").arg(name).arg(maxCount));
        return {};
    }
    for (const QStringView item : items) {
        bool ok = false;
        const qlonglong number = item.trimmed().toLongLong(&ok);
        if (!ok || number < min || number > max) {
            fail(QStringLiteral("%1: \"%2\" не целое от %3 до %4").arg(name).arg(item).arg(min).arg(max));
            return {};
        }
        numbers.append(int(number));
    }
    return numbers;
}
