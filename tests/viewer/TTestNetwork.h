#pragma once

#include <QByteArray>

class CVorCliSes;

/// The network behind the viewer tests' substation "ПС 110 кВ Тестовая": a breaker with its state and
/// a position signal, and a line with its state and an analog value that warns outside 10 to 90.
void writeTestNetwork(CVorCliSes& session);
/// What the loading steps read besides: the position is telemechanics that may be commanded and has a
/// normal position, the value may be duplicated and has a second pair of limits, switched off, and both
/// pieces of equipment have their connectivity nodes.
void writeTestNetworkDetails(CVorCliSes& session);

/// The scheme of that substation, with its binding elements inside the drawing: the breaker, the line
/// with its value live and aligned to the day, and the value shown as a bar and as a number.
extern const QByteArray testScheme;
