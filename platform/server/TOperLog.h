#pragma once

#include "server/TRequestContext.h"

class CSiteDatabase;
class TUserRights;

/// The operational log: the records that dispatchers write about objects of the site. The server stamps
/// each with its author, the session's own user, and its time; a record is never changed. Holds only the
/// database and the rights.
class TOperLog
{
public:
    TOperLog(CSiteDatabase& db, TUserRights& rights) : m_db(db), m_rights(rights) {}

    /// "key;text", the text in the server's encoding -> nothing; refused without the right, for an
    /// unknown object and for an empty text.
    TReply add(TRequestContext& context);
    /// An object's key -> a packed table of its records, the newest first (of two in the same instant, the
    /// later written): TimeCreate, author, text_.
    TReply records(TRequestContext& context);

private:
    CSiteDatabase& m_db;
    TUserRights& m_rights;
};
