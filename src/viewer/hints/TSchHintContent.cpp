#include "viewer/hints/TSchHintContent.h"

#include "client/CStringParams.h"
#include "viewer/hints/TSchObjectHint.h"

namespace {

using HintCell::bold;
using HintCell::plain;
using HintCell::rich;

struct TRequestField {
    const char* label;
    const char* key;
};

const TRequestField requestFields[] = {
    {"Свой номер", "SelfNumber"},
    {"Чужой номер", "AlienNumber"},
    {"Содержание работ", "NotesWorkContent"},
    {"Просимое время - начало", "NeedRepairDateBegin"},
    {"Просимое время - конец", "NeedRepairDateEnd"},
    {"Аварийная готовность", "RepairReadiness"},
};
constexpr char workContentKey[] = "NotesWorkContent";

} // namespace

TSchHintContent::TSchHintContent(QString title, const TSchBind& bind, ObjectType objectType,
                                 SessionTime sessionTime)
    : title(std::move(title)), m_bind(bind), m_objectType(std::move(objectType)),
      m_sessionTime(std::move(sessionTime))
{}

void TSchHintContent::nameIfUnnamed(const QString& fallback)
{
    if (title.isEmpty())
        title = fallback;
}

QString TSchHintContent::sessionTime(double value, const char* format) const
{
    return m_sessionTime(value).toString(QLatin1String(format));
}

void TSchHintContent::addMark(const TSchHintMark& mark)
{
    TSchHintRow row{plain(QStringLiteral("Пометка")), bold(mark.text)};
    nameIfUnnamed(mark.equipmentName);
    row.children = {
        {plain(QStringLiteral("Оборудование")), bold(mark.equipmentName)},
        {plain(QStringLiteral("Примечание")), bold(mark.comment)},
        {plain(QStringLiteral("Дата и время")), bold(sessionTime(mark.timeCreate, "yyyy.MM.dd hh:mm:ss"))},
        {plain(QStringLiteral("Установил")), bold(mark.creatorName)},
    };
    rows.push_back(std::move(row));
}

void TSchHintContent::addUnboundMark(const QString& caption)
{
    rows.push_back({plain(QStringLiteral("Пометка")), plain(caption)});
}

void TSchHintContent::addRequest(const QString& comment)
{
    CStringParams params;
    params.setParams(comment, u';');
    TSchHintRow row{plain(QStringLiteral("Заявка")), {}};
    for (const TRequestField& field : requestFields) {
        const QString value = params.getValue(QLatin1String(field.key), QString());
        TSchHintRow child{plain(QString::fromUtf8(field.label)), bold(value)};
        if (qstrcmp(field.key, workContentKey) == 0) {
            child.shape = TSchHintRow::Shape::WorkContent;
            workContentLength = int(value.size());
        }
        row.children.push_back(std::move(child));
    }
    rows.push_back(std::move(row));
    openRequest = true;
}

void TSchHintContent::addTempElement(const TSchHintTempElement& element)
{
    nameIfUnnamed(QStringLiteral("Временный элемент"));
    TSchHintRow row{plain(element.typeName), {}};
    if (!element.elementName.isNull())
        row.value = bold(element.elementName);
    row.children = {
        {plain(QStringLiteral("Время")), bold(sessionTime(element.timeCreate, "yyyy-MM-dd hh:mm:ss"))},
        {plain(QStringLiteral("Установил")), bold(element.creatorName)},
        {plain(QStringLiteral("Оборудование")), bold(element.equipmentName)},
    };
    if (!element.secondEquipmentName.isNull())
        row.children.push_back({plain(QString()), bold(element.secondEquipmentName)});
    rows.push_back(std::move(row));
}

void TSchHintContent::addObjectHint(const QByteArray& xml)
{
    TSchObjectHint(*this, m_bind, m_objectType).read(xml);
}
