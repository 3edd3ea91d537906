#pragma once

#include "data/TResult.h"

#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class CHost;
class CVorSchemeView;
class CVorServer;
class CWorkstation;

/// The workstation program on one site as a dispatcher runs it, for the bench to time: the host, its
/// server and one workstation, whose scheme view paints frames of the bench's size. The bench opens
/// schemes in it and drives its event loop; it owns the host.
class CBenchRun
{
public:
    /// The user's folders of the program must be the bench's own by then.
    static TResult<std::unique_ptr<CBenchRun>> start(const QString& site, QSize frame);
    ~CBenchRun();

    /// Closes the scheme module open, if any, then opens the scheme in a new one, and gives the time from
    /// the command to the first frame painted once it is shown; `convert` drops the converted copy of the
    /// workstation first, so that the time includes the conversion.
    TResult<double> open(const QString& scheme, bool convert);
    /// Null before the first open.
    CVorSchemeView* viewer() const { return m_viewer; }
    CVorServer& server() const;
    /// Paints the whole frame of the scheme view at once, as its window system would have it.
    void paint();
    /// Once the reply is in, every message that the server made of what it was given before waits in the
    /// session's queue. The GUI thread takes none meanwhile.
    TResult<> flushServer();
    /// Runs the event loop until `done` holds; false when it did not within the time.
    static bool waitUntil(const std::function<bool()>& done, int timeoutMs);

private:
    CBenchRun() = default;

    std::unique_ptr<CHost> m_host;
    CWorkstation* m_workstation = nullptr;
    QPointer<CVorSchemeView> m_viewer;
    QSize m_frame;
};
