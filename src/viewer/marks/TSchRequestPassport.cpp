/*
 * Turns the XML text of a repair request into captioned rows for display. The reader walks the
 * text once; each element name is looked up in the table of known elements, whose rule tells how
 * its text is shown: as it is, through a word table, as a date or with the equipment's name. Rows
 * come in the order of the XML, not of the table, and elements outside the table are passed over.
 * The work content is read apart, from the mark's comment.
 */
#include "viewer/marks/TSchRequestPassport.h"

#include "client/CStringParams.h"

#include <QDateTime>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// How an element's raw text becomes the text shown. A new rule needs its own case in value, or the
// text passes through unchanged.
enum class Rule { Unchanged, State, RepairType, Date, Equipment };

// Names are compared as Latin-1 and captions decoded as UTF-8, so a name must stay in Latin
// letters and the source must be saved in UTF-8.
struct TElement {
    const char* name;
    const char* caption;
    Rule rule;
};

// clang-format off
const TElement elements[] = {
    {"SelfNum",     "Свой номер",               Rule::Unchanged},
    {"AlienNum",    "Чужой номер",              Rule::Unchanged},
    {"UserState",   "Состояние заявки",         Rule::State},
    {"WorkState",   "Состояние работ",          Rule::State},
    {"CrDate",      "Дата создания",            Rule::Date},
    {"CatId",       "Категория заявки",         Rule::State},
    {"RepTypeId",   "Вид ремонта",              Rule::RepairType},
    {"DevName",     "Оборудование",             Rule::Equipment},
    {"DevState",    "Состояние оборудования",   Rule::State},
    {"NeedRepDBeg", "Просимое время начало",    Rule::Date},
    {"NeedRepDEnd", "Просимое время конец",     Rule::Date},
    {"PlanDBeg",    "Плановое время начало",    Rule::Date},
    {"PlanDEnd",    "Плановое время конец",     Rule::Date},
    {"PermRepDBeg", "Разрешенное время начало", Rule::Date},
    {"PermRepDEnd", "Разрешенное время конец",  Rule::Date},
    {"FactRepDBeg", "Фактическое время начало", Rule::Date},
    {"FactRepDEnd", "Фактическое время конец",  Rule::Date},
};

// A code of the request system and the words shown for it.
struct TWord {
    const char* text;
    const char* shown;
};

// One table serves the states of request, work and equipment and the category as well, which works
// because their codes do not overlap: "us", "ws" and "ds" prefixes and the numbers 48 to 51. A new
// code must not repeat one that stands here, as the first match wins.
const TWord states[] = {
    {"usNotViewed", "Не рассмотрена"}, {"usAllowed", "Разрешена"},     {"usRefused", "Отказана"},
    {"usDenyed", "Снята"},             {"usViewed", "Рассмотрена"},     {"usDelayed", "Отложена"},
    {"wsNone", "Без состояния"},       {"wsOpened", "Открытая"},        {"wsClosed", "Закрытая"},
    {"48", "Плановая"},                {"49", "Неплановая"},            {"50", "Неотложная"},
    {"51", "Аварийная"},               {"dsNone", "Нет данных о состоянии"},
    {"dsOff", "Отключено"},            {"dsOn", "Подключено"},
};

// The request system's own texts, stray signs included.
const TWord repairTypes[] = {
    {"1", "Капитальный ремонт"},
    {"43", "Текущий ремонт"},
    {"44", "Аварийный ремонт"},
    {"159", "Средний ремонт"},
    {"160", "Консервация"},
    {"822", "Холодный резерв"},
    {"823", "Включение"},
    {"824", "Заявленный режим работы"},
    {"825", "Охранное напряжение<"},
    {"826", "Резерв по напряжению"},
    {"827", "Техобслуживание"},
    {"4649", "Холодный резерв по топливу"},
    {"4651", "Неготовность к участию в регулировании частоты и перетоков активной мощности"},
    {"4653", "Вращающийся резерв по топливу"},
    {"4664", "Техперевооружение"},
    {"4665", "Вне резерва"},
    {"4666", "Внеочередная проверка"},
    {"4667", ">Послеаварийная проверка"},
    {"4736", "Проверка при новом включении (наладка)"},
    {"4737", "проф контроль через год после включения"},
    {"4738", "Профилактический контроль"},
    {"4739", "Проф. восстановление"},
    {"4740", "Тестовый контроль"},
    {"4742", "Технический осмотр"},
    {"4743", "Устранение неисправности"},
    {"7416", "Изменение оперативного состояния"},
    {"10000", "Включение в работу"},
    {"10001", "Резерв"},
    {"10002", "Калибровка"},
    {"10003", "Проверка рабочим током и напряжением"},
    {"10004", "Профилактический контроль"},
    {"10005", "Опробование"},
    {"10006", "Профилактика"},
    {"10007", "Неотложный ремонт"},
    {"10008", "Первый профилактический контроль"},
    {"10009", "Профилактическое восстановление"},
    {"10010", "Испытания"},
    {"10011", "Демонтаж"},
    {"10012", "Реконструкция"},
    {"10013", "Вынужденный простой"},
    {"10014", "Безопасное выполнение работ"},
    {"10015", "Обновление программного обеспечения"},
    {"10016", "Вывод из эксплуатации"},
    {"10017", "Опробование 1"},
    {"10018", "Неотложный ремонт 1"},
    {"10019", "Снижение мощности"},
    {"10020", "Ограничение установленной мощности"},
    {"10021", "Правка гололеда"},
    {"10022", "Технический контроль"},
};
// clang-format on

