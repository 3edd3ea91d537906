#pragma once

#include "data/protocol/CVorTransport.h"

#include <QSet>
#include <QString>

#include <map>
#include <mutex>

/// What one module of a session asks to hear.
struct TSubscriber {
    QSet<int> codes;
    QSet<int> ids;

    /// Changes of reference data reach every module that listens to events at all.
    bool takesEvent(int code) const;
};

/// One user's session, shared by its transport and the server. The listener is guarded, so that once a
/// transport has let go of it the server never calls it again; the rest belongs to the server thread.
class TSession
{
public:
    TSession(QByteArray login, QByteArray userKey) : login(std::move(login)), userKey(std::move(userKey)) {}

    void setListener(CVorTransport::Listener* listener);
    void replied(quint64 block, std::vector<TReply> replies);
    void received(int subscriber, std::vector<NUXCliParam> messages);
    /// The last call a listener gets.
    void lost();

    const QByteArray login;
    const QByteArray userKey;
    /// Every module that has spoken, whether or not it subscribes to anything now.
    std::map<int, TSubscriber> subscribers;
    /// The video walls, in lower case, that the session asked for or sent a layout to: only their states
    /// reach it.
    QSet<QString> walls;

private:
    // Recursive: a listener may let go of itself from inside a call.
    std::recursive_mutex m_mutex;
    CVorTransport::Listener* m_listener = nullptr;
};
