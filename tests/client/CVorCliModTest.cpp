/*
 * These tests exercise a client module against a host application and a transport that gives
 * prepared answers, so no server is needed. Calls on the module are checked by what they leave
 * behind: requests at the transport, changes recorded by the host, files below its root folder.
 * Messages and the end of a restructure arrive through the event loop, so the tests must let it
 * run before they look. The later tests fetch files through tool objects, which the caller runs
 * and deletes.
 */
#include "TModuleFixture.h"

#include "client/CPopMessageBox.h"
#include "client/CVorCliAbo.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolObject.h"
#include "data/Packing.h"
#include "data/protocol/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

using Module = ModuleFixture;

TEST_F(Module, RestructuresNestAndTheOutermostEndIsFollowedOnce)
{
    // Begins are counted, and the job name is that of the latest. Only the end that brings the
    // count from 1 to 0 counts as the end of the whole job.
    module->RestructureBegin("loadpubsch");
    module->RestructureBegin("inner");
    EXPECT_EQ(module->moduleBusy(), 2);
    EXPECT_EQ(module->jobName(), "inner");
    module->RestructureEnd();
    // Gives a wrongly posted notice the chance to arrive; without it the check for zero would pass
    // too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(module->restructureEnds, 0);
    module->RestructureEnd();
    module->RestructureEnd(); // one too many changes nothing
    EXPECT_EQ(module->moduleBusy(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return module->restructureEnds > 0; }));
    // A second notice, caused by the surplus end, would be delivered here and break the count of
    // one.
    QCoreApplication::processEvents();
    EXPECT_EQ(module->restructureEnds, 1);
}

TEST_F(Module, HostSettingsAreKeptAcrossStarts)
{
    EXPECT_FALSE(app->GetModParam("SCHEME_HINT").isValid());
    app->SetModParam("SCHEME_HINT", true);
    restart();
    EXPECT_TRUE(app->GetModParam("SCHEME_HINT").toBool());
    EXPECT_EQ(app->userParams.getValue("KEYLINK"), "user-key");
    EXPECT_TRUE(app->rootDir.endsWith('/'));
}

TEST_F(Module, ANotificationReachesEveryModuleTheSendersToo)
{
    TRecordingModule wall(app.get());
    wall.setModuleName("schWall");
    // A module registers with the host as it is constructed, and the list keeps the order of
    // creation.
    EXPECT_EQ(app->modules(), QList<CVorCliMod*>({module.get(), &wall}));

    emit app->signal_modNotify("SCHEME_HINT", true);
    for (TRecordingModule* each : {module.get(), &wall}) {
        ASSERT_EQ(each->notified.size(), 1);
        EXPECT_EQ(each->notified[0].first, "SCHEME_HINT");
        EXPECT_TRUE(each->notified[0].second.toBool());
    }
}

TEST_F(Module, ServerMessagesArriveOneByOneOnTheGuiThread)
{
    TMeasValue value;
    value.id = 12;
    value.value = 5.0;
    std::vector<NUXCliParam> messages;
    messages.push_back(valueMessage(value));
    messages.push_back(kwitMessage("0123456789abcdef0123456789abcdef"));
    transport->deliver(module->abo()->subscriber(), std::move(messages));
    // The number belongs to no module of this test, so this third message must reach nobody; the
    // wait below ends at two.
    transport->deliver(module->abo()->subscriber() + 1, {kwitMessage("someone else's")});

    ASSERT_TRUE(QTest::qWaitFor([&] { return module->messageKinds.size() == 2; }));
    EXPECT_EQ(module->messageKinds, QList<int>({int(MessageKind::DoubleValue), int(MessageKind::Kwit)}));
    EXPECT_TRUE(app->changes.contains(ModuleChange::MessagesWaiting));
}

