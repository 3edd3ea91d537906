#pragma once

#include "data/protocol/NUXCliParam.h"

#include <optional>

namespace ValueField {
enum { Id, Time, Value, Flags, Dtcp, Count };
}

namespace EventField {
enum {
    KeyLink,
    Code,
    Dt,
    Dtcp,
    Obj,
    Caption,
    Comment,
    Data,
    User,
    Kwit,
    KwitUser,
    KwitTime,
    Template,
    Count
};
}

/// The layout of an event record, in a message and in the table of alarms.
extern const std::vector<NURField> EventFields;

/// Bits of the flags of a measurement's value that are not the state's own.
namespace ValueFlag {
constexpr quint32 manualInput = 0x200; ///< Entered by hand, not read from the field.
}

/// A measurement's value at one time.
struct TMeasValue {
    int id = 0;
    NURVar value; ///< A bool, an int32 or a double; null when there is no value.
    quint32 flags = 0;
    double time = 0;
    double dtcp = 0;
};

/// An entry of the event journal.
struct TEvent {
    QByteArray keyLink; ///< Of the event itself.
    int code = 0;
    double dt = 0;
    double dtcp = 0;
    QByteArray obj;
    QByteArray caption;
    QByteArray comment;
    QByteArray data;
    QByteArray user;
    bool kwit = false; ///< Needs an acknowledgement.
    QByteArray kwitUser;
    double kwitTime = 0;
    QByteArray templateText;
};

NUXCliParam valueMessage(const TMeasValue& value);
NUXCliParam eventMessage(const TEvent& event);
NUXCliParam kwitMessage(const QByteArray& eventKey);

/// Nothing when the record is of another kind, lacks fields or holds values of the wrong types.
std::optional<TMeasValue> readValue(const NUXCliParam& message);
std::optional<TEvent> readEvent(const NURData& rec);
std::optional<QByteArray> readKwit(const NUXCliParam& message);
