#include "TLoadingSite.h"

#include "client/CVorCliSes.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Messages.h"
#include "server/CVorServer.h"
#include "viewer/loading/CToolSchLoadValues.h"
#include "viewer/marks/TSchMarks.h"

#include <QTest>

namespace {

using Fault = CFaultyTransport::Fault;

/// The bound scheme of the site, with values of its measurements published at two times.
class Values : public LoadingSite
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(bindScheme(), CVorToolObject::Done) << module.logLines().join('\n').toStdString();
        publish(1000, 0, 250.0);
        publish(2000, 1, 300.0);
    }

    void publish(double time, int position, double power)
    {
        site.server().publish({102, position, 0, time, time});
        site.server().publish({202, power, 0, time, time});
    }

    int load(double time, const std::function<void()>& before = {})
    {
        CToolSchLoadValues tool(&module, bind, time);
        tool.setObjectName("values");
        if (before)
            before();
        return finish(tool);
    }

    const TSchBindMeas& live(int id) const { return *bind.FindMeas(id); }
    const TSchBindMeas& aligned() const { return *bind.measAligned[0]; }
};

TEST_F(Values, ReadsTheCurrentValuesOfBothLists)
{
    ASSERT_EQ(load(0.0), CVorToolObject::Done) << module.logLines().join('\n').toStdString();
    EXPECT_EQ(live(102).valueKind, MeasValueKind::Int);
    EXPECT_EQ(qint32(live(102).value.asInt), 1);
    EXPECT_EQ(live(202).valueKind, MeasValueKind::Double);
    EXPECT_EQ(double(live(202).value.asDouble), 300.0);
    EXPECT_EQ(double(live(202).valueTime), 2000.0);
    EXPECT_EQ(double(aligned().value.asDouble), 300.0);
}

TEST_F(Values, ReadsTheTimeItIsGiven)
{
    ASSERT_EQ(load(1500.0), CVorToolObject::Done);
    EXPECT_EQ(qint32(live(102).value.asInt), 0);
    EXPECT_EQ(double(live(202).value.asDouble), 250.0);
    EXPECT_EQ(double(aligned().valueTime), 1000.0);
}

TEST_F(Values, AMeasurementTheServerHasNoValueOfHasNone)
{
    ASSERT_EQ(load(0.0), CVorToolObject::Done);
    // Before the first value, the server answers with an empty text.
    EXPECT_EQ(load(500.0), CVorToolObject::Done) << module.logLines().join('\n').toStdString();
    EXPECT_EQ(live(202).valueKind, MeasValueKind::None);
    EXPECT_EQ(aligned().valueKind, MeasValueKind::None);
}

TEST_F(Values, EachReadThatGoesWrongFailsTheLoad)
{
    const struct {
        int request;
        Fault fault;
        const char* text;
    } cases[] = {
        {1, Fault::NotSent, "wait MeasRead"},
        {2, Fault::NotSent, "wait MeasRead"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "request " << c.request << ", " << c.text);
        TLoadingModule owner(&site.workstation(1));
        CToolSchLoadValues tool(&owner, bind, 0.0);
        const int before = transport().sentCount();
        transport().inject(c.request, c.fault);
        ASSERT_TRUE(tool.Perform(true));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tool.isFinished(); }, 30000));
        EXPECT_EQ(tool.state(), CVorToolObject::Failed);
        EXPECT_EQ(owner.logLines(), QStringList("2 CToolSchLoadValues::LoadMeasValue _read_value: "
                                                + QString::fromUtf8(c.text)));
        EXPECT_EQ(transport().sentCount() - before, c.request) << "the aligned list waits for the live one";
    }
}

TEST_F(Values, WhatADamagedReadDoesNotAnswerHasNoValue)
{
    ASSERT_EQ(load(0.0), CVorToolObject::Done);
    // Half of the live list's request reaches the server, so half of the list is answered.
    transport().inject(1, Fault::Damaged);
    ASSERT_EQ(load(0.0), CVorToolObject::Done) << module.logLines().join('\n').toStdString();
    EXPECT_EQ(live(202).valueKind, MeasValueKind::None) << "not the value of the earlier read";
    EXPECT_EQ(double(aligned().value.asDouble), 300.0);
}

