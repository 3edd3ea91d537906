#include "binding/TSchBindSde.h"

#include "binding/BindAttributes.h"

void TSchBindSde::LoadAttributes(const TBindElement& element)
{
    rtid = BindAttributes::id(element, "rtid");
    onhint = BindAttributes::text(element, "onhint");
    onclick = BindAttributes::text(element, "onclick");
    // Schemes without the attribute are drawn with the element hidden, and are stored that way.
    visible = BindAttributes::flag(element, "visible");
}
