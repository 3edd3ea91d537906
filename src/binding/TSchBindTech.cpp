/*
 * Reads an equipment object's own RTID and its server key.
 */
#include "binding/TSchBindTech.h"

#include "binding/BindAttributes.h"

void TSchBindTech::LoadAttributes(const TBindElement& element)
{
    rtid = BindAttributes::id(element, "rtid");
    equip = BindAttributes::text(element, "equip");
}