TEST_F(Values, AStopDuringARead)
{
    for (int request = 1; request <= 2; ++request) {
        SCOPED_TRACE(request);
        TLoadingModule owner(&site.workstation(1));
        CToolSchLoadValues tool(&owner, bind, 0.0);
        transport().inject(request, Fault::Held);
        ASSERT_TRUE(tool.Perform(true));
        ASSERT_TRUE(QTest::qWaitFor([&] { return transport().heldCount() == 1; }, 30000));
        tool.setState(CVorToolObject::StopAsked);
        const bool ended = QTest::qWaitFor([&] { return tool.isFinished(); }, 30000);
        // Let the held request go in any case, so that a tool that missed the stop still ends.
        transport().release();
        ASSERT_TRUE(ended);
        EXPECT_EQ(tool.state(), CVorToolObject::StopAsked);
        EXPECT_TRUE(owner.logLines().isEmpty());
    }
}

TEST_F(Values, EmptyListsAreReadAllTheSame)
{
    TSchBind empty(&module);
    CToolSchLoadValues tool(&module, empty, 1500.0);
    const int before = transport().sentCount();
    EXPECT_EQ(finish(tool), CVorToolObject::Done);
    EXPECT_EQ(transport().sentCount() - before, 2);
}

TEST_F(Values, InRealTimeTheCurrentAlarmsAreReadAndWithoutThemTheLoadGoesOn)
{
    const auto read = [&](double time) {
        CToolSchLoadValues tool(&module, bind, time);
        EXPECT_EQ(finish(tool), CVorToolObject::Done) << module.logLines().join('\n').toStdString();
        return tool.hostAlarms ? tool.hostAlarms->size() : -1;
    };
    // The values published above may have crossed limits of their own.
    const int before = read(0.0);
    ASSERT_GE(before, 0);
    CVorCliSes& session = *site.workstation(1).session();
    ASSERT_EQ(session.BlockBeg(), 0);
    session.EventNew(0.0, 0.0, EventCode::alarmHigh, "line", "id=202,", {}, nullptr, 0, {});
    TCliReply block(&session);
    ASSERT_TRUE(session.BlockEnd(true, block.slot()));
    ASSERT_TRUE(block.wait());

    EXPECT_EQ(read(0.0), before + 1);
    EXPECT_EQ(read(1500.0), -1) << "the archive keeps no alarms";
    // The measurement reads come first.
    transport().inject(3, Fault::NotSent);
    EXPECT_EQ(read(0.0), -1);
    EXPECT_EQ(double(live(202).value.asDouble), 300.0);
}

} // namespace

namespace {

/// The mark catalogue of the site, and three marks of dispatcher1: one valid, one valid with the removal
/// time 0, one removed at 600; all set at 100.
class MarkLoading : public LoadingSite
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(bindScheme(), CVorToolObject::Done) << module.logLines().join('\n').toStdString();
        using F = NURFieldType;
        const NURField key{"KeyLink", F::Char, 32};
        write("MarkGroup", {key, {"caption", F::Memo}}, {{"safety", "Safety"}});
        write("MarkType", {key, {"caption", F::Memo}, {"MarkGroupKey", F::Char, 32}},
              {{"earthed", "Earthed", "safety"}});
        write("ClassNameMarkType", {key, {"ClassName", F::Memo}, {"MarkTypeKey", F::Char, 32}},
              {{"cb-earthed", "Breaker", "earthed"}});
        const NURVar creator(user.toUtf8());
        write("Mark",
              {key,
               {"MarkType", F::Char, 32},
               {"Equip", F::Char, 32},
               {"Creator", F::Char, 32},
               {"TimeCreate", F::Double},
               {"TimeDestroy", F::Double}},
              {{"valid", "earthed", "breaker", creator, 100.0},
               {"zero", "earthed", "breaker", creator, 100.0, 0.0},
               {"removed", "earthed", "breaker", creator, 100.0, 600.0}});
    }

    QStringList load(double time)
    {
        CToolSchLoadValues tool(&module, bind, time, &marks);
        EXPECT_EQ(finish(tool), CVorToolObject::Done) << module.logLines().join('\n').toStdString();
        QStringList keys;
        for (const NURData* row : marks.markRows.records())
            keys << (*row)[0].toString();
        keys.sort();
        return keys;
    }

    QString user = site.workstation(1).userParams.getValue("KeyLink");
    TSchMarks marks{nullptr};
};

