#pragma once

#include "binding/TSchBindObject.h"
#include "binding/TSchBindTimeAlign.h"

#include <QByteArray>
#include <QString>

class TSchBindTech;
struct NUCalcNameDef;

/// What `TSchMeasValue::valueKind` says the value is.
namespace MeasValueKind {
enum : quint8 { None = 0, Bool = 1, Int = 2, Double = 3 };
}

/// Eight bytes, read by the value's kind.
union MeasValue {
    bool asBool;
    qint32 asInt;
    double asDouble;
};

#pragma pack(push, 1)
/// A measurement's current value as the server's measurement-read reply carries it: 29 bytes without
/// gaps, which the value-loading tool copies as one block. `value` means nothing while `valueKind` is 0.
/// Its fields lie unaligned: read them as values, for a reference to one (a template's `const T&`, as
/// in gtest's EXPECT_EQ) is a misaligned reference.
struct TSchMeasValue {
    quint8 valueKind = MeasValueKind::None;
    double valueTime = 0;   ///< Seconds since 1970 UTC, as is `valueDtcp`.
    quint32 valueFlags = 0; ///< Quality and state flags.
    double valueDtcp = 0;
    MeasValue value{.asDouble = 0};

    /// The byte a bool value arrives in, whatever number the server put there.
    quint8 boolByte() const { return *reinterpret_cast<const quint8*>(&value); }
};
#pragma pack(pop)
static_assert(sizeof(TSchMeasValue) == 29);

/// One measurement or signal of an equipment object, bound to the item property that its value drives,
/// with its current value and what the server tells of it. Several may share one id. The binding owns it.
class TSchBindMeas : public TSchBindObject, public TSchMeasValue
{
public:
    void LoadAttributes(const TBindElement& element) override;
    int ObjType() const override { return SchBindKind::Meas; }

    qint32 id = 0; ///< Never 0 from the scheme; a state measurement's is 0 until the server tells it.
    /// The round of the binding's changed elements in which a new value last queued its element; 0 none.
    quint64 queuedRound = 0;
    QString prop;   ///< The item property it drives, lower-cased.
    QString ondata; ///< A procedure name.
    QString keyLink;
    TSchBindTimeAlign align;
    TSchBindTimeShift shift;
    qint32 decimalPlaces = 3; ///< Of a double value when shown; at most 20.
    qint32 calcIndex = 0;     ///< From 1 while the scheme's calculator lives.
    TSchBindTech* tech = nullptr;
    QString name;
    qint32 measType = 0;
    qint32 signalKind = 0; ///< 1 a switch position, 2 a trolley position; anything else is no kind.
    QByteArray textGroup;  ///< The value texts' group; may be empty.
    /// 0 none, 1 "ТС", 2 "СЧЕТЧИК", 3 "ТИ", 4 "ТЕКСТ".
    qint32 measClass = 0;
    /// It takes part in topology, remote control, manual input and duplication.
    bool inService = false;
    bool telemechanics = false;
    bool controllable = false;
    bool duplicable = false;
    bool deleted = false; ///< The server has deleted the measurement object.
    bool normalSet = false;
    bool limitsOn1 = false; ///< The two switches of the external setpoints.
    bool limitsOn2 = false;
    bool isText = false;  ///< `prop` is "текст".
    bool isGroup = false; ///< `prop` begins with "группа".
    qint32 normalValue = 0;
    double limit1a = 0;
    double limit1b = 0;
    double limit2a = 0;
    double limit2b = 0;
    /// -1 no remote control, 0 or 1 the commanded value, 2 state unknown or the receipt arrived.
    qint32 controlState = -1;
    NUCalcNameDef* ondataHandler = nullptr;
    bool dataChanged = false; ///< A new value waits for its ondata handler.
    /// The picture has shown a value of it: once the value is gone, what stays on screen is not valid.
    bool valueShown = false;
};
