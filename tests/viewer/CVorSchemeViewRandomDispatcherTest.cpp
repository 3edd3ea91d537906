#include "viewer/TViewerSite.h"

#include "binding/TSchBindMeas.h"
#include "binding/TSchBindSde.h"
#include "binding/TSchBindTech.h"
#include "client/CPopTemplate.h"
#include "client/CVorToolObject.h"
#include "data/NuxTime.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchModelDigitalItem.h"
#include "scheme/items/CSchModelMarkItem.h"
#include "scheme/items/CSchModelObjKAItem.h"
#include "scheme/items/CSchModelTempEquipItem.h"
#include "scheme/items/CSchModelTextItem.h"
#include "scheme/view/CSchView.h"
#include "server/CVorServer.h"
#include "viewer/composite/CVorCompositeDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <atomic>
#include <iostream>
#include <thread>

namespace {

const QString deadStyle = QStringLiteral("Обесточен");
const QString groundStyle = QStringLiteral("Заземлен");
const QStringList schemes{QStringLiteral("ps-severnaya.xsde"), QStringLiteral("rajon.xsde")};

/// A number from the environment, or `fallback` without one.
quint32 setting(const char* name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

/// What a picture tells the dispatcher, one line for each item, in an order that does not depend on
/// how the items came: positions, values, texts, the styles of alarms, quality and topology, marks with
/// their places and temporary elements with their terminals. The trace and the selection are the
/// dispatcher's own view and stay out.
QStringList picture(const CSchModel& model)
{
    QStringList lines;
    for (QGraphicsItem* graphics : model.items()) {
        const auto* item = dynamic_cast<const CSchZironBaseItem*>(graphics);
        if (!item)
            continue;
        QStringList styles = item->getSelectionStyleNames();
        styles.removeAll(QStringLiteral("ЗИРОН_ТРАССИРОВКА"));
        styles.sort();
        // Marks and temporary elements are numbered by the model as they come; their keys name them.
        const bool placed =
            dynamic_cast<const CSchModelMarkItem*>(item) || dynamic_cast<const CSchModelTempEquipItem*>(item);
        QString line = QStringLiteral("%1 %2 [%3]")
                           .arg(placed ? QString() : QString::number(item->getRTID()))
                           .arg(item->getName(), styles.join(','));
        if (const auto* device = dynamic_cast<const CSchModelObjKAItem*>(item))
            line += QStringLiteral(" position %1 trolley %2")
                        .arg(int(device->getPosition()))
                        .arg(int(device->getTrolley()));
        if (const auto* digital = dynamic_cast<const CSchModelDigitalItem*>(item))
            line += digital->hasValue() ? QStringLiteral(" value %1 band %2")
                                              .arg(digital->getValue())
                                              .arg(digital->getLimitBand())
                                        : QStringLiteral(" no value");
        else if (const auto* text = dynamic_cast<const CSchModelTextItem*>(item))
            line += QStringLiteral(" text ") + text->getText();
        if (const auto* markItem = dynamic_cast<const CSchModelMarkItem*>(item)) {
            const Mark_struct* mark = markItem->getMark();
            line += QStringLiteral(" mark %1 %2 at %3,%4 turned %5 step %6 %7")
                        .arg(mark->keyLink, mark->markType)
                        .arg(mark->x)
                        .arg(mark->y)
                        .arg(mark->angle)
                        .arg(mark->scaleStep)
                        .arg(mark->text);
        }
        if (const auto* temp = dynamic_cast<const CSchModelTempEquipItem*>(item)) {
            const TempEquip_struct& record = temp->record();
            line += QStringLiteral(" temporary %1 kind %2 at %3:%4 %5:%6")
                        .arg(record.keyLink)
                        .arg(record.kind)
                        .arg(record.rtid1)
                        .arg(record.terminalNumber1)
                        .arg(record.rtid2)
                        .arg(record.terminalNumber2);
        }
        lines << line;
    }
    lines.sort();
    return lines;
}

/// Everything of `picture` that differs, for a failure that can be read.
QString difference(const QStringList& shown, const QStringList& fresh)
{
    QString text;
    for (const QString& line : shown)
        if (!fresh.contains(line))
            text += QStringLiteral("\n  shown only: ") + line;
    for (const QString& line : fresh)
        if (!shown.contains(line))
            text += QStringLiteral("\n  fresh only: ") + line;
    return text;
}

/// Two dispatchers on the demonstration site, each at a workstation of the host with the real plug-in,
/// doing at random what a dispatcher does with a scheme while the field switches and requests fail,
/// come late or arrive damaged. The run is the same for a seed; the seed and the actions done are told
/// when an invariant breaks, and `VOR_DISPATCHER_SEED` and `VOR_DISPATCHER_ACTIONS` repeat or lengthen it.
class RandomDispatcher : public ViewerSite
{
protected:
    RandomDispatcher()
        : ViewerSite(TTestSite::Content::Demo), seed(setting("VOR_DISPATCHER_SEED", 1)), plan(seed),
          random(seed + 1)
    {}

    struct Station {
        int number = 0;
        QPointer<CVorSchemeView> viewer;
        QString scheme;
    };

    void SetUp() override
    {
        for (Station& station : stations) {
            station.number = int(&station - stations) + 1;
            openViewer(station, schemes.value(station.number - 1));
            ASSERT_TRUE(settled(station.viewer)) << station.viewer->lastError().toStdString();
        }
        // A pop-up that holds the event loop of its own, such as a file dialog, is answered by
        // cancelling it, as the dispatcher would who opened it by chance.
        QObject::connect(&modalCanceller, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        modalCanceller.start(100);
        for (int n : {1, 2})
            transports[n - 1] = &site.transport(n);
        // Held requests go on after a moment, from a thread of their own, since the viewer may wait
        // for one on the thread of the event loop.
        delayer = std::thread([this] {
            while (!stopping) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                for (int n : {1, 2})
                    transports[n - 1]->release();
            }
        });
    }

    void TearDown() override
    {
        stopping = true;
        if (delayer.joinable())
            delayer.join();
        modalCanceller.stop();
    }

    void openViewer(Station& station, const QString& scheme)
    {
        station.scheme = scheme;
        station.viewer = qobject_cast<CVorSchemeView*>(
            site.workstation(station.number).openModule(QStringLiteral("schView"), "FILE=" + scheme));
        ASSERT_TRUE(station.viewer);
        station.viewer->window()->resize(1200, 900);
        station.viewer->window()->show();
    }

    CWorkstation& workstationOf(const Station& station) { return site.workstation(station.number); }

    /// Waits until no tool of the viewer works and its job has ended, or a failed load has left it
    /// without a scheme or asks to close, which keeps its job open until the next load; false when that
    /// takes more than half a minute.
    bool quiet(Station& station)
    {
        CWorkstation& host = workstationOf(station);
        return QTest::qWaitFor(
            [&] {
                host.idle();
                const CVorSchemeView* viewer = station.viewer;
                return !viewer || failed(viewer)
                       || (viewer->toolList().isEmpty()
                           && (viewer->moduleBusy() == 0 || !viewer->isSchemeOpened()));
            },
            30000);
    }

    int pick(int count) { return count > 0 ? int(random.bounded(quint32(count))) : 0; }
    bool chance(int percent) { return int(random.bounded(100u)) < percent; }

    /// A bound item of the scheme shown, brought into sight as the dispatcher scrolls to it.
    CSchZironBaseItem* anyItem(Station& station, bool (*wanted)(const CSchZironBaseItem*) = nullptr)
    {
        CSchModel* model = station.viewer->model();
        if (!model || !station.viewer->isSchemeOpened())
            return nullptr;
        QList<CSchZironBaseItem*> items;
        for (int i = 0; i < model->getNumberOfItems(); ++i) {
            CSchZironBaseItem* item = model->getItemByIndex(i);
            if (item->getRTID() > 0 && station.viewer->binding().FindSde(item->getRTID())
                && (!wanted || wanted(item)))
                items << item;
        }
        if (items.isEmpty())
            return nullptr;
        CSchZironBaseItem* item = items.value(pick(int(items.size())));
        if (chance(50))
            station.viewer->slot_ZoomOriginal();
        station.viewer->view()->centerOn(item);
        return item;
    }

    static bool isSwitch(const CSchZironBaseItem* item)
    {
        return dynamic_cast<const CSchModelObjKAItem*>(item);
    }
    static bool isComposite(const CSchZironBaseItem* item) { return item->isComposite(); }

    /// The menu that a right click on the item, or on the scheme without one, brings up; none while a
    /// pop-up holds the scheme still.
    QMenu* menuOf(Station& station, const CSchZironBaseItem* item)
    {
        CSchView* view = station.viewer->view();
        const QPoint at = item ? view->mapFromScene(item->sceneBoundingRect().center()) : QPoint(5, 5);
        const QMenu* before = station.viewer->shownContextMenu();
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, at);
        QMenu* menu = station.viewer->shownContextMenu();
        if (!menu || (menu == before && !menu->isVisible()))
            return nullptr;
        return QTest::qWaitFor([menu] { return menu->isVisible(); }, 1000) ? menu : nullptr;
    }

    /// The enabled leaves of a menu and its submenus.
    static QList<QAction*> leaves(const QMenu* menu)
    {
        QList<QAction*> found;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() || !action->isEnabled() || !action->isVisible())
                continue;
            if (action->menu())
                found += leaves(action->menu());
            else
                found << action;
        }
        return found;
    }

    /// Shows the menu of an item, or of the scheme without one, and chooses one of its entries; with
    /// `text` that entry, when the menu has it.
    void chooseFromMenu(Station& station, const CSchZironBaseItem* item, const QString& text = {})
    {
        const int rtid = item ? item->getRTID() : 0;
        QMenu* menu = menuOf(station, item);
        if (!menu)
            return;
        const QList<QAction*> entries = leaves(menu);
        QAction* chosen = nullptr;
        for (QAction* action : entries)
            if (!text.isEmpty() && action->text() == text)
                chosen = action;
        if (!chosen && text.isEmpty() && !entries.isEmpty() && chance(85))
            chosen = entries.value(pick(int(entries.size())));
        log(QStringLiteral("menu of %1: %2").arg(rtid).arg(chosen ? chosen->text() : "closed"));
        menu->hide();
        if (chosen)
            chosen->trigger();
    }

    /// The pop-ups of the workstation that are on screen.
    QList<CPopTemplate*> popups(const Station& station)
    {
        QList<CPopTemplate*> shown;
        if (!station.viewer)
            return shown;
        for (CPopTemplate* popup : station.viewer->window()->findChildren<CPopTemplate*>())
            if (popup->isVisible())
                shown << popup;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* popup = qobject_cast<CPopTemplate*>(widget);
                popup && popup->isVisible() && !shown.contains(popup))
                shown << popup;
        return shown;
    }

    /// Answers a pop-up as a dispatcher who reads it: a row of each tree chosen, a side of each pair
    /// chosen, boxes ticked, then mostly its accepting button pressed, else another; or it is closed
    /// unanswered. A window of a composite mostly stays open.
    void answer(Station& station, CPopTemplate* popup)
    {
        const QPointer<CPopTemplate> alive(popup);
        const QString name = QString::fromLatin1(popup->metaObject()->className());
        if (qobject_cast<CVorCompositeDialog*>(popup) && chance(60))
            return;
        if (chance(15)) {
            log("closed " + name);
            popup->close();
            return;
        }
        for (QTreeWidget* tree : popup->findChildren<QTreeWidget*>()) {
            tree->expandAll();
            QList<QTreeWidgetItem*> rows;
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->childCount() == 0 && ((*it)->flags() & Qt::ItemIsEnabled))
                    rows << *it;
            if (!rows.isEmpty())
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                  tree->visualItemRect(rows.value(pick(int(rows.size())))).center());
        }
        const auto usable = [&](auto* button) { return button->isVisible() && button->isEnabled(); };
        for (QRadioButton* radio : popup->findChildren<QRadioButton*>())
            if (usable(radio) && chance(50))
                QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
        for (QCheckBox* box : popup->findChildren<QCheckBox*>())
            if (alive && usable(box) && chance(60))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        if (!alive || !quiet(station))
            return;
        // The colour dialog's screen picker holds the pointer until a click elsewhere, which is no
        // answer.
        const QStringList accepting{"ОК", "OK", "Да", "Установить", "Снять", "Применить", "Удалить"};
        QList<QPushButton*> buttons;
        QList<QPushButton*> accepts;
        for (QPushButton* button : popup->findChildren<QPushButton*>()) {
            const QString text = button->text().remove('&');
            if (!usable(button) || text.contains(QStringLiteral("с экрана")))
                continue;
            buttons << button;
            if (accepting.contains(text))
                accepts << button;
        }
        QPushButton* pressed = !accepts.isEmpty() && chance(75) ? accepts.value(pick(int(accepts.size())))
                                                                : buttons.value(pick(int(buttons.size())));
        if (pressed) {
            log(QStringLiteral("pressed \"%1\" of %2").arg(pressed->text(), name));
            QTest::mouseClick(pressed, Qt::LeftButton);
        }
        if (quiet(station) && alive && alive->isVisible() && chance(50)) {
            log("closed " + name);
            alive->close();
        }
    }

    void answerAll(Station& station)
    {
        for (int round = 0; round < 3; ++round) {
            const QList<CPopTemplate*> shown = popups(station);
            if (shown.isEmpty())
                return;
            CPopTemplate* popup = shown.value(pick(int(shown.size())));
            log(QStringLiteral("answers %1 \"%2\"")
                    .arg(popup->metaObject()->className(), popup->windowTitle()));
            answer(station, popup);
            ASSERT_TRUE(quiet(station)) << "a pop-up's answer does not end: " << busy(station);
        }
    }

    // The dispatcher's actions: each starts with the viewer quiet.
    void objectMenu(Station& s) { chooseFromMenu(s, anyItem(s)); }
    void commonMenu(Station& s) { chooseFromMenu(s, nullptr); }
    void setMark(Station& s)
    {
        chooseFromMenu(s, anyItem(s), QStringLiteral("Установить пометку..."));
        answerAll(s);
    }
    void removeMark(Station& s)
    {
        CSchModel* model = s.viewer->model();
        if (!model)
            return;
        QList<CSchModelMarkItem*> marks;
        for (QGraphicsItem* graphics : model->items())
            if (auto* mark = dynamic_cast<CSchModelMarkItem*>(graphics))
                marks << mark;
        if (marks.isEmpty())
            return;
        CSchModelMarkItem* mark = marks.value(pick(int(marks.size())));
        log(QStringLiteral("removes mark %1").arg(mark->getMark()->keyLink));
        s.viewer->view()->centerOn(mark);
        chooseFromMenu(s, mark, QStringLiteral("Удалить пометку"));
        answerAll(s);
    }
    /// Switches a breaker off in the field first, so that there is dead equipment to set it on.
    void placeTemporary(Station& s)
    {
        const CSchZironBaseItem* device = anyItem(s, isSwitch);
        const int rtid = device ? device->getRTID() : 0;
        if (!device || !positionOf(s.viewer, rtid))
            return;
        fieldSets(s.viewer, rtid, false);
        // Meanwhile anything may come, a new load too.
        QTest::qWait(50);
        device = s.viewer && s.viewer->model() ? s.viewer->model()->getZironItemFromId(rtid, 1, 1) : nullptr;
        if (!device)
            return;
        QMenu* menu = menuOf(s, device);
        const QAction* sub = menu ? entry(menu, QStringLiteral("Временный элемент")) : nullptr;
        if (!sub || !sub->menu())
            return;
        const QList<QAction*> entries = leaves(sub->menu());
        menu->hide();
        if (!entries.isEmpty()) {
            QAction* chosen = entries.value(pick(int(entries.size())));
            log(QStringLiteral("temporary element at %1: %2").arg(rtid).arg(chosen->text()));
            chosen->trigger();
            answerAll(s);
        }
    }
    void removeTemporary(Station& s)
    {
        const QList<CSchModelTempEquipItem*> placed =
            s.viewer->model() ? s.viewer->model()->getTempEquipItems() : QList<CSchModelTempEquipItem*>();
        if (placed.isEmpty())
            return;
        CSchModelTempEquipItem* temp = placed.value(pick(int(placed.size())));
        s.viewer->view()->centerOn(temp);
        chooseFromMenu(s, temp, QStringLiteral("Снять временный элемент"));
        answerAll(s);
    }
    void openComposite(Station& s)
    {
        CSchZironBaseItem* composite = anyItem(s, isComposite);
        if (!composite)
            return;
        log(QStringLiteral("opens composite %1").arg(composite->getRTID()));
        QTest::mouseDClick(s.viewer->view()->viewport(), Qt::LeftButton, {},
                           s.viewer->view()->mapFromScene(composite->getAnchorPoint()));
    }
    void closeComposite(Station& s)
    {
        const auto windows = s.viewer->findChildren<CVorCompositeDialog*>();
        if (!windows.isEmpty())
            windows.value(pick(int(windows.size())))->close();
    }
    void hint(Station& s)
    {
        CSchZironBaseItem* item = anyItem(s);
        if (!item)
            return;
        if (!s.viewer->isHintMode())
            s.viewer->findChild<QAction*>(QStringLiteral("actHintMode"))->trigger();
        CSchView* view = s.viewer->view();
        const QPoint at = view->mapFromScene(item->sceneBoundingRect().center());
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    }
    /// The present, frozen, as the clock's action does; or a time of the last hour, as the date dialog
    /// gives it.
    void enterArchive(Station& s)
    {
        if (chance(50))
            s.viewer->findChild<QAction*>(QStringLiteral("actTimeCurrentUpdate"))->trigger();
        else
            s.viewer->slot_SelectArchivDateTime(
                NuxTime_to_DateTime(std::floor(CTimeUTC()) - random.bounded(3600)));
    }
    void realTime(Station& s)
    {
        if (QAction* live = s.viewer->findChild<QAction*>(QStringLiteral("actTimeAutoUpdate"));
            !live->isChecked())
            live->trigger();
    }
    void reload(Station& s)
    {
        s.scheme = schemes.value(pick(int(schemes.size())));
        log(QStringLiteral("loads %1").arg(s.scheme));
        s.viewer->SetParamCommand("FILE=" + s.scheme);
    }
    void reopen(Station& s)
    {
        workstationOf(s).closeModule(s.viewer);
        openViewer(s, schemes.value(pick(int(schemes.size()))));
    }
    void field(Station& s)
    {
        if (CSchZironBaseItem* device = anyItem(s, isSwitch);
            device && positionOf(s.viewer, device->getRTID()))
            fieldSets(s.viewer, device->getRTID(), chance(60));
    }
    void waitAMoment(Station&) { QTest::qWait(int(random.bounded(50u, 1200u))); }

    using Step = void (RandomDispatcher::*)(Station&);
    struct Action {
        const char* what;
        int weight;
        Step step;
    };
    // clang-format off
    const Action actions[16] = {
        {"object menu", 14, &RandomDispatcher::objectMenu},
        {"common menu", 5, &RandomDispatcher::commonMenu},
        {"set a mark", 8, &RandomDispatcher::setMark},
        {"remove a mark", 5, &RandomDispatcher::removeMark},
        {"place a temporary element", 8, &RandomDispatcher::placeTemporary},
        {"remove a temporary element", 5, &RandomDispatcher::removeTemporary},
        {"open a composite window", 5, &RandomDispatcher::openComposite},
        {"close a composite window", 3, &RandomDispatcher::closeComposite},
        {"hint", 8, &RandomDispatcher::hint},
        {"archive time", 5, &RandomDispatcher::enterArchive},
        {"real time", 4, &RandomDispatcher::realTime},
        {"reload", 3, &RandomDispatcher::reload},
        {"close and open the viewer", 1, &RandomDispatcher::reopen},
        {"the field switches", 6, &RandomDispatcher::field},
        {"answer the pop-ups", 10, &RandomDispatcher::answerAll},
        {"wait", 3, &RandomDispatcher::waitAMoment},
    };
    // clang-format on

    const Action& anyAction()
    {
        int total = 0;
        for (const Action& action : actions)
            total += action.weight;
        int at = int(plan.bounded(quint32(total)));
        for (const Action& action : actions)
            if ((at -= action.weight) < 0)
                return action;
        return actions[0];
    }

    /// One of the next few requests of the station is lost or comes late. A damaged request that still
    /// reads as one asks the server something else, which no client can tell: damage comes only with
    /// `VOR_DISPATCHER_DAMAGE`, and then only crashes and hangs are looked for.
    void maybeFail(const Station& station)
    {
        if (!chance(25))
            return;
        using Fault = CFaultyTransport::Fault;
        const struct {
            Fault fault;
            const char* name;
        } faults[] = {{Fault::NotSent, "not sent"}, {Fault::Held, "held"}, {Fault::Damaged, "damaged"}};
        const auto& chosen = faults[pick(damaging ? 3 : 2)];
        const int n = 1 + pick(4);
        log(QStringLiteral("request %1 from now: %2").arg(n).arg(chosen.name));
        transports[station.number - 1]->inject(n, chosen.fault);
    }

    /// What keeps a viewer busy.
    static std::string busy(const Station& station)
    {
        if (!station.viewer)
            return "no viewer";
        QStringList tools;
        for (const CVorToolObject* tool : station.viewer->toolList())
            tools << tool->metaObject()->className();
        return QStringLiteral("busy %1, tools %2")
            .arg(station.viewer->moduleBusy())
            .arg(tools.join(','))
            .toStdString();
    }

    void log(const QString& text) { note(QStringLiteral("    ") + text); }
    /// Kept for the failure's message; told at once with `VOR_DISPATCHER_TRAIL`, so that a crash shows
    /// its way too.
    void note(const QString& line)
    {
        done << line;
        if (tellTrail)
            std::cerr << line.toStdString() << std::endl;
    }
    std::string trail() const
    {
        return QStringLiteral("seed %1 (VOR_DISPATCHER_SEED=%1 repeats it); the last actions:\n%2")
            .arg(seed)
            .arg(done.mid(std::max<qsizetype>(0, done.size() - 40)).join('\n'))
            .toStdString();
    }

    /// Faults off, late requests gone through, pop-ups closed, each viewer in real time on a shown scheme
    /// with no trace: then it must show what a fresh load shows.
    void calmDown()
    {
        for (CFaultyTransport* transport : transports)
            transport->calm();
        for (Station& station : stations) {
            ASSERT_TRUE(quiet(station)) << trail();
            if (!station.viewer)
                openViewer(station, station.scheme);
            for (CPopTemplate* popup : popups(station))
                popup->close();
            if (QMenu* menu = station.viewer->shownContextMenu())
                menu->hide();
            if (!station.viewer->isSchemeOpened() || failed(station.viewer)) {
                workstationOf(station).closeModule(station.viewer);
                openViewer(station, station.scheme);
            } else if (station.viewer->archiveTime() != 0.0) {
                realTime(station);
            }
            ASSERT_TRUE(settled(station.viewer)) << trail();
            // A link may have brought another scheme into the viewer.
            station.scheme = station.viewer->fileName();
            station.viewer->findChild<QAction*>(QStringLiteral("actTraceReset"))->trigger();
        }
    }

    void expectAsFresh(Station& station)
    {
        CVorSchemeView* fresh = qobject_cast<CVorSchemeView*>(
            site.workstation(3).openModule(QStringLiteral("schView"), "FILE=" + station.scheme));
        ASSERT_TRUE(fresh && settled(fresh)) << trail();
        // The refresh tick brings the last values and styles on screen.
        const bool same = QTest::qWaitFor(
            [&] {
                workstationOf(station).idle();
                return picture(*station.viewer->model()) == picture(*fresh->model());
            },
            5000);
        EXPECT_TRUE(same)
            << "workstation " << station.number << " on " << station.scheme.toStdString() << ", fresh on "
            << fresh->fileName().toStdString() << ", modules " << workstationOf(station).openModules().size()
            << ", colouring " << station.viewer->isTopologyGround() << " of its model "
            << (station.viewer->topology().model() == station.viewer->model())
            << difference(picture(*station.viewer->model()), picture(*fresh->model())).toStdString() << "\n"
            << trail();
        // Whatever the server's network calls live and ungrounded is shown so.
        for (int i = 0; i < fresh->model()->getNumberOfItems(); ++i) {
            const CSchZironBaseItem* item = fresh->model()->getItemByIndex(i);
            const TSchBindTech* tech = fresh->binding().FindTech(item->getRTID_Tech());
            if (!tech || !tech->stateMeas || (tech->stateMeas->valueFlags & (0xFu << 18 | 0xFu << 24)))
                continue;
            const CSchZironBaseItem* shown =
                station.viewer->model()->getZironItemFromId(item->getRTID(), 1, 1);
            ASSERT_TRUE(shown);
            const QStringList styles = shown->getSelectionStyleNames();
            EXPECT_FALSE(styles.contains(deadStyle) || styles.contains(groundStyle))
                << item->getRTID() << " is live on the server and shown " << styles.join(',').toStdString()
                << "\n"
                << trail();
        }
        site.workstation(3).closeModule(fresh);
    }

    const quint32 seed;
    const bool damaging = qEnvironmentVariableIsSet("VOR_DISPATCHER_DAMAGE");
    const bool tellTrail = qEnvironmentVariableIsSet("VOR_DISPATCHER_TRAIL");
    /// The stations and actions in their order, apart from the choices within an action, which depend
    /// on what is on screen: so a seed always gives the same plan.
    QRandomGenerator plan;
    QRandomGenerator random;
    Station stations[2];
    CFaultyTransport* transports[2] = {};
    QStringList done;
    QTimer modalCanceller;
    std::thread delayer;
    std::atomic<bool> stopping = false;
};

} // namespace

TEST_F(RandomDispatcher, TwoDispatchersAtRandomLeaveEachPictureAsAFreshLoadShowsIt)
{
    const quint32 count = setting("VOR_DISPATCHER_ACTIONS", 250);
    // Told first, so that a run that crashes can be repeated too.
    std::cerr << "random dispatcher: seed " << seed << ", " << count << " actions\n";
    for (quint32 n = 0; n < count; ++n) {
        Station& station = stations[plan.bounded(2u)];
        if (!station.viewer)
            openViewer(station, station.scheme);
        const Action& action = anyAction();
        note(QStringLiteral("%1. workstation %2: %3").arg(n + 1).arg(station.number).arg(action.what));
        maybeFail(station);
        QElapsedTimer took;
        took.start();
        (this->*action.step)(station);
        ASSERT_FALSE(HasFatalFailure()) << trail();
        ASSERT_TRUE(quiet(station)) << "an action does not end: " << busy(station) << "\n" << trail();
        if (took.elapsed() > 2000)
            log(QStringLiteral("took %1 ms").arg(took.elapsed()));
    }
    calmDown();
    ASSERT_FALSE(HasFatalFailure());
    if (damaging)
        return;
    for (Station& station : stations)
        expectAsFresh(station);
}
