#pragma once

#include <QByteArray>

class CNUArray;
class CVorCliSes;

/// The HTML of a temporary element's journal event: the template the server's reference tables give the
/// event code, found by a script in the calculator, with its places filled with the texts that
/// "_TemplateParams" makes of the row's equipment and element. Empty when there is no template, no place
/// this program fills, or any step fails; the event is then written without HTML.
namespace TTempEquipEventHtml {

/// The script that finds the template of an event code; `name` makes its function its own.
QByteArray templateScript(const QByteArray& name, int code);
QByteArray make(CVorCliSes& session, int code, const CNUArray& rows);

} // namespace TTempEquipEventHtml
