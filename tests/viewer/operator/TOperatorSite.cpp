#include "TOperatorSite.h"

#include "data/CNUArray.h"

void OperatorSite::SetUp()
{
    ASSERT_TRUE(site.server().grantRight("dispatcher1", "ManualInput"));
    using F = NURFieldType;
    CVorCliSes& session = *workstation().session();
    const auto write = [&](const QByteArray& table, const CNUArray& rows) {
        TCliReply reply(&session);
        ASSERT_TRUE(session.SqlUpdate(table, rows.handle, true, reply.slot()) && reply.wait());
        ASSERT_EQ(reply.code(), 0) << table.constData();
    };
    CNUArray service{{"KeyLink", F::Char, 32}, {"inService", F::Bool}};
    for (const char* key : {"pos-102", "p-202"}) {
        NURData* rec = service.RecNew();
        service.SetVal(rec, "KeyLink", NURVar(key));
        service.SetValF(rec, "inService", NURVar(true));
        NURSetFlags(rec, NURFlags::Changed);
        service.RecPost(rec);
    }
    write("Measurement", service);
    CNUArray normal{{"KeyLink", F::Char, 32}, {"normalValue", F::Int32}, {"normalSet", F::Bool}};
    NURData* rec = normal.RecNew();
    normal.SetVal(rec, "KeyLink", NURVar("pos-102"));
    normal.SetVal(rec, "normalValue", NURVar(1));
    normal.SetVal(rec, "normalSet", NURVar(true));
    NURSetFlags(rec, NURFlags::New);
    normal.RecPost(rec);
    write("Discrete", normal);
    // Equipment of the network, so that the server works out the breaker's state.
    CNUArray equipment{{"KeyLink", F::Char, 32}, {"normalyInService", F::Bool}};
    NURData* breaker = equipment.RecNew();
    equipment.SetVal(breaker, "KeyLink", NURVar("breaker"));
    equipment.SetVal(breaker, "normalyInService", NURVar(true));
    NURSetFlags(breaker, NURFlags::New);
    equipment.RecPost(breaker);
    write("Equipment", equipment);

    site.server().publish({102, true, 0, 1000, 1000});
    viewer = open();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(settled(viewer)) << viewer->lastError().toStdString();
    viewer->window()->resize(1000, 800);
    viewer->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer->window()));
}

void OperatorSite::click(int role) const
{
    for (QAbstractButton* button : box()->buttons())
        if (box()->ButtonRole(button) == role)
            return QTest::mouseClick(button, Qt::LeftButton);
    ADD_FAILURE() << "no button of role " << role;
}

void OperatorSite::roundTrip()
{
    const QByteArray id = "102";
    TCliReply reply(workstation().session());
    ASSERT_TRUE(workstation().session()->PacketExec("MANUAL_INPUT_TEST", id.constData(), 3, reply.slot())
                && reply.wait());
    QCoreApplication::processEvents();
}
