/*
 * Gives captions their own font, read from the style on each call.
 */
#include "scheme/items/CSchModelPodpisItem.h"

#include "scheme/CSchStyleOfScheme.h"

QFont CSchModelPodpisItem::styleFont() const
{
    return style().captionFont;
}
