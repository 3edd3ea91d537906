#pragma once

#include "data/TResult.h"
#include "replay/TConductorMap.h"
#include "replay/TReplayCases.h"
#include "site/TSiteNetwork.h"
#include "site/TSitePlan.h"

#include <QPointer>

#include <map>
#include <memory>

class CIdleDriver;
class CModuleLibrary;
class CVorSchemeView;
class CVorServer;
class CWorkstation;

/// A network played on the real system: a site built from it, its server, one workstation of the host
/// with the plug-in's viewer on the site's scheme. Switches are set on the server as telemetry sets them,
/// and what follows is read off the scheme as the dispatcher sees it, from the styles that the drawn
/// conductors wear, after the server's messages and the viewer's refresh have run. It owns the server,
/// the workstation and the network; the plug-in and the folder are the caller's.
class CNetworkReplay
{
public:
    /// Builds the site in `folder`, which must not hold one, and waits until its scheme is shown.
    static TResult<std::unique_ptr<CNetworkReplay>> open(TSiteNetwork network, const QString& folder,
                                                         CModuleLibrary& plugin);
    ~CNetworkReplay();

    const TSiteNetwork& network() const { return *m_network; }
    /// Every switch of the network and whether the file stores it closed, as the site starts.
    const std::map<QString, bool>& storedPositions() const { return m_stored; }

    /// Publishes the position of each switch given that differs from the one published last, then waits
    /// until the viewer has drawn the states that follow. Fails for an id that is no switch.
    TResult<> setPositions(const std::map<QString, bool>& closed);
    /// The stored positions with the case's changes, then what is shown.
    TResult<TShownNodes> play(const TReplayCase& replayed);
    TShownNodes shown() const;
    /// Null once it has closed.
    CVorSchemeView* viewer() const;

private:
    CNetworkReplay() = default;
    TResult<> start(const QString& folder, CModuleLibrary& plugin);
    /// Every value published before it has reached the viewer, and the refresh has drawn it.
    TResult<> settle();

    std::unique_ptr<TSiteNetwork> m_network;
    std::unique_ptr<TSitePlan> m_plan;
    std::map<QString, int> m_positionIds; ///< Of every switch, by id.
    std::map<QString, bool> m_stored;
    std::map<QString, bool> m_published;
    std::unique_ptr<CVorServer> m_server;
    std::unique_ptr<CWorkstation> m_workstation;
    std::unique_ptr<CIdleDriver> m_idle;
    QPointer<CVorSchemeView> m_viewer;
    std::optional<TConductorMap> m_conductors;
};
