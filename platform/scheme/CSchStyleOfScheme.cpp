/*
 * Holds the colours, fonts, widths and selection looks that scheme items paint with, starting from
 * built-in tables and changed by two kinds of XML file. load and loadLibrary each fill a copy of
 * the object and assign it back only once the XML has been read without error, so a damaged file
 * changes nothing. The position of a look in m_looks is its public index, which items keep as a
 * bit, so reading a library replaces looks in place or appends them. setLooks and
 * selectionIndexFor keep m_lookIndex in step with m_looks.
 */
#include "scheme/CSchStyleOfScheme.h"

#include "scheme/document/TSchDocumentFile.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace {

// The colours a control room expects of each voltage, lightened where the usual shade would vanish on
// the dark background.
const CSchStyleOfScheme::VoltageLevel defaultVoltages[] = {
    {1150, QColor(205, 138, 255)}, {750, QColor(80, 110, 255)},  {500, QColor(205, 40, 30)},
    {330, QColor(0, 170, 0)},      {220, QColor(200, 200, 0)},   {110, QColor(0, 180, 200)},
    {35, QColor(180, 130, 60)},    {20, QColor(200, 100, 200)},  {10, QColor(150, 60, 190)},
    {6, QColor(200, 150, 100)},    {0.4, QColor(190, 190, 190)},
};

// One row of the built-in look table, as plain text that reset turns into colours. A row's
// position becomes the index of its look, so a row put in the middle shifts the index of every
// later one.
struct LookRow {
    const char* name;
    const char* frame;
    Qt::PenStyle dash;
    double width;
    const char* halo;
    const char* badge;
    const char* badgeColor;
    const char* hatch;
    const char* ground;
    bool blink;
};

// Quality problems are magenta, limits yellow and red, manual input orange, telemechanics blue; the
// letters of a badge tell the variants of one family apart.
const LookRow defaultLooks[] = {
    {"ЗИРОН_НЕДОСТОВЕРНОСТЬ", "#ff00ff", Qt::DashLine, 1.5, "", "?", "#ff00ff", "", "", false},
    {"ЗИРОН_НЕДОСТОВЕРНОСТЬ_ТЕЛЕМЕХАНИКА", "#ff00ff", Qt::DotLine, 1.5, "", "?Т", "#ff00ff", "", "", false},
    {"ЗИРОН_НЕДОСТОВЕРНОСТЬ_КА", "#ff00ff", Qt::DashLine, 1.5, "", "?К", "#ff00ff", "", "", false},
    {"ЗИРОН_НЕДОСТОВЕРНОСТЬ_РЗД", "#ff00ff", Qt::DashDotDotLine, 1.5, "", "?Р", "#ff00ff", "", "", false},
    {"ЗИРОН_РУЧНОЙ_ВВОД", "", Qt::SolidLine, 1.5, "", "Р", "#ff9900", "", "", false},
    {"ЗИРОН_РУЧНОЙ_ВВОД_КА", "", Qt::SolidLine, 1.5, "", "РК", "#ff9900", "", "", false},
    {"ЗИРОН_РУЧНОЙ_ВВОД_ДОПОЛНИТЕЛЬНО", "", Qt::SolidLine, 1.5, "", "РД", "#ff9900", "", "", false},
    {"ЗИРОН_СТАРЫЕ_ДАННЫЕ", "#a0a0a0", Qt::DotLine, 1.5, "", "С", "#a0a0a0", "", "", false},
    {"ЗИРОН_АВАРИЙНЫЙ_ПРЕДЕЛ", "#ff2020", Qt::SolidLine, 2.5, "", "!!", "#ff2020", "", "", false},
    {"ЗИРОН_ПРЕДУПРЕДИТЕЛЬНЫЙ_ПРЕДЕЛ", "#ffe000", Qt::DashLine, 2, "", "!", "#ffe000", "", "", false},
    {"Заземлен", "", Qt::SolidLine, 1.5, "", "", "", "", "#40e040", false},
    {"ЗИРОН_НОРМАЛЬНОЕ_СОСТОЯНИЕ", "#00e0e0", Qt::DashDotLine, 1.5, "", "Н", "#00e0e0", "", "", false},
    {"Обесточен", "", Qt::SolidLine, 1.5, "", "", "", "#c0c0c0", "", false},
    {"ЗИРОН_НЕОПРЕДЕЛЕННОСТЬ", "#ff8000", Qt::DashDotDotLine, 2, "", "?!", "#ff8000", "", "", false},
    {"ЗИРОН_ТРЕВОГА", "#ff0000", Qt::SolidLine, 3.5, "", "", "", "", "", true},
    {"ЗИРОН_ТЕЛЕМЕХАНИКА", "", Qt::SolidLine, 1.5, "", "ТМ", "#3399ff", "", "", false},
    {"ЗИРОН_ТЕЛЕМЕХАНИКА_ВЫКАТНОЙ", "", Qt::SolidLine, 1.5, "", "ТТ", "#3399ff", "", "", false},
    {"ЗИРОН_ТЕЛЕМЕХАНИКА_ВЫКЛЮЧАТЕЛЬ", "", Qt::SolidLine, 1.5, "", "ТВ", "#3399ff", "", "", false},
    {"ЗИРОН_ТЕЛЕЖКА_КОНТРОЛЬНОЕ", "", Qt::SolidLine, 1.5, "", "КП", "#e0e0e0", "", "", false},
    {"ЗИРОН_ТЕЛЕЖКА_РЕМОНТНОЕ", "", Qt::SolidLine, 1.5, "", "РП", "#e0e0e0", "", "", false},
    {"ЗИРОН_ТРАССИРОВКА", "", Qt::SolidLine, 1.5, "#9000ffff", "", "", "", "", false},
    {"ЗИРОН_ПОМЕТКА", "", Qt::SolidLine, 1.5, "#80ffff00", "", "", "", "", false},
    {"ЗИРОН_ЗОН", "#00e080", Qt::DashDotLine, 2, "", "З", "#00e080", "", "", false},
    {"ЗИРОН_НЕДОСТОВЕРНОСТЬ_ТЕЛЕМЕХАНИКА_ВЫКАТНОЙ", "#ff00ff", Qt::DotLine, 1.5, "", "?В", "#ff00ff", "", "",
     false},
};

