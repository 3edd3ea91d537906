// The server's messages as the viewer takes them into a bound scheme: values, alarms and their
// acknowledgements, reference-data changes and remote control. The input is the message's kind in
// one byte and then its record, packed; whatever the record holds, the binding stays whole and its
// elements are drawn in the state that the message left.

#include "data/protocol/Messages.h"
#include "binding/TEventNciParse.h"
#include "data/Packing.h"
#include "data/protocol/EventCodes.h"
#include "fuzz/FuzzApplication.h"
#include "fuzz/FuzzBinding.h"
#include "fuzz/FuzzInput.h"
#include "viewer/live/TEventTuParse.h"
#include "viewer/live/TSchValueMerge.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    NURType type;
    NURData rec;
    if (NURRecSet(&rec, &type, fuzzBytes(data + 1, size - 1)) != NUOk)
        return 0;
    type.kind = data[0];
    NUXCliParam message(std::make_shared<const NURType>(std::move(type)));
    message.rec = rec;
    message.rec.type = message.type.get();

    const auto bind = fuzzBinding();
    QVector<TSchBindTech*> changed;
    switch (message.kind()) {
    case MessageKind::BoolValue:
    case MessageKind::IntValue:
    case MessageKind::DoubleValue:
    case MessageKind::NoValue:
        mergeValue(*bind, message);
        break;
    case MessageKind::Kwit:
        if (readKwit(message))
            bind->AlarmsKwit(&message.rec, const_cast<NURType*>(message.type.get()), &changed);
        break;
    case MessageKind::Event:
        if (const auto event = readEvent(message.rec)) {
            if (EventCode::isAlarm(event->code)) {
                bind->AlarmsAppend(&message.rec, const_cast<NURType*>(message.type.get()), &changed);
                for (TSchBindTech* tech : changed)
                    bind->AlarmsTechTime(tech);
            } else if (EventCode::isRowChange(event->code) || event->code == EventCode::schemeChanged) {
                TEventNciParse nci(&message);
                bind->NciChange(nci, &changed);
            } else {
                const TEventTuParse control(&message);
                setControlState(*bind, control.measId, control.value);
            }
        }
        break;
    default:
        break;
    }
    drawBinding(*bind);
    return 0;
}
