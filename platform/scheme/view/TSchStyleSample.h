#pragma once

#include "scheme/CSchStyleOfScheme.h"

#include <QPixmap>
#include <QStringList>

/// Pictures of the model's own items for the style viewer and the legend: a closed breaker wearing the
/// given selection styles, drawn by a small model of its own in the style given, so that the sample is
/// what the scheme shows and never a drawing made to look like it.
namespace TSchStyleSample {

/// The size of a sample in the style viewer.
QSize size();
QPixmap draw(const CSchStyleOfScheme& style, const QStringList& selectionStyles,
             QSize size = TSchStyleSample::size());

/// What a selection style adds to an item, in words.
QString describe(const TSchSelectionLook& look);

} // namespace TSchStyleSample
