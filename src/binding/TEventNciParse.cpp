#include "binding/TEventNciParse.h"

#include "data/Packing.h"
#include "data/protocol/EventCodes.h"
#include "data/protocol/Messages.h"

namespace {

/// The codes whose caption names a class and whose data carries the changed row; 631 is read the
/// same way.
bool namesClass(int code)
{
    return EventCode::isRowChange(code) || code == 631;
}

/// Where the class name begins in the caption, after its short prefix.
constexpr int classNameAt = 4;

} // namespace

TEventNciParse::TEventNciParse(NUXCliParam* prm) : prm(prm)
{
    const NURData* event = &prm->rec;
    const NURType* type = prm->type.get();
    code = NURGetAsInt32(NURFldByNum(type, EventField::Code), event);
    objKey = NURGetTextPtr(NURFldByNum(type, EventField::Obj), event);
    captionText = NURGetTextPtr(NURFldByNum(type, EventField::Caption), event);
    if (!namesClass(code))
        return;

    const QByteArray caption = QByteArray::fromRawData(captionText, int(qstrlen(captionText)));
    const int comma = caption.indexOf(',');
    if (comma > classNameAt)
        className = QString::fromLatin1(caption.mid(classNameAt, comma - classNameAt));
    if (code == EventCode::rowDeleted)
        return;
    // Damaged data leaves the row empty, as if the event had carried none.
    const QByteArray& data = NURGetTextRef(NURFldByNum(type, EventField::Data), event);
    if (!data.isEmpty() && NURRecSet(&rec, &recType, data) == NUOk)
        recType.name = "NCI";
}

const NURField* TEventNciParse::field(int number) const
{
    return NURTypFldN(&recType, number);
}

bool TEventNciParse::isChanged(int number) const
{
    const NURField* found = field(number);
    return found && NURIsUser(found, &rec);
}
