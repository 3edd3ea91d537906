/*
 * Keeps the text that comes with the start element as the script's source.
 */
#include "binding/TSchBindScript.h"

#include "binding/BindAttributes.h"

void TSchBindScript::LoadAttributes(const TBindElement& element)
{
    source = element.text.toString();
}
