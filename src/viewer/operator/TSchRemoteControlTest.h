#pragma once

#include <QList>

class CVorCliSes;
class TSchBindMeas;

/// A measurement that may take a command, besides being in service and on the server: a controllable one.
bool remoteControlSuits(const TSchBindMeas& meas);

/// Asks the server, in one block, whether each of `ids` may be commanded now. By position; a test that
/// was not sent or got no reply counts as refused, and so does every one when the block fails.
QList<bool> testRemoteControl(CVorCliSes* session, const QList<qint32>& ids);

/// What the server's answer to an availability test says of a command under way: 1 when it closes,
/// 0 when it opens, and 2, not known, when the answer names none (also when the device is free).
int remoteControlStateOf(int code, const QString& text);
