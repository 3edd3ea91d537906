/*
 * Drives the workstation's host inside the test process and checks how it opens, restores,
 * commands, closes and shows its modules. The fixture gives the host a factory that notes every
 * name asked for and makes a Module for the two names it knows; Module writes down the host's
 * calls in order, and the tests compare that list. Requests go the other way through hostCall, and
 * those that the host carries out after the call has returned are awaited with the QTRY macros,
 * which turn the event loop. Where a test restarts the site, it takes its workstation anew
 * afterwards.
 */
#include "host/CWorkstation.h"
#include "client/CPopMessageBox.h"
#include "client/CVorCliAbo.h"
#include "client/CVorCliMod.h"
#include "client/CVorCliSes.h"
#include "client/CVorToolObject.h"
#include "host/CIdleDriver.h"
#include "host/CWorkstationWindow.h"
#include "host/TSchemeLoad.h"
#include "support/TTestSite.h"

#include <QTextCodec>

#include <gtest/gtest.h>

namespace {

/// A module as the host sees one: it notes what the host asks of it.
class Module : public CVorCliMod
{
public:
    /// As the viewer does: a frameless window of its own, hidden until the host shows it.
    explicit Module(CVorCliApp* app) : CVorCliMod(app)
    {
        // The host has to turn this window into a page of its own: the test of the tabs expects
        // isWindow() to be false after opening.
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        hide();
    }

    bool ModuleStart() override
    {
        // Noted before the base class starts, so "start" stands first in the list whatever the
        // start itself leads to.
        calls << "start";
        return CVorCliMod::ModuleStart();
    }
    int SetParamCommand(const QString& command) override
    {
        calls << "command " + command;
        // -1 is a refusal, after which the host opens another module for the same command; 1 means
        // that the command was taken.
        return refuseCommands ? -1 : 1;
    }
    int SetParamProfile(const QString& given) override
    {
        calls << "profile " + given;
        // Kept so that GetParamProfile gives back what was restored, unless a test sets another
        // profile by hand.
        profile = given;
        return 1;
    }
    QString GetParamProfile() override { return profile; }
    void SetParamState(const QString& given) override { calls << "state " + given; }
    QString GetParamState() override { return state; }
    void AppIdleEvent() override { ++idleCalls; }
    bool MessageData(NUXCliParam*) override
    {
        ++messages;
        return true;
    }

    // One entry for each noted call, its name and then its text, as in "command FILE=a.xsde_".
    // Idle calls and messages are only counted, since their number depends on the event loop.
    QStringList calls;
    QString profile;
    QString state;
    bool refuseCommands = false;
    int idleCalls = 0;
    int messages = 0;
};

struct Workstation : testing::Test {
    CWorkstation& start(int number = 1)
    {
        return site.workstation(number, [this](CVorCliApp* app, const char* name) -> CVorCliMod* {
            // The host hands the name over as Windows-1251 bytes, so it is decoded before it is
            // noted and compared.
            const QString module = QTextCodec::codecForName("Windows-1251")->toUnicode(name);
            made << module;
            // Null tells the host that the module is not installed; "VorRetro" takes this way.
            return module == "schView" || module == "schWall" ? new Module(app) : nullptr;
        });
    }

    static Module* module(CWorkstation& workstation, int index)
    {
        // The cast holds because the factory makes nothing but Module. An index past the end gives
        // null, so the tests check the number of open modules first.
        return static_cast<Module*>(workstation.openModules().value(index));
    }

