#include "binding/TSchBindScript.h"

#include <QXmlStreamReader>

void TSchBindScript::LoadAttributes(QXmlStreamReader& reader)
{
    // Stored schemes hold a script as one token; whatever follows it is not part of the source.
    reader.readNext();
    source = reader.isCharacters() ? reader.text().toString() : QString();
}
