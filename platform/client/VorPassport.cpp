#include "client/VorPassport.h"

#include "client/CLiteModel.h"
#include "data/ServerText.h"

#include <QDateTime>
#include <QDomDocument>
#include <QTabWidget>
#include <QTreeView>

#include <algorithm>

namespace {

enum Role { TableRole = Qt::UserRole + 1, FieldRole };

/// What the dispatcher reads for the names of tables and fields; others show as the server names them.
const std::pair<const char*, const char*> labels[] = {
    {"IdentifiedObject", "Объект"},
    {"Measurement", "Измерение"},
    {"Discrete", "Дискретный сигнал"},
    {"Analog", "Аналоговое измерение"},
    {"Accumulator", "Счётчик"},
    {"Equipment", "Оборудование"},
    {"Asset", "Имущество"},
    {"TemporaryElementsLog", "Временный элемент"},
    {"Users", "Пользователь"},
    {"KeyLink", "Ключ"},
    {"ClassName", "Класс"},
    {"description", "Описание"},
    {"localName", "Местное имя"},
    {"name_", "Наименование"},
    {"locId", "Номер"},
    {"PowerSystemResourceKey", "Оборудование (ключ)"},
    {"measType", "Вид измерения"},
    {"signalKind", "Вид сигнала"},
    {"measClass", "Класс измерения"},
    {"inService", "В работе"},
    {"controllable", "Управляемое"},
    {"duplicable", "Дублируемое"},
    {"textGroup", "Группа текстов"},
    {"category_lat", "Категория"},
    {"type_loc", "Тип"},
    {"telemechanics", "Телемеханика"},
    {"normalValue", "Нормальное значение"},
    {"normalSet", "Нормальное значение задано"},
    {"limitsOn1", "Предупредительные пределы"},
    {"limitsOn2", "Аварийные пределы"},
    {"limit1a", "Нижний предупредительный"},
    {"limit1b", "Верхний предупредительный"},
    {"limit2a", "Нижний аварийный"},
    {"limit2b", "Верхний аварийный"},
    {"normalyInService", "Нормально в работе"},
    {"BaseVoltageKey", "Класс напряжения (ключ)"},
    {"AssetKey", "Имущество (ключ)"},
    {"length_", "Длина, км"},
    {"isSource", "Источник питания"},
    {"EquipmentContainerKey", "Место установки (ключ)"},
    {"unitSymbol", "Единица измерения"},
    {"serialNumber", "Заводской номер"},
    {"inventoryNumber", "Инвентарный номер"},
    {"OrgAssetOwnerKey", "Владелец (ключ)"},
    {"GroundingImpedance", "Переносное заземление"},
    {"Jumper", "Перемычка"},
    {"PortableGenerator", "Мобильный генератор"},
    {"InsulatingCap", "Колпак изолирующий"},
    {"r", "Активное сопротивление"},
    {"x", "Реактивное сопротивление"},
    {"groundWireCrossSection", "Сечение провода"},
    {"verificationDate", "Дата проверки"},
    {"dateOfNextVerification", "Дата следующей проверки"},
    {"labName", "Лаборатория"},
    {"typeTempElem", "Тип временного элемента"},
    {"EquipmentKey1", "Оборудование 1 (ключ)"},
    {"TerminalKey1", "Вывод 1 (ключ)"},
    {"EquipmentKey2", "Оборудование 2 (ключ)"},
    {"TerminalKey2", "Вывод 2 (ключ)"},
    {"TemporaryElementKey", "Инвентарный элемент (ключ)"},
    {"comment", "Комментарий"},
    {"distance1", "Расстояние 1"},
    {"distance2", "Расстояние 2"},
    {"Creator", "Установил (ключ)"},
    {"timeCreate", "Время установки"},
    {"Destructor", "Снял (ключ)"},
    {"timeDestruct", "Время снятия"},
    {"login_", "Имя входа"},
    {"firstName", "Имя"},
    {"midlName", "Отчество"},
    {"lastName", "Фамилия"},
};

/// The hint's value attributes that the second page shows, in its order.
const std::pair<const char*, const char*> valueAttributes[] = {
    {"DT", "Время"},
    {"DTCP", "Время в источнике"},
    {"FLG", "Флаги"},
};

QString label(const QByteArray& name)
{
    for (const auto& [source, shown] : labels)
        if (name == source)
            return QString::fromUtf8(shown);
    return QString::fromLatin1(name);
}

/// Fields that hold a moment as seconds since 1970; a dispatcher reads them as a date.
constexpr const char* timeFields[] = {"TimeCreate",   "TimeDestroy",      "timeCreate",
                                      "timeDestruct", "verificationDate", "dateOfNextVerification"};

QString timeText(double seconds)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000))
        .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString valueText(const QByteArray& field, const NURVar& value)
{
    if (value.isNull())
        return {};
    // Zero is how the server writes "never" into a time.
    const auto isTime = [&field](const char* name) { return field == name; };
    if (value.type() == NURFieldType::Double
        && std::any_of(std::begin(timeFields), std::end(timeFields), isTime))
        return value.toDouble() > 0 ? timeText(value.toDouble()) : QString();
    switch (value.type()) {
    case NURFieldType::Bool:
        return value.toInt() ? QStringLiteral("да") : QStringLiteral("нет");
    case NURFieldType::Char:
    case NURFieldType::Memo:
        return value.toString();
    case NURFieldType::Double:
        return QString::number(value.toDouble(), 'g', 12);
    case NURFieldType::Binary:
        return QStringLiteral("(%1 байт)").arg(value.toBytes().size());
    default:
        return QString::number(value.toInt());
    }
}

