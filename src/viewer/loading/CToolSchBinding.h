#pragma once

#include "client/CVorToolObject.h"
#include "viewer/loading/TSchNameKeys.h"

#include <future>
#include <optional>

class TSchBind;
struct TSchServerFeatures;

/// The "bindnci" tool of a scheme load: reads the binding elements of the fetched scheme file into the
/// binding model, then asks the server, step by step, for what the picture needs to know of the bound
/// objects before it is shown. It owns nothing: it fills the binding model and the server features that
/// the viewer owns and does not touch until the tool has reported its end.
class CToolSchBinding : public CVorToolObject
{
    Q_OBJECT

public:
    /// `schemePath` is the scheme file as fetched, with its "_".
    CToolSchBinding(CVorCliMod* module, TSchBind& bind, TSchServerFeatures& features, QString schemePath);
    /// Its thread ends before its members go.
    ~CToolSchBinding() override;

protected:
    void run() override;

private:
    void BindingFileParse();
    void GetEquiMeasStateId();
    void GetMeasProp();
    void GetArchGroups();
    void GetObjNames();
    void TestGetMenuForEquipment();
    void TestGeoSapProc();
    void GetTrolleyTsToRepair();
    void GetCimNodes();

    /// Waits until the binding is sorted and indexed, if it is being.
    void joinPrepare();

    /// A level-2 log line and state 3; an empty text ends the step without failing it.
    void stepFailed(const char* step, const QString& text);
    /// The integer that a server calculation gives, or nothing after the step has ended.
    std::optional<int> calculate(const char* step, const QByteArray& script);

    TSchBind& m_bind;
    TSchServerFeatures& m_features;
    const QString m_schemePath;
    /// Sorting and indexing the binding once every measurement has its key: it runs while the server reads
    /// the names, which go into the objects and not into the lists it sorts, and ends before the next step.
    std::future<void> m_prepared;
    /// The keys whose names are asked, gathered as the measurements get theirs.
    std::optional<TSchNameKeys> m_nameKeys;
};
