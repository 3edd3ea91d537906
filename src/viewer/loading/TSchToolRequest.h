#pragma once

#include "data/TResult.h"

#include <QByteArray>
#include <QString>

#include <functional>

class CVorCliSes;
class CVorToolObject;
struct NUXCliParam;

/// Sends a request into the slot it is given; false when it cannot be sent.
using TSchSend = std::function<bool(CVorCliSes&, NUXCliParam**)>;

/// What a loading step says when its request comes to nothing.
struct TSchRequestTexts {
    QString notSent; ///< Empty: a request that cannot be sent ends the step without failing it.
    QString noResult;
    bool coded = true; ///< The reply has a return code; a measurement read has none.
};

/// Sends one request of a loading step and waits for its reply without a time limit, through the tool's
/// own wait, which a stop request ends. Gives the payload of a good reply, or the text the step fails
/// with: one of `texts`, or "ret code = %1" for a refusal. The reply is freed before it returns.
TResult<QByteArray> toolRequest(CVorToolObject& tool, const TSchRequestTexts& texts, const TSchSend& send);
