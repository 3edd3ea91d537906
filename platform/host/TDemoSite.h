#pragma once

#include "data/TResult.h"

#include <QString>

/// The demonstration site that a workstation opens when it is given none: built with the site builder
/// from the demo's sources (the network, the users and settings, and the schemes drawn for it), and
/// built again whenever those sources are newer than the site.
namespace TDemoSite {

/// The network of the sources, relative to their folder.
constexpr char networkFile[] = "network.json";
/// The schemes drawn by hand, relative to the same folder.
constexpr char schemesFolder[] = "schemes";
/// The style files that the viewer fetches with every scheme.
constexpr char stylesFolder[] = "styles";
/// The posters that marks are drawn with, in their sub-folders.
constexpr char postersFolder[] = "posters";
/// The scheme that a workstation of the demonstration opens when it has nothing to restore.
constexpr char mainScheme[] = "ps-severnaya.xsde";

/// The demo's sources installed beside the program, or else those of the tree it was built from;
/// empty when there are none.
QString sources();

/// Makes `site` from `demo` unless it was made from sources no older than these. A site that is
/// replaced is built beside it first, so that a failed build leaves the old one as it was.
TResult<> ensure(const QString& site, const QString& demo);

/// Puts the style files of `demo` where the viewer fetches them with every scheme of `site`.
TResult<> copyStyles(const QString& demo, const QString& site);

/// Builds a new site in `folder` from `demo`: the builder's rows, users and scheme, and the hand-drawn
/// schemes and the style files where the viewer fetches them.
TResult<> build(const QString& folder, const QString& demo);

} // namespace TDemoSite
