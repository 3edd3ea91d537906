#pragma once

#include "client/CVorCliSes.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

/// Writes records through a session as any writer does; the test fails unless the server took them
/// all, and says which table refused and why.
inline void writeRecords(CVorCliSes& session, const QByteArray& table, const CNUArray& records)
{
    TCliReply reply(&session);
    ASSERT_TRUE(session.SqlUpdate(table, records.handle, true, reply.slot()));
    ASSERT_TRUE(reply.wait());
    ASSERT_EQ(reply.code(), 0) << table.constData() << ": " << fromServerText(reply.text()).toStdString();
}

/// The rows that a query reads through the session; none, and a failed test, when the server refuses it.
inline CNUArray selectRecords(CVorCliSes& session, const QByteArray& sql)
{
    CNUArray table;
    TCliReply reply(&session);
    if (!session.SqlRequest(sql, reply.slot()) || !reply.wait() || reply.code() != 0) {
        ADD_FAILURE() << sql.constData() << ": " << fromServerText(reply.text()).toStdString();
        return table;
    }
    NUXArrayUnPack(table.handle, reply.payload());
    return table;
}

/// The rows made by `recordsOf`, written the same way.
inline void writeRecords(CVorCliSes& session, const QByteArray& table, std::initializer_list<NURField> fields,
                         const std::vector<std::vector<NURVar>>& rows, NURFlags flag = NURFlags::New)
{
    writeRecords(session, table, recordsOf(fields, rows, flag));
}
