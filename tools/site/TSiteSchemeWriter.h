#pragma once

#include "data/TResult.h"
#include "site/TSiteDrawing.h"

/// Writes a drawing as a source scheme: the drawing vocabulary with the binding elements inside each
/// bound element, and the names as captions of their elements.
namespace SiteSchemeWriter {

QByteArray text(const TSiteDrawing& drawing);
/// `x.xsde` and `x.xsde_` in `folder`, the same text in both, as the viewer fetches the one and
/// converts the other.
TResult<> write(const TSiteDrawing& drawing, const QString& folder, const QString& name);

} // namespace SiteSchemeWriter
