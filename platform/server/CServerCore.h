#pragma once

#include "server/CSiteDatabase.h"
#include "server/TCalcService.h"
#include "server/TClockWatch.h"
#include "server/TDuplicates.h"
#include "server/TEventJournal.h"
#include "server/TFormWatcher.h"
#include "server/TLimitAlarms.h"
#include "server/TLiteModel.h"
#include "server/TManualInput.h"
#include "server/TObjectHint.h"
#include "server/TObjectRename.h"
#include "server/TOperLog.h"
#include "server/TRecordStore.h"
#include "server/TRecordWriter.h"
#include "server/TUserRights.h"
#include "server/TUserStore.h"
#include "server/TValueStore.h"
#include "server/TVideoWalls.h"
#include "server/solver/TLiveNetwork.h"

#include <functional>
#include <map>
#include <memory>

class CServerThread;
class CSimulationRun;
class TRemoteControl;
class TSession;

/// The server as its thread sees it: the site's database and the services over it, the sessions and
/// what their modules subscribe to. Every request goes through one table of handlers. Everything here
/// runs on the server thread.
class CServerCore
{
public:
    CServerCore(QString folder, std::unique_ptr<CSiteDatabase> db, CServerThread& thread);
    ~CServerCore();

    TResult<std::shared_ptr<TSession>> attach(const QByteArray& login);
    void forget(const std::shared_ptr<TSession>& session);
    /// Writes what is pending and tells every session that the server is gone.
    void close();

    /// One transaction: a refused request is rolled back alone, and its messages are dropped.
    void serve(const std::shared_ptr<TSession>& session, const TRequestBlock& block);
    /// A value from the field, with the alarms of the limits it crosses; a value of the past raises
    /// none.
    void publish(const TMeasValue& value, bool raiseAlarms = true);
    /// An event of the server's own: journaled, then sent to the modules that take its code.
    void raise(TEvent event);

    TUserStore& users() { return m_users; }
    TUserRights& rights() { return m_rights; }

private:
    using Handler = std::function<TReply(TRequestContext&)>;

    TReply dispatch(TRequestContext& context);
    TReply file(TRequestContext& context);
    TReply subscribe(TRequestContext& context);
    TReply manualInput(TRequestContext& context);
    TReply eventNew(TRequestContext& context);
    void deliver(const TOutbox& outbox);
    void flushValues();
    void postFlush();
    void postSettle();
    /// Solves what changed in the network and publishes the states that it changed.
    void settleNetwork();

    const QString m_folder;
    std::unique_ptr<CSiteDatabase> m_db;
    CServerThread& m_thread;
    TRecordStore m_records;
    TUserRights m_rights;
    TRecordWriter m_writer;
    TEventJournal m_journal;
    TValueStore m_values;
    TLiveNetwork m_network;
    TLimitAlarms m_limits;
    TCalcService m_calc;
    TUserStore m_users;
    TObjectHint m_hint;
    TLiteModel m_liteModel;
    TObjectRename m_rename;
    TManualInput m_manual;
    TOperLog m_operLog;
    TDuplicates m_duplicates;
    TVideoWalls m_walls;
    std::vector<std::shared_ptr<TSession>> m_sessions;
    std::map<RequestKind, Handler> m_kinds;
    std::map<QByteArray, Handler> m_packets;
    bool m_flushPosted = false;
    bool m_settlePosted = false;
    std::unique_ptr<CSimulationRun> m_simulation; ///< Only when the site's settings ask for it.
    std::unique_ptr<TFormWatcher> m_forms;
    std::unique_ptr<TClockWatch> m_clock;
    std::unique_ptr<TRemoteControl> m_control;
};