template <std::size_t N>
QString word(const TWord (&table)[N], const QString& text)
{
    for (const TWord& w : table)
        if (text == QLatin1String(w.text))
            return QString::fromUtf8(w.shown);
    // A code the table does not hold is shown as it came, so a new one stays visible to the
    // operator.
    return text;
}

const TElement* element(QStringView name)
{
    // The comparison is exact, case included: "SelfNum" is found and "selfnum" is not.
    for (const TElement& e : elements)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

QString value(Rule rule, const QString& text, const QString& equipmentName)
{
    switch (rule) {
    case Rule::State:
        return word(states, text);
    case Rule::RepairType:
        return word(repairTypes, text);
    case Rule::Date:
        return TSchRequestPassport::date(text);
    case Rule::Equipment:
        // The name is added in brackets only when it tells more than the text: "T-1" with the name
        // "Transformer 1" gives "T-1 (Transformer 1)", while an empty or equal name leaves "T-1".
        return !equipmentName.isEmpty() && equipmentName != text
                   ? QStringLiteral("%1 (%2)").arg(text, equipmentName)
                   : text;
    case Rule::Unchanged:
        break;
    }
    return text;
}

} // namespace

QString TSchRequestPassport::date(const QString& text)
{
    // The text is a count of days from 30 December 1899, its fraction the time of day. So
    // "45000.5" is 45000 days and 43200 seconds, shown as "2023.03.15 12:00:00".
    bool isNumber = false;
    const double days = text.toDouble(&isNumber);
    // Such a count reaches from the year 100 to the year 9999; one beyond is no date either.
    constexpr double firstDay = -657434;
    constexpr double lastDay = 2958466;
    if (!isNumber || days == 0 || !(days >= firstDay && days < lastDay))
        return QStringLiteral(" - ");
    const double whole = std::trunc(days);
    const QDateTime epoch = QDateTime::fromString(QStringLiteral("1899-12-30T00:00:00"), Qt::ISODate);
    // Adding a half before floor rounds to the nearest second, since a fraction of a day is seldom
    // exact in binary. A fraction that rounds up to 86400 seconds carries into the next day
    // through addSecs.
    const auto seconds = qint64(std::floor((days - whole) * 3600 * 24 + 0.5));
    return epoch.addDays(qint64(whole)).addSecs(seconds).toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
}

TSchRequestPassport::Row TSchRequestPassport::workContent(const QString& comment)
{
    // The comment is a parameter list parted by semicolons, unlike the comma lists of the mark
    // types. The row is not among those that read gives, so a caller that wants it must add it.
    const CStringParams params(comment, u';');
    return {QStringLiteral("Содержание работ"), params.getValue(QStringLiteral("NotesWorkContent"))};
}

TSchRequestPassport TSchRequestPassport::read(const QString& request, const QString& equipmentName)
{
    TSchRequestPassport passport;
    QXmlStreamReader xml(request);
    // The name of the element whose text is awaited; empty once that text has been taken.
    QString open;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // Copied into a string of its own, because the reader's view of the name does not
            // outlive the next readNext.
            open = xml.name().toString();
            break;
        case QXmlStreamReader::Characters:
            // Only the first text after a start tag is the element's value.
            if (!open.isEmpty()) {
                // Indentation after a container's start tag is also text and is taken as the
                // container's value, but a container is not in the table and gives no row.
                if (const TElement* e = element(open))
                    passport.rows.push_back({QString::fromUtf8(e->caption),
                                             value(e->rule, xml.text().toString(), equipmentName)});
                // Cleared for unknown elements as well, so text that follows a closed child is not
                // credited to an earlier name.
                open.clear();
            }
            break;
        default:
            break;
        }
    }
    // The reader stops at the first error in the XML. The rows read up to there are kept, and this
    // flag tells the caller that more may have followed.
    passport.complete = !xml.hasError();
    return passport;
}
