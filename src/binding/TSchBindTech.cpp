#include "binding/TSchBindTech.h"

#include "binding/BindAttributes.h"

void TSchBindTech::LoadAttributes(QXmlStreamReader& reader)
{
    rtid = BindAttributes::id(reader, "rtid");
    equip = BindAttributes::text(reader, "equip");
}
