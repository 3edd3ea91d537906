/*
 * Copies a hyperlink's four texts from its element in the scheme file and leaves `sde` untouched.
 */
#include "binding/TSchBindLink.h"

#include "binding/BindAttributes.h"

void TSchBindLink::LoadAttributes(const TBindElement& element)
{
    text = BindAttributes::text(element, "text");
    type = BindAttributes::text(element, "type");
    resource = BindAttributes::text(element, "resource");
    param = BindAttributes::text(element, "param");
}