TEST_F(MarkLoading, TheValidMarksOfTheTimeAreRead)
{
    EXPECT_EQ(load(500.0), QStringList({"removed", "valid", "zero"}));
    EXPECT_EQ(load(700.0), QStringList({"valid", "zero"})) << "a removal time 0 is no removal";
    EXPECT_EQ(load(50.0), QStringList()) << "nothing was set yet";
    EXPECT_EQ(load(0.0), QStringList({"valid", "zero"}));

    EXPECT_EQ(marks.groupRows.size(), 1);
    EXPECT_NE(marks.typeRows.find(0, NURVar("earthed")), nullptr);
    EXPECT_NE(marks.markRows.find(0, NURVar("valid")), nullptr);
    const NURVar pair[] = {NURVar("Breaker"), NURVar("earthed")};
    EXPECT_NE(NUARecSeekV(marks.classTypeRows.handle, 1, pair), nullptr);
    EXPECT_EQ(NUAKeyCount(marks.markRows.handle), 1);

    EXPECT_EQ(marks.UserName(NURVar(user.toUtf8()), true), "Диспетчер 1.");
}

TEST_F(MarkLoading, AFailedTableStopsTheMarksAndTheLaterSteps)
{
    // Two value reads come first; then the four tables, and the users.
    for (int request = 3; request <= 6; ++request) {
        SCOPED_TRACE(request);
        TLoadingModule owner(&site.workstation(1));
        TSchMarks failing(nullptr);
        CToolSchLoadValues tool(&owner, bind, 0.0, &failing);
        const int before = transport().sentCount();
        transport().inject(request, Fault::Damaged);
        ASSERT_TRUE(tool.Perform(true));
        ASSERT_TRUE(QTest::qWaitFor([&] { return tool.isFinished(); }, 30000));
        ASSERT_EQ(tool.state(), CVorToolObject::Failed);
        ASSERT_EQ(owner.logLines().size(), 1);
        EXPECT_TRUE(
            owner.logLines()[0].startsWith("2 CToolSchLoadValues::LoadMarks _sql_request: ret code = "))
            << owner.logLines()[0].toStdString();
        EXPECT_EQ(transport().sentCount() - before, request) << "nothing after the failed table";
        EXPECT_EQ(failing.userRows.fieldCount(), 0);
    }
}

TEST_F(MarkLoading, MarksWithoutACreatorAskForNoUser)
{
    TSchMarks only(nullptr);
    using F = NURFieldType;
    write("Mark", {{"KeyLink", F::Char, 32}, {"MarkType", F::Char, 32}, {"TimeCreate", F::Double}},
          {{"anonymous", "earthed", 100.0}});
    write("Mark", {{"KeyLink", F::Char, 32}, {"Creator", F::Char, 32}}, {{"valid", ""}, {"zero", ""}},
          NURFlags::Changed);
    CToolSchLoadValues tool(&module, bind, 0.0, &only);
    const int before = transport().sentCount();
    ASSERT_EQ(finish(tool), CVorToolObject::Done);
    EXPECT_EQ(only.markRows.size(), 3);
    EXPECT_EQ(only.userRows.fieldCount(), 0);
    EXPECT_EQ(transport().sentCount() - before, 2 + 4 + 1) << "values, tables and alarms only";
}

} // namespace