QList<QStandardItem*> row(const QString& name, const QString& value)
{
    auto* first = new QStandardItem(name);
    auto* second = new QStandardItem(value);
    first->setEditable(false);
    second->setEditable(false);
    second->setToolTip(value);
    return {first, second};
}

} // namespace

QString hintValueText(const QDomElement& value)
{
    QString text = value.attribute(QStringLiteral("val_text"));
    if (text.isEmpty())
        text = value.attribute(QStringLiteral("VAL"));
    // The server names no unit with an empty one, which would show as empty brackets.
    if (const QString unit = value.attribute(QStringLiteral("val_symbol")); !unit.isEmpty())
        text += QStringLiteral(" (%1)").arg(unit);
    return text;
}

VorPassport::VorPassport(bool)
{
    m_properties.setHorizontalHeaderLabels({QStringLiteral("Свойство"), QStringLiteral("Значение")});
    m_passport.setHorizontalHeaderLabels({QStringLiteral("Параметр"), QStringLiteral("Значение")});
    connect(&m_properties, &QStandardItemModel::itemChanged, this, &VorPassport::itemChanged);
}

VorPassport::~VorPassport() = default;

void VorPassport::BindModelsTabWidg(QTabWidget* tabs, QObject*)
{
    if (!tabs || tabs->count() < 2)
        return;
    // A page is the tree itself, or holds it.
    const auto treeOf = [](QWidget* page) {
        auto* tree = qobject_cast<QTreeView*>(page);
        return tree ? tree : page->findChild<QTreeView*>();
    };
    m_propertyView = treeOf(tabs->widget(0));
    m_passportView = treeOf(tabs->widget(1));
    for (auto [view, model] : {std::pair{m_propertyView, &m_properties}, {m_passportView, &m_passport}})
        if (view) {
            view->setModel(model);
            view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::SelectedClicked);
        }
}

void VorPassport::SetAddParam(bool, bool, bool) {}

void VorPassport::SetObject(const QString& key, CLiteModel* model, CVorCliSes*, const char* xml, void*, bool,
                            bool)
{
    m_key = key;
    m_model = model;
    m_editable.clear();
    m_changed.clear();
    fillProperties();
    fillPassportData(xml);
}

void VorPassport::SetEditableFields(const QString& table, const QString& field)
{
    m_editable.append({table, field});
    m_filling = true;
    for (int t = 0; t < m_properties.rowCount(); ++t) {
        QStandardItem* group = m_properties.item(t);
        for (int f = 0; f < group->rowCount(); ++f)
            if (QStandardItem* value = group->child(f, 1))
                value->setEditable(
                    isEditable(value->data(TableRole).toString(), value->data(FieldRole).toString()));
    }
    m_filling = false;
}

