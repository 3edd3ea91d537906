#pragma once

#include <QtGlobal>

class TSchBind;
class TSchBindMeas;
struct NUXCliParam;

// The rules by which server messages change the bound measurements. They only write the binding and
// mark what the next refresh redraws; nothing here draws.

/// Takes a value message into every live measurement of its id whose stored value is not newer, by the
/// time that the message's flags choose. False when the message is no value that can be read.
bool mergeValue(TSchBind& bind, const NUXCliParam& message);

/// Whether a stored value gives way to an incoming one: bit 0x10 of the incoming flags orders values by
/// their second time, else by their time; equal times take the new value.
bool takesValue(const TSchBindMeas& stored, quint32 flags, double time, double dtcp);

/// Sets the remote-control state of every live measurement of the id that takes remote control, and
/// marks their elements for the next refresh.
void setControlState(TSchBind& bind, qint32 id, qint32 state);
