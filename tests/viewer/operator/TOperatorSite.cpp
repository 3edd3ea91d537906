#include "TOperatorSite.h"

#include "data/CNUArray.h"
#include "support/TestRecords.h"

void OperatorSite::SetUp()
{
    ASSERT_TRUE(site.server().grantRight("dispatcher1", "ManualInput"));
    using F = NURFieldType;
    const NURField key{"KeyLink", F::Char, 32};
    write("Measurement",
          recordsOf({key, {"inService", F::Bool}}, {{"pos-102", true}, {"p-202", true}}, NURFlags::Changed));
    write("Measurement", recordsOf({key,
                                    {"locId", F::Int32},
                                    {"PowerSystemResourceKey", F::Char, 32},
                                    {"type_loc", F::Memo},
                                    {"measClass", F::Int32},
                                    {"inService", F::Bool}},
                                   {{"acc-line", 301, "line", "accident", 1, true}}));
    write("Discrete",
          recordsOf({key, {"normalValue", F::Int32}, {"normalSet", F::Bool}}, {{"pos-102", 1, true}}));
    // Equipment of the network, so that the server works out the breaker's state.
    write("Equipment", recordsOf({key, {"normalyInService", F::Bool}}, {{"breaker", true}}));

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
