#include "binding/TSchBindSde.h"

#include "binding/BindAttributes.h"

void TSchBindSde::LoadAttributes(QXmlStreamReader& reader)
{
    rtid = BindAttributes::id(reader, "rtid");
    onhint = BindAttributes::text(reader, "onhint");
    onclick = BindAttributes::text(reader, "onclick");
    // Schemes without the attribute are drawn with the element hidden, and are stored that way.
    visible = BindAttributes::flag(reader, "visible");
}
