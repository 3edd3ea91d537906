#include "binding/TSchBindLink.h"

#include "binding/BindAttributes.h"

void TSchBindLink::LoadAttributes(QXmlStreamReader& reader)
{
    text = BindAttributes::text(reader, "text");
    type = BindAttributes::text(reader, "type");
    resource = BindAttributes::text(reader, "resource");
    param = BindAttributes::text(reader, "param");
}
