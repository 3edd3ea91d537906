#pragma once

#include "TTestSession.h"
#include "server/CVorServer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

/// A real server on a new site in a temporary folder, with two users, each in a session of their own.
class TServerFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Closes the server and opens the site again, with new sessions.
    void reopen();
    void connectSessions();
    QString sitePath(const QString& name = {}) const { return site.filePath(name); }

    QTemporaryDir site;
    std::unique_ptr<CVorServer> server;
    QByteArray ivanKey;
    QByteArray olgaKey;
    std::unique_ptr<TTestSession> ivan;
    std::unique_ptr<TTestSession> olga;
};

/// Reads a row count or any one number through SQL.
int countOf(TTestSession& session, const QByteArray& sql);
