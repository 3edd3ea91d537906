#include "viewer/TViewerSite.h"

#include "data/protocol/Messages.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelDigitalItem.h"
#include "scheme/items/CSchModelObjKAItem.h"
#include "scheme/items/CSchModelTextItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// The site's breaker and line with a caption that the scheme's scripts write: the load procedure first,
// then the position's ondata handler, and a click on the breaker asks the host to open another scheme.
const QByteArray scripted = R"(<?xml version="1.0" encoding="UTF-8"?>
<drawing>
  <scheme caption="ПС 110 кВ Тестовая" onload="Загрузка" onclick="Нажатие"/>
  <script><![CDATA[
Загрузка() { _SdePropSet(21, "текст", "загружено"); _FileTraceExt(4, "схема загружена"); }
Положение(i) {
  _FileTrace("положение " + _ParamGet(i, "VALUE"));
  if (_ParamGet(i, "DATA") == 1) _SdePropSet(21, "текст", "В-110 включен");
  else _SdePropSet(21, "текст", "В-110 отключен");
}
Нажатие(r) { _SdePropSet(21, "текст", "выбран " + r + " " + _SdePropGet(21, "текст")); _AppCommand("RUN_FILE", "test.xsde_"); }
Выбор(r) { }
]]></script>
  <page width="800" height="600">
    <symbol kind="breaker" x="300" y="120" voltage="110" name="В-110">
      <sdeobject rtid="11" visible="True" onclick="Выбор"/>
      <techobject rtid="1011" equip="breaker"/>
      <meas id="102" prop="положение" ondata="Положение"/>
    </symbol>
    <value x="560" y="300" width="60" height="18" name="P">
      <sdeobject rtid="14" visible="True"/>
      <techobject rtid="1014" equip="line"/>
      <meas id="202" prop="значение" decimalPlaces="1"/>
    </value>
    <text x="560" y="120" width="160" height="18">
      <sdeobject rtid="21" visible="True"/>
      —
    </text>
  </page>
</drawing>
)";

class LiveViewer : public ViewerSite
{
protected:
    void SetUp() override
    {
        for (const char* name : {"script.xsde", "script.xsde_"}) {
            QFile file(site.folder() + "/files/forms/.xsde_/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(scripted);
        }
    }

    /// The lines of the workstation's log that a module wrote from that source.
    QStringList logged(const QString& source)
    {
        QFile log(QFileInfo(site.folder()).path() + "/workstation-1.log");
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        for (const QString& line : QString::fromUtf8(log.readAll()).split('\n'))
            if (line.contains(' ' + source + ": "))
                lines << line.section(source + ": ", 1);
        return lines;
    }

    static QString text(CVorSchemeView* viewer, int rtid)
    {
        return static_cast<CSchModelTextItem*>(viewer->model()->getZironItemFromId(rtid, 1))->getText();
    }
};

} // namespace

TEST_F(LiveViewer, theShownSchemeDrawsItsValuesAndFlags)
{
    site.server().publish({102, 1, 0x200, 1000, 1000});
    site.server().publish({202, 42.25, 0x800, 1000, 1000});
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(viewer && settled(viewer));

    auto* breaker = static_cast<CSchModelObjKAItem*>(viewer->model()->getZironItemFromId(11, 1));
    EXPECT_EQ(breaker->getPosition(), TSchSwitchPosition::Closed);
    auto* value = static_cast<CSchModelDigitalItem*>(viewer->model()->getZironItemFromId(14, 1));
    EXPECT_TRUE(value->hasValue());
    EXPECT_FLOAT_EQ(float(value->getValue()), 42.25f);
    EXPECT_TRUE(value->getSelectionStyleNames().contains("ЗИРОН_СТАРЫЕ_ДАННЫЕ"));
}

TEST_F(LiveViewer, liveValuesAreDrawnAtTheNextTickAndALostOneTurnsInvalid)
{
    site.server().publish({102, 1, 0, 1000, 1000});
    site.server().publish({202, 42.25, 0, 1000, 1000});
    CVorSchemeView* viewer = open();
    ASSERT_TRUE(viewer && settled(viewer));
    auto* breaker = static_cast<CSchModelObjKAItem*>(viewer->model()->getZironItemFromId(11, 1));
    auto* value = static_cast<CSchModelDigitalItem*>(viewer->model()->getZironItemFromId(14, 1));
    ASSERT_EQ(breaker->getPosition(), TSchSwitchPosition::Closed);
    ASSERT_TRUE(value->getSelectionStyleNames().isEmpty());

    site.server().publish({102, 0, 0, 2000, 2000});
    site.server().publish({202, 55.5, 0, 2000, 2000});
    EXPECT_TRUE(QTest::qWaitFor([&] { return breaker->getPosition() == TSchSwitchPosition::Open; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return float(value->getValue()) == 55.5f; }, 10000));

    // The line's state tells of a warning limit crossed: every element of the line shows it.
    site.server().publish({201, 0, 0x4000, 2500, 2500});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return value->getSelectionStyleNames().contains("ЗИРОН_ПРЕДУПРЕДИТЕЛЬНЫЙ_ПРЕДЕЛ"); }, 10000));

    // The server no longer knows the value: the last number stays, marked as not to be trusted.
    site.server().publish({202, NURVar(), 0, 3000, 3000});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return value->getSelectionStyleNames().contains("ЗИРОН_НЕДОСТОВЕРНОСТЬ"); }, 10000));
    EXPECT_FLOAT_EQ(float(value->getValue()), 55.5f);
}

TEST_F(LiveViewer, theSchemesScriptsRunOnLoadOnDataAndOnClick)
{
    site.server().publish({102, 0, 0, 1000, 1000});
    CVorSchemeView* viewer = open(QStringLiteral("FILE=script.xsde_"));
    ASSERT_TRUE(viewer && settled(viewer));

    // The load procedure ran first; the position's handler then ran twice, once as the element was drawn
    // and once for the value that changed.
    EXPECT_EQ(logged("_FileTraceExt(script.xsde_)"), QStringList{"схема загружена"});
    EXPECT_EQ(logged("_FileTrace(script.xsde_)"), (QStringList{"положение 0", "положение 0"}));
    EXPECT_EQ(text(viewer, 21), "В-110 отключен");

    // A click on the element that names a click procedure runs the scheme's, which asks the host to show
    // another scheme in this window.
    CSchZironBaseItem* breaker = viewer->model()->getZironItemFromId(11, 1);
    const QPoint at = viewer->view()->mapFromScene(breaker->sceneBoundingRect().center());
    QTest::mouseClick(viewer->view()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(text(viewer, 21), "выбран 11 В-110 отключен");
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->fileName() == "test.xsde_"; }, 10000));
    EXPECT_TRUE(settled(viewer));
}

TEST_F(LiveViewer, aClickOnAnElementWithoutClickProcedureRunsNothing)
{
    CVorSchemeView* viewer = open(QStringLiteral("FILE=script.xsde_"));
    ASSERT_TRUE(viewer && settled(viewer));
    CSchZironBaseItem* value = viewer->model()->getZironItemFromId(14, 1);
    const QString before = text(viewer, 21);
    QTest::mouseClick(viewer->view()->viewport(), Qt::LeftButton, {},
                      viewer->view()->mapFromScene(value->sceneBoundingRect().center()));
    EXPECT_EQ(text(viewer, 21), before);
}
