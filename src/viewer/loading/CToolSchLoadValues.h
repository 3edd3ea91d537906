#pragma once

#include "client/CVorToolObject.h"
#include "data/CNUArray.h"

#include <memory>

class TSchBind;
class TSchBindMeas;
class TSchMarks;
class TTempElements;

/// The "values" tool: reads the values of every bound measurement at one time, the current ones or an
/// archive time's, and then what the marks and temporary equipment of the scheme were at that time; in
/// real time also the current alarms, which it keeps for the viewer. It writes the values into the
/// binding model, which the viewer reads once the tool has reported its end.
class CToolSchLoadValues : public CVorToolObject
{
    Q_OBJECT

public:
    /// `loadTime` is the viewer's archive time, 0.0 for real time. Without `marks` no mark is read, without
    /// `temps` no temporary element.
    CToolSchLoadValues(CVorCliMod* module, TSchBind& bind, double loadTime, TSchMarks* marks = nullptr,
                       TTempElements* temps = nullptr);

    const double loadTime;
    /// The server's unacknowledged alarms, read in real time; null when there are none to know of.
    std::unique_ptr<CNUArray> hostAlarms;

protected:
    void run() override;

private:
    void LoadMeasValue();
    void LoadMarks();
    void LoadUsers();
    void LoadTempElements();
    void LoadHostAlarms();

    /// One request for one of the binding's lists.
    void readList(const std::vector<std::unique_ptr<TSchBindMeas>>& list);
    /// One table of the mark store, keyed on "KeyLink" alone.
    bool readMarkTable(CNUArray& rows, const QString& sql);

    TSchBind& m_bind;
    TSchMarks* const m_marks;
    TTempElements* const m_temps;
};
