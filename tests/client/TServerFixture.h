/*
 * Sets up a real server on a temporary site, adds one user, connects as that user and puts a
 * recording host and module on the connection.
 */
#pragma once

#include "TModuleFixture.h"

#include "server/CVorServer.h"
#include "support/TestSession.h"

/// A module of user "ivanov" in a session with the real server, on a new site of the test's own.
struct ServerFixture : testing::Test {
    ServerFixture()
    {
        // EXPECT is used throughout because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(CVorServer::createSite(site.path()));
        auto opened = CVorServer::open(site.path());
        EXPECT_TRUE(opened) << opened.error().toStdString();
        server = std::move(*opened);
        auto key = server->addUser("ivanov", "Иван", "", "Иванов", "пароль");
        EXPECT_TRUE(key);
        userKey = *key;
        auto transport = server->connect("ivanov");
        EXPECT_TRUE(transport);
        auto settings = std::make_unique<QSettings>(root.filePath("host.ini"), QSettings::IniFormat);
        // The host gets the key that the server gave the user, so both sides mean the same person.
        app = std::make_unique<TRecordingApp>(root.path(), CStringParams("KeyLink=" + userKey, u','),
                                              std::move(settings), std::move(*transport));
        module = std::make_unique<TRecordingModule>(app.get());
    }

    CVorCliSes& ses() { return *app->session(); }

    QTemporaryDir site;
    QTemporaryDir root;
    // Members are destroyed from the last to the first: module, host, then server, and the
    // directories after them.
    std::unique_ptr<CVorServer> server;
    QByteArray userKey;
    std::unique_ptr<TRecordingApp> app;
    std::unique_ptr<TRecordingModule> module;
};
