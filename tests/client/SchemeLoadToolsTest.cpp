/*
 * Checks the tools that supply object names and the texts and colours of archive values, against a
 * real server. The fixture stores three objects, one of them without a name. The archive test
 * first reads the view of a new site as a reference, then writes its own group, text and flag and
 * reads again, so that both own and default settings can be compared.
 */
#include "TServerFixture.h"

#include "client/CToolArchView.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolObjName.h"
#include "data/ServerText.h"

namespace {

using F = NURFieldType;

/// A module in a session with the real server, on a new site with three named objects.
struct SchemeLoadTools : ServerFixture {
    SchemeLoadTools()
    {
        CNUArray objects{{"KeyLink", F::Char, 32}, {"name_", F::Memo}};
        for (const auto& [key, name] :
             {std::pair{"breaker", "В-110 Т1"}, {"line", "ВЛ 110 Северная"}, {"nameless", nullptr}}) {
            NURData* rec = objects.RecNew();
            objects.SetValF(rec, "KeyLink", NURVar(key));
            // The name field of "nameless" is never set, which lets a test see how a missing name
            // is returned.
            if (name)
                objects.SetValF(rec, "name_", NURVar(QString::fromUtf8(name)));
            // The record is flagged as new after its fields are set and before it is posted to the
            // array.
            NURSetFlags(rec, NURFlags::New);
            objects.RecPost(rec);
        }
        writeRecords(ses(), "IdentifiedObject", objects);
    }
};

} // namespace

TEST_F(SchemeLoadTools, NamesComeForTheKeysFoundInRequestOrder)
{
    CVorToolObjName tool(module.get());
    tool.setObjectName("GetObjNames");
    // Six keys give four names: "unknown" and "a,b" match nothing and are left out, the repeated
    // "breaker" is answered twice, and "nameless" comes with an empty name.
    tool.keys = {"line", "unknown", "breaker", "breaker", "nameless", "a,b"};
    ASSERT_TRUE(tool.Perform(false));
    // A run in the caller's thread sends the module no report.
    EXPECT_TRUE(module->finishedBy.isEmpty());

    const std::pair<const char*, const char*> expected[] = {
        {"line", "ВЛ 110 Северная"}, {"breaker", "В-110 Т1"}, {"breaker", "В-110 Т1"}, {"nameless", ""}};
    ASSERT_EQ(tool.names.size(), std::size(expected));
    for (size_t i = 0; i < tool.names.size(); ++i) {
        EXPECT_EQ(tool.names[i].key, expected[i].first);
        EXPECT_EQ(tool.names[i].name, QString::fromUtf8(expected[i].second));
    }

    CVorToolObjName none(module.get());
    // With no keys the tool succeeds and returns an empty list.
    ASSERT_TRUE(none.Perform(false));
    EXPECT_TRUE(none.names.empty());
}

TEST_F(SchemeLoadTools, TheArchiveViewReadsTheSitesTables)
{
    CToolArchView fresh(module.get());
    ASSERT_TRUE(fresh.Perform(false));
    ASSERT_TRUE(fresh.result);
    // Taken out of the tool so that the site's defaults are still at hand after the second read.
    const std::unique_ptr<TToolArchView> defaults = std::move(fresh.result);
    const QByteArray position = toServerText(QStringLiteral("Положение"));
    const char closed[8] = {1};
    // Starts at -1, so a value of zero or more proves that GetValueText() filled it in.
    int colour = -1;
    EXPECT_EQ(defaults->GetValueText(position, 1, closed, colour), QStringLiteral("Включено"));
    EXPECT_GE(colour, 0);
    // Each of these flags must have both a colour and a text on a site that has no settings of its
    // own.
    for (const int flag : {14, 15, 16, 17}) {
        QString text;
        EXPECT_GE(defaults->GetFlagParams(position, flag, &text), 0) << flag;
        EXPECT_FALSE(text.isEmpty()) << flag;
    }

    // A site's own group, with a flag colour of its own.
    CNUArray groups{{"KeyLink", F::Char, 32}, {"name_", F::Memo}};
    // This key ties the tables together: the text and the flag below name "g-mode" in their
    // GroupKey field.
    groups.append({NURVar("g-mode"), NURVar(QStringLiteral("Режим"))});
    CNUArray texts{{"KeyLink", F::Char, 32},
                   {"GroupKey", F::Char, 32},
                   {"value", F::Double},
                   {"text_", F::Memo},
                   {"color", F::Int32}};
    texts.append({NURVar("t-auto"), NURVar("g-mode"), NURVar(2.0), NURVar(QStringLiteral("Автомат")),
                  NURVar(0x123456)});
    CNUArray flags{{"KeyLink", F::Char, 32},
                   {"GroupKey", F::Char, 32},
                   {"flag", F::Int32},
                   {"color", F::Int32},
                   {"text_", F::Memo}};
    flags.append(
        {NURVar("f-mode"), NURVar("g-mode"), NURVar(17), NURVar(0x0000FF), NURVar(QStringLiteral("Свой"))});
    // Rows added with append() did not pass through the SetValF() and RecPost() steps used in the
    // constructor, so their fields are marked and their New flags set here, before writing.
    for (auto* table : {&groups, &texts, &flags})
        for (auto* rec : table->records()) {
            for (int field = 0; field < table->fieldCount(); ++field)
                NURSetUser(NURFldByNum(table->type(), field), rec, true);
            NURSetFlags(rec, NURFlags::New);
        }
    writeRecords(ses(), "ArchViewGroup", groups);
    writeRecords(ses(), "ArchViewText", texts);
    writeRecords(ses(), "ArchViewFlag", flags);

    CToolArchView tool(module.get());
    ASSERT_TRUE(tool.Perform(false));
    ASSERT_TRUE(tool.result);
    const QByteArray mode = toServerText(QStringLiteral("Режим"));
    char two[8] = {};
    // The first byte makes this value 2, which matches the 2.0 stored for the text, so its text
    // and colour are expected.
    two[0] = 2;
    EXPECT_EQ(tool.result->GetValueText(mode, 2, two, colour), QStringLiteral("Автомат"));
    EXPECT_EQ(colour, 0x123456);
    QString text;
    EXPECT_EQ(tool.result->GetFlagParams(mode, 17, &text), 0x0000FF);
    EXPECT_EQ(text, QStringLiteral("Свой"));
    // The group has a row only for flag 17; flag 16 has none and must give the same colour as the
    // default view.
    EXPECT_EQ(tool.result->GetFlagParams(mode, 16), defaults->GetFlagParams(position, 16));
}

TEST_F(SchemeLoadTools, TheArchiveViewFailsWithoutItsServer)
{
    // Only the server goes; the module and its host live on, so the tool meets the loss as a
    // failed request and must end as Failed without a result.
    server.reset();
    CToolArchView tool(module.get());
    EXPECT_FALSE(tool.Perform(false));
    EXPECT_FALSE(tool.result);
    EXPECT_EQ(tool.state(), CVorToolObject::Failed);
}
