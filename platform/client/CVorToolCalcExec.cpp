/*
 * Sends `text` and `args` through the session's CalcExec call and unpacks the reply into `result`.
 * The frame in `run` marks the tool done only after that, so `result` is to be read once the state
 * says so.
 */
#include "client/CVorToolCalcExec.h"

#include "client/CVorCliSes.h"
#include "data/Packing.h"
#include "data/ServerText.h"

CVorToolCalcExec::CVorToolCalcExec(CVorCliMod* module) : CVorToolObject(module)
{
    setObjectName(QStringLiteral("CalcExec"));
}

void CVorToolCalcExec::run()
{
    const TRun frame(this);
    Calculate();
}

void CVorToolCalcExec::Calculate()
{
    const QString source = QStringLiteral("CVorToolCalcExec::Calculate");
    const auto payload =
        request(source, QStringLiteral("CalcExec"), [this](CVorCliSes& session, NUXCliParam** slot) {
            return session.CalcExec(toServerText(text), &args, slot);
        });
    // Without a payload `request` has already dealt with the failure or the stop, so only a reply
    // that cannot be unpacked is reported here.
    if (payload && CVarFromBuff(&result, *payload) != NUOk)
        fail(source, QStringLiteral("error data"));
}
