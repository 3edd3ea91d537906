#pragma once

#include "binding/TSchBindLink.h"
#include "binding/TSchBindMeas.h"
#include "binding/TSchBindScript.h"
#include "binding/TSchBindSde.h"
#include "binding/TSchBindTech.h"
#include "binding/TSchBindTime.h"
#include "binding/TSchChangedSdes.h"
#include "data/CNUArray.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QVector>

#include <memory>
#include <vector>

class CVorCliMod;
class CVorSchemeView;
class QTextCodec;
class TEventNciParse;
class TToolArchView;
struct NUCalc;
struct NUCalcNameDef;
struct NUCalcStack;
struct NURData;
struct NURType;

/// What the bound graphic elements of the one open scheme stand for on the server: the root of the
/// binding model. It owns every bound object through exactly one of its flat lists; every other pointer
/// to one, in the objects and in the sets and indexes below, is a view. It also owns the alarm store,
/// the CIM node table, the archive view and the scheme's calculator.
///
/// It has no lock: a tool thread fills and prepares it while the window does not read it, and the window
/// reads it only after that tool has finished.
class TSchBind : public TSchBindObject
{
public:
    explicit TSchBind(CVorCliMod* module);
    ~TSchBind() override;

    /// Deletes every bound object and ends the scheme's calculator, so that no later tick runs an old
    /// script over measurements that are gone.
    void Clear();
    /// Takes one start element of the scheme file, wherever it stands: 1 when an object was kept or the
    /// scheme's attributes were read, 0 when the element was ignored or rejected.
    int AddToken(const TBindElement& element);
    /// Whether `AddToken` takes an element of that name at all.
    static bool ReadsElement(QStringView name);
    /// Whether an element of that name reads the text that follows its start tag.
    static bool TakesText(QStringView name);
    /// Sorts the lists for the look-ups and fills `keyLinkIndex`; once per load, when every measurement is
    /// known.
    void Prepare();

    /// The scheme's own attributes.
    void LoadAttributes(const TBindElement& element) override;
    int ObjType() const override { return SchBindKind::Scheme; }

    // Binary searches of the prepared lists: null when nothing has the key.
    TSchBindSde* FindSde(int rtid) const;
    TSchBindTech* FindTech(int rtid) const;
    /// The first live measurement with that id; `pos` receives its index in `meas`, or -1. The others with
    /// that id follow it.
    TSchBindMeas* FindMeas(int id, int* pos = nullptr) const;
    /// By calculator index.
    TSchBindMeas* FindMeasById(int index) const;

    // The scheme's scripts.
    /// Builds the calculator for the current binding.
    bool CalcPrepare();
    /// Destroys the calculator and unbinds every handler.
    void CalcClear();
    /// Runs one handler; true on success.
    bool CalcExecute(NUCalcNameDef* handler);
    /// Runs one handler with an int argument: an rtid or a calculator index.
    bool CalcExecute(NUCalcNameDef* handler, int argument);
    /// Runs the ondata handlers of `changedMeas` and empties it.
    void CalcMeasChanged();

    // The alarm store.
    /// Adds one event record when it is an alarm of a bound measurement; `changed` (may be null) receives
    /// every equipment whose count changed.
    void AlarmsAppend(NURData* rec, NURType* type, QVector<TSchBindTech*>* changed);
    /// Applies one acknowledgement message.
    void AlarmsKwit(NURData* rec, NURType* type, QVector<TSchBindTech*>* changed);
    /// Empties the store and resets the counts.
    void AlarmsClear();
    /// The equipment's newest alarm time as text, or an empty text.
    QString AlarmsTechTime(TSchBindTech* tech);

    // Changes of the server's reference data.
    /// Keeps the bound objects of the event's key in step with a change of their rows: names, deletion,
    /// normal positions, limits and the telemechanics flag. `changed` (may be null) receives every
    /// equipment whose name changed.
    void NciChange(TEventNciParse& ev, QVector<TSchBindTech*>* changed);

    CVorCliMod* module;
    QString caption;
    TSchBindTimeAlign align;
    TSchBindTimeShift step;
    QString onload; ///< Procedure names.
    QString ontimer;
    QString onclick;
    QString substation;
    bool compiled = false;

    std::vector<std::unique_ptr<TSchBindSde>> sdes;   ///< By `rtid` once prepared.
    std::vector<std::unique_ptr<TSchBindTech>> techs; ///< By `rtid` once prepared.
    /// The live measurements, by `id` once prepared: those without alignment or shift, and every state
    /// measurement.
    std::vector<std::unique_ptr<TSchBindMeas>> meas;
    /// Read when the scheme is opened, but neither subscribed nor updated; by `id` once prepared.
    std::vector<std::unique_ptr<TSchBindMeas>> measAligned;
    std::vector<std::unique_ptr<TSchBindTime>> times;
    std::vector<std::unique_ptr<TSchBindLink>> links;
    std::vector<std::unique_ptr<TSchBindScript>> scripts; ///< In file order.
    /// Equipment under its `equip`, then measurements under their `keyLink`. A look-up of one value answers
    /// the object inserted last: of two equipment objects with one key, the one with the greater `rtid`.
    QMultiHash<QString, TSchBindObject*> keyLinkIndex;

    CVorSchemeView* view = nullptr; ///< Set by the window while it is built.
    /// Turns values and flags into texts and colours; set by the binding tool.
    std::unique_ptr<TToolArchView> archView;
    TSchChangedSdes changedSdes; ///< To be redrawn by the next refresh.
    CNUArray alarms;
    QSet<TSchBindTech*> alarmTechs; ///< With unacknowledged alarms.
    CNUArray cimNodes;              ///< The server's CIM node table, by className.
    QTextCodec* codec = nullptr;    ///< Of texts from the server.

    /// Releases the calculator's handles.
    struct TCalcFree {
        void operator()(NUCalc* handle) const;
        void operator()(NUCalcStack* handle) const;
    };
    std::unique_ptr<NUCalc, TCalcFree> calc; ///< The scheme's calculator, while it lives.
    std::unique_ptr<NUCalcStack, TCalcFree> calcStack;
    NUCalcNameDef* onloadHandler = nullptr;
    NUCalcNameDef* ontimerHandler = nullptr;
    NUCalcNameDef* onclickHandler = nullptr;
    QVector<TSchBindMeas*> changedMeas; ///< Whose ondata handler waits to run.

    // Where later elements of the file attach: the last element and equipment object kept.
    TSchBindSde* currentSde = nullptr;
    TSchBindTech* currentTech = nullptr;

    QHash<int, TSchBindMeas*> measByIndex; ///< By calculator index.
    /// The ids of `meas` in its order once prepared, searched without reaching into the objects: the
    /// value messages look a measurement up a million times a second.
    std::vector<qint32> measIds;
};
