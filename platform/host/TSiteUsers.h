#pragma once

#include "client/CStringParams.h"
#include "data/TResult.h"
#include "data/protocol/CVorTransport.h"

#include <memory>

class CVorServer;

/// A workstation's user on the site, with the session's way to the server.
struct TSiteUser {
    QString name;
    /// "KeyLink", "login" and "name", as the modules read them.
    CStringParams params;
    std::unique_ptr<CVorTransport> transport;
};

/// Each workstation signs in as a user of its own, "dispatcher<number>"; a site that lacks one gets it.
namespace TSiteUsers {

QByteArray login(int number);
TResult<TSiteUser> connect(CVorServer& server, int number);

} // namespace TSiteUsers
