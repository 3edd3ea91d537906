#pragma once

#include "data/NURData.h"

#include <memory>

enum class MessageKind {
    Reply = 1,
    Event = 10,
    Kwit = 12, ///< The acknowledgement of an event.
    BoolValue = 21,
    IntValue = 22,
    DoubleValue = 23,
    NoValue = 24
};

/// A message or a reply: one record, and a share in its type.
struct NUXCliParam {
    NUXCliParam() = default;
    explicit NUXCliParam(std::shared_ptr<const NURType> recordType)
        : type(std::move(recordType)), rec(type.get())
    {}

    MessageKind kind() const { return MessageKind(type ? type->kind : 0); }

    std::shared_ptr<const NURType> type;
    NURData rec;
};