TEST_F(Module, SubscriptionsGoOutUnderTheModulesOwnNumber)
{
    TRecordingModule other(app.get());
    const int codes[] = {201, 625};
    ASSERT_TRUE(module->abo()->SubEvent(codes, 2));
    // An empty list is sent all the same: as a request without payload it cancels the
    // subscription.
    ASSERT_TRUE(other.abo()->SubParam(nullptr, 0));

    const auto blocks = transport->received();
    ASSERT_EQ(blocks.size(), 2u);
    const TRequest events = blocks[0].requests.at(0);
    EXPECT_EQ(events.kind, RequestKind::SubEvent);
    EXPECT_EQ(events.subscriber, module->abo()->subscriber());
    // Codes travel as little-endian 32-bit numbers: 201 is c9 00 00 00, and 625 is 0x271, hence 71
    // 02 00 00. The length is given because the text contains zero bytes.
    EXPECT_EQ(events.payload, QByteArray("\xc9\0\0\0\x71\x02\0\0", 8));
    const TRequest cancel = blocks[1].requests.at(0);
    EXPECT_EQ(cancel.kind, RequestKind::SubParam);
    EXPECT_NE(cancel.subscriber, events.subscriber);
    EXPECT_TRUE(cancel.payload.isEmpty());
}

TEST_F(Module, TellsTheHostOfCaptionAlarmEditAndErrors)
{
    module->SendNotify(1);
    module->SetIsAlarm(true);
    // Setting the alarm to the value it already has tells the host nothing, so the list below
    // holds one Alarm. Edit really changes twice and appears twice.
    module->SetIsAlarm(true);
    module->SetIsEdit(true);
    module->SetIsEdit(false);
    module->SendUserActveNotify();
    module->SetError("Ошибка при загрузке схемы (a.xsde_, convert)");
    EXPECT_EQ(app->changes,
              QList<ModuleChange>({ModuleChange::Caption, ModuleChange::Alarm, ModuleChange::Edit,
                                   ModuleChange::Edit, ModuleChange::UserActive, ModuleChange::Error}));
    EXPECT_EQ(module->lastError(), "Ошибка при загрузке схемы (a.xsde_, convert)");
    EXPECT_EQ(app->logLines(),
              QStringList({"2 CVorCliMod::SetError: Ошибка при загрузке схемы (a.xsde_, convert)"}));
    EXPECT_TRUE(module->isAlarm());
    EXPECT_FALSE(module->isEdit());
    EXPECT_FALSE(module->flags() & CVorCliMod::FlagEdited);
}

TEST_F(Module, HasOneMessageBoxThatItsButtonHides)
{
    module->PopMessageBoxCreate();
    CPopMessageBox* box = module->popMessageBox();
    // A second call must keep the existing box, since callers may hold a pointer to it.
    module->PopMessageBoxCreate();
    ASSERT_EQ(module->popMessageBox(), box);
    EXPECT_EQ(box->parent(), module.get());

    module->show();
    box->setMessage("Ошибка", "Cхема не загружена", CPopMessageBox::Error, CPopMessageBox::OkOnly,
                    SLOT(slot_popMessageBoxClicked(QAbstractButton*)));
    box->show();
    ASSERT_FALSE(box->buttons().isEmpty());
    box->buttons().first()->click();
    EXPECT_FALSE(box->isVisible());
}