QColor colorOf(const QString& text)
{
    // Empty or unreadable text gives an invalid colour, and a part of a look with an invalid
    // colour is not drawn.
    return text.isEmpty() ? QColor() : QColor(text);
}

const struct {
    const char* name;
    Qt::PenStyle style;
} dashNames[] = {
    {"solid", Qt::SolidLine},
    {"dash", Qt::DashLine},
    {"dot", Qt::DotLine},
    {"dashdot", Qt::DashDotLine},
    {"dashdotdot", Qt::DashDotDotLine},
};

Qt::PenStyle dashOf(QStringView text)
{
    // The match is exact, case included; a missing attribute or an unknown name falls through to a
    // solid line.
    for (const auto& row : dashNames)
        if (text == QLatin1String(row.name))
            return row.style;
    return Qt::SolidLine;
}

/// A selection frame's width: 1.5 when none is given, or one that no scheme could hold.
double frameWidth(QStringView text)
{
    bool ok = false;
    const double width = text.toDouble(&ok);
    // Zero is accepted: "0" gives 0, while "-1" and "abc" give 1.5. A NaN fails the comparisons
    // and gives 1.5 too.
    return ok && width >= 0 && width <= TSchLimits::size ? width : 1.5;
}

QFont fontOf(const QXmlStreamAttributes& attributes, QFont font)
{
    if (attributes.hasAttribute("family"))
        font.setFamily(attributes.value("family").toString());
    // toInt gives 0 for a missing or unreadable size, so the size of the font passed in stays.
    if (const int size = attributes.value("size").toInt(); size > 0)
        font.setPixelSize(size);
    // Once the attribute is present, any value other than "true" switches bold off.
    if (attributes.hasAttribute("bold"))
        font.setBold(attributes.value("bold") == QLatin1String("true"));
    return font;
}

