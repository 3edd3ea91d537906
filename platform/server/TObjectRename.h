#pragma once

#include "server/TRequestContext.h"

class TRecordWriter;

/// Renames an object on a session's request. A rename is a write of the object's "name_" like any other,
/// so the right it needs, the transaction and the change event that every session hears are the
/// writer's. Holds only the writer.
class TObjectRename
{
public:
    explicit TObjectRename(TRecordWriter& writer) : m_writer(writer) {}

    /// "key;name", the name in the server's encoding -> nothing; refused without the right to rename,
    /// for an unknown object and for an empty name.
    TReply rename(TRequestContext& context);

private:
    TRecordWriter& m_writer;
};
