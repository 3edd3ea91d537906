/*
 * Checks the two pages a passport fills for a chosen object: its table records on one, the
 * measured value from an XML hint on the other. The first test follows one edit from start to end:
 * show the object, declare a field editable, change its text, collect the change, then switch to
 * another object. The second feeds a measurement's hint and then an object without one. Both read
 * the passport's item models directly, by the names shown to the user and not by column names.
 */
#include "client/VorPassport.h"
#include "client/CLiteModel.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

using F = NURFieldType;

/// 29 December 2026, 10:15:30 UTC.
constexpr double installed = 1798539330;

/// A lite model of a breaker: its object record and its equipment record.
std::unique_ptr<CLiteModel> breakerModel()
{
    auto model = std::make_unique<CLiteModel>();
    CNUArray objects{{"KeyLink", F::Char, 32}, {"ClassName", F::Memo}, {"name_", F::Memo}};
    objects.append({NURVar("q1"), NURVar("Breaker"), NURVar(QStringLiteral("В-110"))});
    objects.append({NURVar("q2"), NURVar("Breaker"), NURVar(QStringLiteral("В-10"))});
    CNUArray equipment{{"KeyLink", F::Char, 32},
                       {"reserved1", F::Memo},
                       {"normalyInService", F::Bool},
                       {"timeCreate", F::Double},
                       {"timeDestruct", F::Double}};
    // Only q1 has an equipment record, so q1 fills two tables on the page. Its zero timeDestruct
    // is there to be shown as an empty text.
    equipment.append({NURVar("q1"), NURVar(), true, installed, 0.0});
    model->AddTable("IdentifiedObject", std::move(objects));
    model->AddTable("Equipment", std::move(equipment));
    return model;
}

// Tables are the top rows of the page; their fields are child rows with the shown name in column 0
// and the value in column 1. The answer is null when the table or the field is not on the page,
// and a caller that expects the line uses the pointer unchecked. The page keeps ownership of the
// item.
QStandardItem* valueOf(QStandardItemModel* page, const QString& table, const QString& field)
{
    for (int t = 0; t < page->rowCount(); ++t)
        if (page->item(t)->text() == table)
            for (int f = 0; f < page->item(t)->rowCount(); ++f)
                if (page->item(t)->child(f, 0)->text() == field)
                    return page->item(t)->child(f, 1);
    return nullptr;
}