/// The root element of a style file, or false when the file cannot be opened or is of another kind.
bool openRoot(QFile& file, QXmlStreamReader& xml, const char* root)
{
    if (!file.open(QIODevice::ReadOnly))
        return false;
    xml.setDevice(&file);
    // The reader is left on the root element, so the caller can take its attributes and then step
    // through its children. It goes on reading from the file, which must stay open and outlive it.
    return xml.readNextStartElement() && xml.name() == QLatin1String(root);
}

} // namespace

CSchStyleOfScheme::CSchStyleOfScheme()
{
    reset();
}

void CSchStyleOfScheme::reset()
{
    m_voltages = QVector<VoltageLevel>(std::begin(defaultVoltages), std::end(defaultVoltages));
    background = QColor(16, 20, 28);
    foreground = QColor(235, 235, 235);
    textColor = QColor(235, 235, 235);
    textFont = QFont(QStringLiteral("DejaVu Sans"));
    textFont.setPixelSize(12);
    captionFont = textFont;
    captionFont.setPixelSize(10);
    lineWidth = 2;
    busWidth = 5;
    detailScale = 0.35;
    selectionColor = QColor(255, 255, 255);

    QVector<TSchSelectionLook> looks;
    // Brace initialisation goes by position: the values must stay in the order in which
    // TSchSelectionLook declares its fields.
    for (const LookRow& row : defaultLooks)
        looks.append({QString::fromUtf8(row.name), colorOf(row.frame), row.dash, row.width, colorOf(row.halo),
                      QString::fromUtf8(row.badge), colorOf(row.badgeColor), colorOf(row.hatch),
                      colorOf(row.ground), row.blink});
    setLooks(std::move(looks));
}

void CSchStyleOfScheme::setLooks(QVector<TSchSelectionLook> looks)
{
    m_looks = std::move(looks);
    // The index is rebuilt whole, since an entry left from the old table could point at another
    // look or past the end.
    m_lookIndex.clear();
    for (int i = 0; i < m_looks.size(); ++i)
        m_lookIndex.insert(m_looks[i].name, i);
}

int CSchStyleOfScheme::selectionIndexFor(const QString& name)
{
    if (const int index = selectionIndex(name); index >= 0)
        return index;
    // An index has to fit a bit of a 64-bit word, so 63 is the highest. The 24 built-in looks
    // leave room for 40 more names; a known name is found above even when the table is full.
    if (m_looks.size() >= maxSelectionStyles || name.isEmpty())
        return -1;
    TSchSelectionLook look;
    look.name = name;
    look.frame = QColor(220, 220, 220);
    look.dash = Qt::DotLine;
    look.badge = name.left(1);
    look.badgeColor = look.frame;
    // The append can move the table in memory, so a reference obtained from selectionLook must not
    // be kept across this call.
    m_looks.append(look);
    m_lookIndex.insert(name, int(m_looks.size()) - 1);
    return int(m_looks.size()) - 1;
}

QColor CSchStyleOfScheme::voltageColor(double kv) const
{
    if (kv <= 0 || m_voltages.isEmpty())
        return foreground;
    // Levels lie far apart on a log scale, so the nearest in ratio is the one meant. Every item asks at
    // every paint, so the ratio is compared as it is rather than through its logarithm.
    const auto ratio = [kv](double level) { return kv > level ? kv / level : level / kv; };
    // For 160 kV the ratio to 220 is 1.375 and to 110 about 1.455, so 220 wins, although 110 is
    // nearer by difference. A tie keeps the level listed first.
    const VoltageLevel* best = &m_voltages.front();
    double bestRatio = ratio(best->kv);
    for (const VoltageLevel& level : m_voltages)
        if (const double r = ratio(level.kv); r < bestRatio)
            best = &level, bestRatio = r;
    return best->color;
}