    TTestSite site;
    QStringList made;
};

/// A host call as a module makes it; the texts are the module's and live through the call.
int run(CWorkstation& workstation, CVorCliMod& caller, int flag, QByteArray kind, QByteArray data)
{
    // The texts are taken by value to give the block writable buffers of its own. They are gone
    // when this function returns, so the host must have copied whatever it uses later.
    TCliCallBlock block{flag, 1, kind.data(), data.data()};
    return workstation.hostCall(caller, CliCall::Run, &block);
}

TEST_F(Workstation, GivesEachUserOfTheSiteItsKey)
{
    const QString key = start(1).userParams.getValue("KeyLink");
    EXPECT_EQ(key.size(), 32);
    EXPECT_NE(start(2).userParams.getValue("KeyLink"), key);
    EXPECT_EQ(start(1).userParams.getValue("login"), "dispatcher1");
    // The key has to come from what the site keeps: a key made anew at each start would differ
    // here.
    site.restart();
    EXPECT_EQ(start(1).userParams.getValue("KeyLink"), key);
}

TEST_F(Workstation, OpenModulesComeBackFromTheirProfilesAndStatesAtTheNextStart)
{
    {
        // The scope ends the use of this workstation and its modules before the site is restarted.
        CWorkstation& workstation = start();
        auto* scheme = static_cast<Module*>(workstation.openModule("schView", "FILE=a.xsde_"));
        ASSERT_NE(scheme, nullptr);
        EXPECT_EQ(scheme->calls, (QStringList{"start", "command FILE=a.xsde_"}));
        EXPECT_EQ(scheme->moduleName(), "schView");
        EXPECT_EQ(scheme->library(), TTestSite::plugin().library());
        // Only the profile has a scale, so the call noted after the restart shows which of the two
        // texts the module was restored from.
        scheme->profile = "cpp_mod=libVorScheme.schView,file=files/forms/.xsde_/a.xsde_,scale=150";
        scheme->state = "cpp_mod=libVorScheme.schView,file=files/forms/.xsde_/a.xsde_";
        ASSERT_NE(workstation.openModule("schWall"), nullptr);
        auto* closed = workstation.openModule("schView");
        // A module closed before the profiles are kept must not come back; neither must
        // "VorRetro", which never opened.
        workstation.closeModule(closed);
        EXPECT_EQ(workstation.openModule("VorRetro"), nullptr);
        workstation.keepProfiles();
    }
    site.restart();
    // Without this the names from the first start would stand before those that restoreModules
    // asks for.
    made.clear();
    CWorkstation& workstation = start();
    workstation.restoreModules();
    EXPECT_EQ(made, (QStringList{"schView", "schWall"}));
    ASSERT_EQ(workstation.openModules().size(), 2);
    EXPECT_EQ(
        module(workstation, 0)->calls,
        (QStringList{"start",
                     "profile cpp_mod=libVorScheme.schView,file=files/forms/.xsde_/a.xsde_,scale=150"}));
    // This module had an empty profile when it was kept, so the host gives it one that names just
    // the library and the module.
    EXPECT_EQ(module(workstation, 1)->calls, (QStringList{"start", "profile cpp_mod=libVorScheme.schWall"}));
}

TEST_F(Workstation, ARunOpensOurModulesAfterTheCallerHasReturned)
{
    CWorkstation& workstation = start();
    auto* caller = static_cast<Module*>(workstation.openModule("schView"));
    ASSERT_NE(caller, nullptr);

    // The part before the first semicolon becomes FILE and the semicolon becomes a comma:
    // "b.xsde_;object=K1" arrives as "FILE=b.xsde_,object=K1". With flag 0 the command is meant
    // for the caller itself.
    EXPECT_EQ(run(workstation, *caller, 0, "RUN_FILE", "b.xsde_;object=K1"), 1);
    // The call has already answered 1, yet the caller has seen nothing: the command comes later,
    // from the event loop, and not in the middle of the caller's own call.
    EXPECT_EQ(caller->calls, QStringList{"start"});
    QTRY_COMPARE(caller->calls.size(), 2);
    EXPECT_EQ(caller->calls.last(), "command FILE=b.xsde_,object=K1");

    // Flag 1 opens a new module for the file and leaves the caller's list as it was.
    EXPECT_EQ(run(workstation, *caller, 1, "RUN_FILE", "c.xsde_"), 1);
    QTRY_COMPARE(workstation.openModules().size(), 2);
    EXPECT_EQ(module(workstation, 1)->calls, (QStringList{"start", "command FILE=c.xsde_"}));

    // A viewer busy with a load refuses the command, and the scheme opens beside it.
    caller->refuseCommands = true;
    EXPECT_EQ(run(workstation, *caller, 0, "RUN_FILE", "d.xsde_"), 1);
    QTRY_COMPARE(workstation.openModules().size(), 3);
    EXPECT_EQ(module(workstation, 2)->calls, (QStringList{"start", "command FILE=d.xsde_"}));

    // The module is chosen by cpp_mod, whose last part is "schWall", and not by the name in front
    // of the semicolon.
    EXPECT_EQ(run(workstation, *caller, 0, "RUN_MOD", "VorCpp.modCpp;cpp_mod=libVorScheme.schWall"), 1);
    QTRY_COMPARE(workstation.openModules().size(), 4);
    EXPECT_EQ(workstation.openModules().last()->moduleName(), "schWall");
}

TEST_F(Workstation, WhatIsNotInstalledIsSaidPlainly)
{
    CWorkstation& workstation = start();
    auto* caller = workstation.openModule("schView");
    ASSERT_NE(caller, nullptr);
    workstation.window()->show();
    CPopMessageBox* box = workstation.window()->messageBox();

    const struct {
        int code;
        QByteArray kind;
        QString said;
    } cases[] = {
        {CliCall::Run, "RUN_MOD", "Модуль «VorRetro.modRetroQuick» не установлен на этом рабочем месте."},
        {CliCall::LogRecord, "0123", "Модуль оперативного журнала не установлен на этом рабочем месте."},
        {CliCall::ShowGis, "GIS-7", "Геоинформационный модуль (ГИС) не установлен на этом рабочем месте."},
    };
    for (const auto& [code, kind, said] : cases) {
        // Hidden before each case, so that a box left by the case before cannot pass for this
        // one's.
        box->hide();
        QByteArray command = kind;
        // Only the run call gets this text, and its message names the part before the semicolon.
        // The other two calls pass null and have messages of their own.
        QByteArray data = "VorRetro.modRetroQuick;key=12";
        TCliCallBlock block{0, 1, command.data(), code == CliCall::Run ? data.data() : nullptr};
        EXPECT_EQ(workstation.hostCall(*caller, code, &block), 0) << code;
        EXPECT_TRUE(box->isVisible()) << code;
        EXPECT_EQ(box->text(), said);
        EXPECT_EQ(box->windowTitle(), "Модуль не установлен");
    }
    EXPECT_EQ(workstation.hostCall(*caller, CliCall::CanLogRecord, nullptr), 0);
    // Modules open from the event loop, so the loop is turned once before counting; an opening
    // still waiting there would otherwise be missed.
    QCoreApplication::processEvents();
    EXPECT_EQ(workstation.openModules().size(), 1);
}

TEST_F(Workstation, AModuleIsClosedAtItsRequestOnceItsSlotHasReturned)
{
    CWorkstation& workstation = start();
    // A QPointer turns null when its object is deleted, which lets the test see the closing
    // without touching a dead module.
    QPointer<CVorCliMod> caller = workstation.openModule("schView");
    ASSERT_TRUE(caller);
    TCliCallBlock zero;
    EXPECT_EQ(workstation.hostCall(*caller, CliCall::CloseModule, &zero), 1);
    // Still alive here, because in real use the module's own slot is what made the call and has
    // yet to return.
    EXPECT_TRUE(caller);
    QTRY_VERIFY(caller.isNull());
    EXPECT_TRUE(workstation.openModules().isEmpty());
}

TEST_F(Workstation, ModulesArePagesOfTabsWithCaptionAndAlarm)
{
    CWorkstation& workstation = start();
    workstation.window()->show();
    auto* scheme = workstation.openModule("schView");
    EXPECT_FALSE(scheme->isWindow());
    EXPECT_TRUE(scheme->isVisible());
    EXPECT_EQ(workstation.window()->tabText(scheme), "schView");
    scheme->setCaption("PS1.xsde_");
    // The new caption is looked for on the tab after this notice, while the alarm sign below is
    // expected straight after SetIsAlarm.
    scheme->SendNotify(1);
    EXPECT_EQ(workstation.window()->tabText(scheme), "PS1.xsde_");
    EXPECT_FALSE(workstation.window()->hasAlarmSign(scheme));
    scheme->SetIsAlarm(true);
    EXPECT_TRUE(workstation.window()->hasAlarmSign(scheme));
    scheme->SetIsAlarm(false);
    EXPECT_FALSE(workstation.window()->hasAlarmSign(scheme));
}

TEST_F(Workstation, MessagesAreDeliveredAndIdleCallsFollowWhatHappens)
{
    CWorkstation& workstation = start(1);
    CWorkstation& other = start(2);
    auto* listener = static_cast<Module*>(workstation.openModule("schView"));
    const int code = 1402;
    // The event must carry the same code to be delivered; it is sent from the other workstation's
    // session, so it has to pass between two clients of the site.
    ASSERT_TRUE(listener->abo()->SubEvent(&code, 1));
    // Both workstations are served by the one driver, the sender as well as the listener.
    CIdleDriver driver([&] {
        workstation.idle();
        other.idle();
    });

    ASSERT_TRUE(other.session()->EventNew(0, 0, code, {}, "обновить", {}, nullptr, 0, {}));
    QTRY_COMPARE(listener->messages, 1);

    // Once the loop has nothing to do it waits: a driver that spins would count thousands of idle calls.
    QEventLoop loop;
    // An empty timer that wakes the loop at once, so that at least one idle call is due; the next
    // timer ends the loop after 100 ms.
    QTimer::singleShot(0, &loop, [] {});
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    const int before = listener->idleCalls;
    loop.exec();
    EXPECT_GE(listener->idleCalls, before + 1);
    EXPECT_LE(listener->idleCalls, before + 10);
}

/// A step of a load that is never run: its state is set by hand.
class Step : public CVorToolObject
{
public:
    using CVorToolObject::CVorToolObject;
    void run() override {}
};

TEST_F(Workstation, ASchemeIsShownWhenItsJobEndsAndFailedWhenAnErrorLeavesNoToolAtWork)
{
    CWorkstation& workstation = start();
    auto* module = workstation.openModule("schView");
    // The error text from before the load is what loadState compares with: only a text that
    // differs from it counts as an error of this load.
    const QString before = module->lastError();
    module->RestructureBegin("loadpubsch");
    EXPECT_EQ(loadState(*module, before), LoadState::Loading);

    {
        Step convert(module);
        module->SetError("Ошибка при загрузке схемы (bindnci, 3)");
        // The error alone does not end the load while a tool that has not failed still belongs to
        // the module.
        EXPECT_EQ(loadState(*module, before), LoadState::Loading);
        convert.setState(CVorToolObject::Failed);
        EXPECT_EQ(loadState(*module, before), LoadState::Failed);
    }
    // The tool is gone now, and an error with no tool left counts as failed just as one with a
    // failed tool does.
    EXPECT_EQ(loadState(*module, before), LoadState::Failed);
    // With the present error given as the earlier one there is nothing new, so the unfinished job
    // counts as loading again.
    EXPECT_EQ(loadState(*module, module->lastError()), LoadState::Loading);

    module->RestructureEnd();
    // The end of the job outweighs the error, which still differs from the earlier text.
    EXPECT_EQ(loadState(*module, before), LoadState::Shown);
}

} // namespace