TEST(VorPassport, ShowsTheObjectsRecordsUnderTheirTablesAndEditsOnlyTheDeclaredField)
{
    const auto model = breakerModel();
    QTabWidget tabs;
    tabs.addTab(new QTreeView, "Свойства");
    tabs.addTab(new QTreeView, "Паспортные данные");
    VorPassport passport(false);
    passport.BindModelsTabWidg(&tabs, nullptr);
    EXPECT_EQ(tabs.widget(0)->findChild<QTreeView*>(), nullptr) << "the views are the pages themselves";
    EXPECT_EQ(static_cast<QTreeView*>(tabs.widget(0))->model(), passport.properties());

    passport.SetObject("q1", model.get(), nullptr, nullptr, nullptr, false, false);
    // This pointer is taken once and used again after the second SetObject, so the passport must
    // refill the same model and not replace it.
    QStandardItemModel* page = passport.properties();
    ASSERT_EQ(page->rowCount(), 2);
    EXPECT_EQ(valueOf(page, "Объект", "Наименование")->text(), "В-110");
    EXPECT_EQ(valueOf(page, "Оборудование", "Нормально в работе")->text(), "да");
    EXPECT_EQ(valueOf(page, "Оборудование", "reserved1"), nullptr) << "placeholder columns say nothing";
    // Both sides turn the seconds into local time, so the expected text holds in any time zone.
    EXPECT_EQ(valueOf(page, "Оборудование", "Время установки")->text(),
              QDateTime::fromSecsSinceEpoch(qint64(installed)).toString("dd.MM.yyyy hh:mm:ss"))
        << "a moment reads as a date, not as seconds";
    EXPECT_EQ(valueOf(page, "Оборудование", "Время снятия")->text(), "") << "zero is never";
    EXPECT_FALSE(valueOf(page, "Объект", "Наименование")->isEditable());

    // The spy is set up before the field becomes editable. A QStandardItem reports a change of its
    // flags through the same itemChanged signal as a change of its text, so the passport has to
    // tell the two apart.
    QSignalSpy changed(&passport, &VorPassport::VorPasspChanged);
    passport.SetEditableFields("IdentifiedObject", "name_");
    EXPECT_TRUE(valueOf(page, "Объект", "Наименование")->isEditable());
    EXPECT_FALSE(valueOf(page, "Объект", "Класс")->isEditable());
    EXPECT_TRUE(changed.isEmpty()) << "making a field editable changes no value";
    valueOf(page, "Объект", "Наименование")->setText("В-110 Т1");
    // One edit must give exactly one signal; whatever the passport does in answer to it must not
    // count as a second edit.
    EXPECT_EQ(changed.count(), 1);

    QStringList tables;
    QList<CNUArray*> arrays;
    ASSERT_TRUE(passport.GetNewValues(tables, arrays));
    ASSERT_EQ(tables, QStringList{"IdentifiedObject"});
    // The collected array holds a record for q1 alone, although the model's table also lists q2.
    ASSERT_EQ(arrays[0]->size(), 1);
    const NURData* rec = arrays[0]->at(0);
    EXPECT_EQ(rec->flags, NURFlags::Changed);
    // The key travels with the record, so the receiver can find the row to change. Which other
    // fields to write is told by the mark NURIsUser() reads.
    EXPECT_EQ((*rec)["KeyLink"].toBytes(), "q1");
    EXPECT_EQ((*rec)["name_"].toString(), "В-110 Т1");
    const NURType* type = arrays[0]->type();
    EXPECT_TRUE(NURIsUser(NURFldByName(type, "name_"), rec));
    EXPECT_FALSE(NURIsUser(NURFldByName(type, "ClassName"), rec)) << "only what was changed is written";
    EXPECT_EQ((*model->GetTableByName("IdentifiedObject")->array.at(0))["name_"].toString(), "В-110")
        << "the lite model keeps what the server holds";

    // Another object starts with nothing editable and nothing pending.
    passport.SetObject("q2", model.get(), nullptr, nullptr, nullptr, false, false);
    // The edit of q1 was never stored, and choosing q2 drops it.
    EXPECT_FALSE(passport.GetNewValues(tables, arrays));
    EXPECT_FALSE(valueOf(page, "Объект", "Наименование")->isEditable());
    EXPECT_EQ(valueOf(page, "Объект", "Наименование")->text(), "В-10");
}

TEST(VorPassport, AMeasurementsSecondPageTellsItsValueFromTheHint)
{
    const auto model = breakerModel();
    VorPassport passport(false);
    // The model has no record of m1, so the name, number and value below can only come from this
    // hint. val_text is shown in place of VAL: the line reads "Включено", not "1".
    const QByteArray hint = R"(<ObjectHint><Equipment KeyLink="q1" name_="В-110">
        <Measurement KeyLink="m1" name_="Положение" locId="7">
          <Value VAL="1" val_text="Включено" DT="86400" DTCP="0" FLG="0"/></Measurement>
        </Equipment></ObjectHint>)";
    passport.SetObject("m1", model.get(), nullptr, hint.constData(), nullptr, false, false);
    QStandardItemModel* page = passport.passportData();
    QStringList lines;
    // Rows are joined as "name=value" so that the checks depend neither on their order nor on
    // further rows.
    for (int row = 0; row < page->rowCount(); ++row)
        lines << page->item(row, 0)->text() + "=" + page->item(row, 1)->text();
    EXPECT_TRUE(lines.contains("Наименование=Положение"));
    EXPECT_TRUE(lines.contains("Номер=7"));
    EXPECT_TRUE(lines.contains("Значение=Включено"));
    EXPECT_TRUE(
        lines.contains("Время=" + QDateTime::fromSecsSinceEpoch(86400).toString("dd.MM.yyyy hh:mm:ss.zzz")));

    // The same passport is used again, so the lines of m1 must be cleared when no hint is given.
    passport.SetObject("q1", model.get(), nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(page->rowCount(), 0) << "an object has no measured value";
}

} // namespace
