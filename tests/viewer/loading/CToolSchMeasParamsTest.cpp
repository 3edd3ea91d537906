#include "TLoadingSite.h"

#include "viewer/loading/CToolSchMeasParams.h"

namespace {

using MeasParams = LoadingSite;

TEST_F(MeasParams, ReadsTheParametersOfOneMeasurement)
{
    CToolSchMeasParams tool(&module);
    tool.setObjectName("measparams");
    tool.measId = 102;
    ASSERT_TRUE(tool.Perform(false)) << module.logLines().join('\n').toStdString();
    EXPECT_TRUE(tool.params.startsWith("locId=102\n")) << tool.params.constData();
    EXPECT_TRUE(tool.params.contains("KeyLink=pos-102"));
}

TEST_F(MeasParams, FailsWithTheTextOfWhatWentWrong)
{
    const struct {
        const char* name;
        int measId;
        bool sent;
        const char* text;
    } cases[] = {
        {"unknown measurement", 57, true, "ret code = 3"},
        {"not sent", 102, false, "PacketExec SESREQ_MEASPARAMS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TLoadingModule owner(&site.workstation(1));
        CToolSchMeasParams tool(&owner);
        tool.measId = c.measId;
        if (!c.sent)
            transport().inject(1, CFaultyTransport::Fault::NotSent);
        EXPECT_FALSE(tool.Perform(false));
        EXPECT_EQ(tool.state(), CVorToolObject::Failed);
        EXPECT_TRUE(tool.params.isEmpty());
        EXPECT_EQ(owner.logLines(),
                  QStringList("2 CToolSchMeasParams::LoadMeasParams: " + QString::fromUtf8(c.text)));
    }
}

} // namespace