bool VorPassport::isEditable(const QString& table, const QString& field) const
{
    for (const auto& [t, f] : m_editable)
        if (t.compare(table, Qt::CaseInsensitive) == 0 && f.compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool VorPassport::GetNewValues(QStringList& tables, QList<CNUArray*>& arrays) const
{
    tables.clear();
    arrays.clear();
    for (const auto& [name, array] : m_changed) {
        tables << QString::fromLatin1(name);
        arrays << const_cast<CNUArray*>(&array);
    }
    return !tables.isEmpty();
}

void VorPassport::AcceptChanges()
{
    m_changed.clear();
}

void VorPassport::Clear()
{
    m_key.clear();
    m_model = nullptr;
    m_editable.clear();
    m_changed.clear();
    m_properties.removeRows(0, m_properties.rowCount());
    m_passport.removeRows(0, m_passport.rowCount());
}

void VorPassport::fillProperties()
{
    m_filling = true;
    m_properties.removeRows(0, m_properties.rowCount());
    if (m_model)
        for (const CLiteModel::TRecordRef& ref : m_model->GetRecordsByKey(m_key.toLatin1())) {
            auto* group = new QStandardItem(label(ref.table->name));
            group->setEditable(false);
            QFont bold = group->font();
            bold.setBold(true);
            group->setFont(bold);
            const NURType* type = ref.table->array.type();
            for (const NURField& field : type->fields) {
                // Columns that keep the numbered fields in place say nothing.
                if (field.name.startsWith("reserved"))
                    continue;
                QList<QStandardItem*> cells =
                    row(label(field.name), valueText(field.name, (*ref.record)[field.number]));
                cells[1]->setData(QString::fromLatin1(ref.table->name), TableRole);
                cells[1]->setData(QString::fromLatin1(field.name), FieldRole);
                group->appendRow(cells);
            }
            m_properties.appendRow({group, new QStandardItem});
        }
    if (m_propertyView)
        m_propertyView->expandAll();
    m_filling = false;
}

void VorPassport::fillPassportData(const char* xml)
{
    m_passport.removeRows(0, m_passport.rowCount());
    QDomDocument hint;
    if (!xml || !hint.setContent(QByteArray(xml)))
        return;
    const QDomNodeList measurements = hint.elementsByTagName(QStringLiteral("Measurement"));
    for (int i = 0; i < measurements.size(); ++i) {
        const QDomElement measurement = measurements.item(i).toElement();
        if (measurement.attribute(QStringLiteral("KeyLink")) != m_key)
            continue;
        m_passport.appendRow(row(label("name_"), measurement.attribute(QStringLiteral("name_"))));
        m_passport.appendRow(row(label("locId"), measurement.attribute(QStringLiteral("locId"))));
        const QDomElement value = measurement.firstChildElement(QStringLiteral("Value"));
        m_passport.appendRow(row(QStringLiteral("Значение"), hintValueText(value)));
        for (const auto& [attribute, shown] : valueAttributes) {
            QString text = value.attribute(QString::fromLatin1(attribute));
            if (QByteArray(attribute).startsWith("DT") && text.toDouble() > 0)
                text = QDateTime::fromMSecsSinceEpoch(qint64(text.toDouble() * 1000))
                           .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss.zzz"));
            m_passport.appendRow(row(QString::fromUtf8(shown), text));
        }
        // Each flag the value carries is a child element named after its bit.
        for (QDomElement flag = value.firstChildElement(); !flag.isNull(); flag = flag.nextSiblingElement())
            m_passport.appendRow(
                row(flag.attribute(QStringLiteral("name_")), flag.attribute(QStringLiteral("symbol"))));
        return;
    }
}

void VorPassport::itemChanged(QStandardItem* item)
{
    if (m_filling || !m_model)
        return;
    const QByteArray table = item->data(TableRole).toString().toLatin1();
    const QByteArray field = item->data(FieldRole).toString().toLatin1();
    CModelTable* source = m_model->GetTableByName(table);
    if (!source || !isEditable(QString::fromLatin1(table), QString::fromLatin1(field)))
        return;
    const NURData* original = source->array.find(0, NURVar(m_key.toLatin1()));
    if (!original)
        return;
    // The copy holds the one record of the object shown, marked where the dispatcher changed it.
    CNUArray& changed =
        m_changed.try_emplace(source->name, source->array.copy(NUACopyMode::Structure)).first->second;
    NURData* rec = changed.isEmpty() ? nullptr : NUARecEdit(changed.at(0));
    if (!rec) {
        rec = changed.RecNew();
        for (std::size_t i = 0; i < original->values.size(); ++i)
            NURSetVal(&changed.type()->fields[i], rec, original->values[i]);
    }
    changed.SetValF(rec, field.constData(), NURVar(item->text()));
    NURSetFlags(rec, NURFlags::Changed);
    changed.RecPost(rec);
    emit VorPasspChanged();
}
