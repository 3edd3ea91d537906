#include "TViewerSite.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindSde.h"
#include "binding/TSchBindTech.h"
#include "client/CVorCliSes.h"
#include "data/CNUArray.h"
#include "data/NuxTime.h"
#include "data/ServerText.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"
#include "support/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>

namespace {

const QByteArray scheme = R"(<?xml version="1.0" encoding="UTF-8"?>
<drawing>
  <scheme caption="ПС 110 кВ Тестовая"/>
  <page width="800" height="600">
    <symbol kind="breaker" x="300" y="120" voltage="110" name="В-110">
      <sdeobject rtid="11" visible="True"/>
      <techobject rtid="1011" equip="breaker"/>
      <meas id="102" prop="положение"/>
    </symbol>
    <line kind="air_line" points="300,140 300,400" voltage="110">
      <sdeobject rtid="12" visible="True"/>
      <techobject rtid="1012" equip="line"/>
      <meas id="202" prop="значение"/>
    </line>
    <histogram x="500" y="300" width="20" height="60" name="P ВЛ 110">
      <sdeobject rtid="13" visible="True"/>
      <techobject rtid="1013" equip="line"/>
      <meas id="202" prop="значение"/>
    </histogram>
    <value x="560" y="300" width="60" height="18" name="P">
      <sdeobject rtid="14" visible="True"/>
      <techobject rtid="1014" equip="line"/>
      <meas id="202" prop="значение"/>
    </value>
  </page>
</drawing>
)";

const QByteArray schemeStyle = R"(<?xml version="1.0" encoding="UTF-8"?>
<SchemeStyle><Background color="#ffffff"/><Voltage kv="110" color="#0000ff"/></SchemeStyle>
)";

const QByteArray symbolLibrary = R"(<?xml version="1.0" encoding="UTF-8"?>
<SymbolLibrary lineWidth="2"/>
)";

void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

ViewerSite::ViewerSite() : ViewerSite(TTestSite::Content::Empty) {}

ViewerSite::ViewerSite(TTestSite::Content content) : site(content)
{
    if (content == TTestSite::Content::Demo)
        return;
    const QString files = site.folder() + QStringLiteral("/files/");
    writeFile(files + "forms/.xsde_/test.xsde", scheme);
    writeFile(files + "forms/.xsde_/test.xsde_", scheme);
    writeFile(files + "scheme/default.zstyle", schemeStyle);
    writeFile(files + "scheme/default.sstl", symbolLibrary);

    using F = NURFieldType;
    const NURField key{"KeyLink", F::Char, 32};
    write("IdentifiedObject", {key, {"ClassName", F::Memo}, {"name_", F::Memo}},
          {{"breaker", "Breaker", toServerText("В-110")},
           {"line", "ACLineSegment", toServerText("ВЛ 110 Северная")},
           {"pos-102", "Discrete", toServerText("Положение В-110")},
           {"p-202", "Analog", toServerText("P ВЛ 110")}});
    write("Measurement",
          {key,
           {"locId", F::Int32},
           {"PowerSystemResourceKey", F::Char, 32},
           {"type_loc", F::Memo},
           {"measClass", F::Int32},
           {"signalKind", F::Int32}},
          {{"state-101", 101, "breaker", "state", 1},
           {"pos-102", 102, "breaker", "position", 1, 1},
           {"state-201", 201, "line", "state", 1},
           {"p-202", 202, "line", "analog", 3, 0}});
    write("Analog", {key, {"limitsOn1", F::Bool}, {"limit1a", F::Double}, {"limit1b", F::Double}},
          {{"p-202", true, 10.0, 90.0}});
}

CVorSchemeView* ViewerSite::open(const QString& command)
{
    return qobject_cast<CVorSchemeView*>(workstation().openModule(QStringLiteral("schView"), command));
}

bool ViewerSite::failed(const CVorSchemeView* viewer)
{
    const CPopMessageBox* box = viewer->popMessageBox();
    return box && box->isVisibleTo(viewer) && box->objectName() == QLatin1String("MOD_CLOSE");
}

bool ViewerSite::settled(CVorSchemeView* viewer)
{
    // Long enough for a loaded machine; a load that hangs fails the test rather than the run.
    const bool ended = QTest::qWaitFor(
        [viewer] { return failed(viewer) || (viewer->moduleBusy() == 0 && viewer->toolList().isEmpty()); },
        30000);
    return ended && !failed(viewer) && viewer->isSchemeOpened();
}

QMenu* ViewerSite::rightClick(CVorSchemeView* viewer, const CSchZironBaseItem* item)
{
    CSchView* view = viewer->view();
    const QPoint at = item ? view->mapFromScene(item->sceneBoundingRect().center()) : QPoint(5, 5);
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
    QMenu* menu = viewer->shownContextMenu();
    return menu && QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
}

QAction* ViewerSite::entry(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

void ViewerSite::write(const QByteArray& table, const CNUArray& records)
{
    writeRecords(*workstation().session(), table, records);
}

void ViewerSite::write(const QByteArray& table, std::initializer_list<NURField> fields,
                       const std::vector<std::vector<NURVar>>& rows, NURFlags flag)
{
    write(table, recordsOf(fields, rows, flag));
}

int ViewerSite::positionOf(CVorSchemeView* viewer, int element)
{
    const TSchBindSde* sde = viewer->binding().FindSde(element);
    if (!sde || sde->techs.isEmpty())
        return 0;
    for (const TSchBindMeas* meas : sde->techs.first()->meas)
        if (meas->signalKind == 1)
            return meas->id;
    return 0;
}

void ViewerSite::fieldSets(CVorSchemeView* viewer, int element, bool closed) const
{
    const double now = CTimeUTC();
    site.server().publish({positionOf(viewer, element), int(closed), 0, now, now});
}

QFileInfo ViewerSite::converted() const
{
    return QFileInfo(const_cast<ViewerSite*>(this)->workstation().rootDir + "files/forms/.xsde_/test.xml");
}

int ViewerSite::requestsOfALoad()
{
    const int before = transport().sentCount();
    CVorSchemeView* viewer = open();
    EXPECT_TRUE(viewer && settled(viewer));
    const int sent = transport().sentCount() - before;
    workstation().closeModule(viewer);
    return sent;
}