TEST_F(Module, TheAlarmListIsTheServersTableOfEventRecords)
{
    CNUArray alarms(EventFields);
    TEvent event;
    event.keyLink = "0123456789abcdef0123456789abcdef";
    event.code = 207;
    event.kwit = true;
    // Only the first two fields are given, in the order of the field list; the reader later picks
    // the code by its field index.
    alarms.append({NURVar(event.keyLink), NURVar(event.code)});
    transport->answer(RequestKind::Packet, "Alarms", {ReplyOk, {}, NUXArrayPack(alarms.handle)});

    const auto list = module->GetAlarmsList(0.0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ((*list->at(0))[EventField::Code].toInt(), 207);
    // The prepared answer is still in place, so the null comes from the time that was passed: only
    // 0.0 gives a list here.
    EXPECT_EQ(module->GetAlarmsList(12345.0), nullptr);

    // Replaces the earlier answer for the same packet. A refusal gives null, which a caller can
    // tell apart from an empty list of alarms.
    transport->answer(RequestKind::Packet, "Alarms", {ReplyFailed, {}, {}});
    EXPECT_EQ(module->GetAlarmsList(0.0), nullptr);
}

struct Fetch : ModuleFixture {
    // The local copy lies under "files/" with the same relative path that is asked of the server.
    QString local(const QString& name) const { return app->rootDir + "files/forms/.xsde_/" + name; }

    int fetch()
    {
        CVorToolObject* tool = module->doLoadForm("forms/.xsde_/a.xsde_", "forms/.xsde_", "");
        EXPECT_NE(tool, nullptr);
        // With false the tool does its work before the call returns, so its state can be read at
        // once and the tool deleted by the caller.
        tool->Perform(false);
        const int state = tool->state();
        delete tool;
        return state;
    }
};

TEST_F(Fetch, AFormLeavesBothItsFileAndTheCopyToConvert)
{
    transport->answer(RequestKind::Packet, "File", {ReplyOk, {}, "<scheme/>"});
    ASSERT_EQ(fetch(), CVorToolObject::Done);
    // One fetch writes the same bytes under both names, the one that was asked for and the one
    // without the trailing underscore.
    for (const char* name : {"a.xsde_", "a.xsde"}) {
        QFile file(local(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_EQ(file.readAll(), "<scheme/>");
    }
    EXPECT_EQ(transport->received().at(0).requests.at(0).payload, "forms/.xsde_/a.xsde_");
}

TEST_F(Fetch, AnUnchangedFileKeepsItsModificationTime)
{
    transport->answer(RequestKind::Packet, "File", {ReplyOk, {}, "<scheme/>"});
    ASSERT_EQ(fetch(), CVorToolObject::Done);
    // Three days back, so that any rewrite stands out clearly from the old time.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-3);
    for (const char* name : {"a.xsde_", "a.xsde"}) {
        QFile file(local(name));
        // Qt sets a file time only on an open file, and this mode leaves the contents as they are.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(fetch(), CVorToolObject::Done);
    // The same bytes came again, so the file must not be written. The one second allows for file
    // systems that round their times.
    EXPECT_LT(QFileInfo(local("a.xsde")).lastModified(), old.addSecs(1));

    // Different contents must be written, which moves the time from three days ago to now.
    transport->answer(RequestKind::Packet, "File", {ReplyOk, {}, "<scheme version='2'/>"});
    ASSERT_EQ(fetch(), CVorToolObject::Done);
    EXPECT_GT(QFileInfo(local("a.xsde")).lastModified(), old.addDays(1));
}

TEST_F(Fetch, AFailedFetchFailsTheToolAndWritesNothing)
{
    transport->answer(RequestKind::Packet, "File", {ReplyNotFound, "нет файла", {}});
    EXPECT_EQ(fetch(), CVorToolObject::Failed);
    // A failed reply must not leave an empty or partial file that a later load would take for the
    // form.
    EXPECT_FALSE(QFileInfo::exists(local("a.xsde_")));
}

TEST_F(Fetch, NamesThatWouldLeaveTheFilesFolderGiveNoTool)
{
    EXPECT_EQ(module->doLoadFile("scheme/default.sstl", "../..", ""), nullptr);
    // A name that ends in a slash has no file part, so there is nothing to store and no tool is
    // made.
    EXPECT_EQ(module->doLoadFile("scheme/", "scheme", ""), nullptr);
    CVorToolObject* tool = module->doLoadFile("../../etc/passwd", "scheme", "");
    ASSERT_NE(tool, nullptr) << "only the file's own name is kept, below the folder";
    delete tool;
}

} // namespace
