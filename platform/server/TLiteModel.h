#pragma once

#include "server/TRequestContext.h"

class TRecordStore;

/// The lite model of a few objects, what a passport shows and edits: each object's row in every reference
/// table that holds it. A temporary element also brings its inventory item and the user who set it.
/// Holds only the record store.
class TLiteModel
{
public:
    explicit TLiteModel(TRecordStore& store) : m_store(store) {}

    /// Keys joined by "," -> a packed variant: an array of pairs of a table's name and its rows, for each
    /// table that holds any of the objects. Unknown keys are left out.
    TReply liteModel(TRequestContext& context);

private:
    TRecordStore& m_store;
};