bool CSchStyleOfScheme::load(const QString& fileName)
{
    QFile file(fileName);
    QXmlStreamReader xml;
    if (!openRoot(file, xml, "SchemeStyle"))
        return false;
    // The copy starts from the current values, so whatever the file leaves out or gives with an
    // invalid colour stays as it was.
    CSchStyleOfScheme read = *this;
    QVector<VoltageLevel> voltages;
    while (xml.readNextStartElement()) {
        const auto attributes = xml.attributes();
        const QString color = attributes.value("color").toString();
        if (xml.name() == QLatin1String("Background") && QColor(color).isValid())
            read.background = QColor(color);
        else if (xml.name() == QLatin1String("Foreground") && QColor(color).isValid())
            read.foreground = QColor(color);
        else if (xml.name() == QLatin1String("Text")) {
            // Text and Caption each build on their own font: a family given for Text does not
            // reach captionFont.
            read.textFont = fontOf(attributes, read.textFont);
            if (QColor(color).isValid())
                read.textColor = QColor(color);
        } else if (xml.name() == QLatin1String("Caption"))
            read.captionFont = fontOf(attributes, read.captionFont);
        else if (xml.name() == QLatin1String("Voltage")) {
            // An unreadable kv becomes 0 and its entry is dropped; voltageColor divides by these
            // levels, so none may be 0.
            const double kv = attributes.value("kv").toDouble();
            if (kv > 0 && QColor(color).isValid())
                voltages.append({kv, QColor(color)});
        }
        // Without the skip, the next readNextStartElement would meet this element's end tag,
        // return false and end the loop after one entry.
        xml.skipCurrentElement();
    }
    // The loop ends the same way at the root's closing tag and at a parse error; this test tells
    // them apart.
    if (xml.hasError())
        return false;
    // A single valid Voltage entry replaces the whole table; levels are not merged.
    if (!voltages.isEmpty())
        read.m_voltages = voltages;
    *this = read;
    return true;
}

bool CSchStyleOfScheme::loadLibrary(const QString& fileName)
{
    QFile file(fileName);
    QXmlStreamReader xml;
    if (!openRoot(file, xml, "SymbolLibrary"))
        return false;
    CSchStyleOfScheme read = *this;
    const auto root = xml.attributes();
    // A width no scheme could hold is damage, as it would be in a scheme, and the one before stands.
    auto number = [&](const char* name, double fallback) {
        bool ok = false;
        const double value = root.value(name).toDouble(&ok);
        // Unlike a frame width, 0 is refused here: "0", "-2" and "abc" all keep the current value.
        return ok && value > 0 && value <= TSchLimits::size ? value : fallback;
    };
    read.lineWidth = number("lineWidth", lineWidth);
    read.busWidth = number("busWidth", busWidth);
    read.detailScale = number("detailScale", detailScale);
    if (const QColor selection = colorOf(root.value("selection").toString()); selection.isValid())
        read.selectionColor = selection;

    // Looks that the file does not name keep their place and appearance, so the bits items already
    // hold still mean the same styles.
    QVector<TSchSelectionLook> looks = m_looks;
    while (xml.readNextStartElement()) {
        const auto a = xml.attributes();
        const QString name = a.value("name").toString();
        if (xml.name() == QLatin1String("Selection") && !name.isEmpty()) {
            // The look is built afresh: an attribute the file omits takes its default, not the
            // value of the earlier look.
            TSchSelectionLook look{name,
                                   colorOf(a.value("frame").toString()),
                                   dashOf(a.value("dash")),
                                   frameWidth(a.value("width")),
                                   colorOf(a.value("halo").toString()),
                                   a.value("badge").toString(),
                                   colorOf(a.value("badgeColor").toString()),
                                   colorOf(a.value("hatch").toString()),
                                   colorOf(a.value("ground").toString()),
                                   a.value("blink") == QLatin1String("true")};
            // A name that the file gives twice is one style, and the later look holds.
            const auto named = [&name](const TSchSelectionLook& other) { return other.name == name; };
            const auto index = std::find_if(looks.begin(), looks.end(), named) - looks.begin();
            // A name not found gives an index equal to the size. Past 64 looks a new name is
            // dropped without failing the load, while known names are still updated.
            if (index < looks.size())
                looks[index] = look;
            else if (looks.size() < maxSelectionStyles)
                looks.append(look);
        }
        xml.skipCurrentElement();
    }
    if (xml.hasError())
        return false;
    read.setLooks(std::move(looks));
    *this = read;
    return true;
}
