#pragma once

#include "data/TResult.h"
#include "server/TRequestContext.h"

#include <QSet>
#include <QTimer>

#include <functional>
#include <map>

class CSiteDatabase;
class TEventJournal;
class TUserRights;
class TUserStore;
class TValueStore;

/// The switchgear under telecontrol as the server plays it. It tells whether a position may be commanded
/// now, takes a command once its user, right, password and blocking marks are checked, and answers it as
/// the device would: the position moves after its travel time, or the device refuses, or it keeps silent
/// until the command times out. Which devices refuse or keep silent is a setting of the site: a list of
/// equipment ids of its file, or of equipment keys. It owns the commands under way and the timer that watches
/// them.
class TRemoteControl
{
public:
    /// Equipment ids or keys joined by ",": devices that refuse every command, and devices that never
    /// answer.
    static constexpr char refusingSetting[] = "$TELECONTROL_REFUSES";
    static constexpr char silentSetting[] = "$TELECONTROL_SILENT";
    /// Seconds of the clock from the command to the device's answer, and to giving up on one.
    static constexpr double travelSeconds = 2.0;
    static constexpr double timeoutSeconds = 10.0;

    struct Services {
        CSiteDatabase& db;
        TUserRights& rights;
        TUserStore& users;
        TValueStore& values;
        TEventJournal& journal;
        std::function<void(const TMeasValue&)> publish;
        std::function<void(TEvent)> raise;
    };

    explicit TRemoteControl(Services services);

    TReply test(TRequestContext& context);
    TReply command(TRequestContext& context);

private:
    struct Device {
        int id = 0;
        QByteArray measurement; ///< Its key.
        QByteArray equipment;
        bool position = false; ///< A switch position, the only signal that takes a command.
        bool controllable = false;
        bool inService = false;
    };
    struct Running {
        Device device;
        bool value = false;
        QByteArray user;
        double started = 0;
    };
    enum class Answer { Moves, Refuses, Silent };

    TResult<Device> device(int id);
    /// Why the session may not command the device now; nothing when it may.
    std::optional<QString> refusedFor(const TSession& session, const Device& device);
    std::optional<bool> present(int id);
    Answer answerOf(const QByteArray& equipment);
    TEvent event(int code, const Running& running) const;
    void watch();

    Services m_services;
    std::map<int, Running> m_running;
    QTimer m_timer;
};
