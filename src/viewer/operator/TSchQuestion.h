#pragma once

#include <QString>
#include <QVariant>

class CPopMessageBox;

/// A question put to the operator in the module's one message box, and the test that a click answers
/// that question and no other. The box is shared: a receipt or another question may take it over while
/// a question is open, and a click on what replaced it must never confirm what was asked before. The
/// question's data rides in a dynamic property of the box, and the box's object name tells whether the
/// box still shows the question, since every new message clears it.
namespace TSchQuestion {

/// Shows the question with OK and Cancel, keeping `data` under `property` until it is answered.
void ask(CPopMessageBox* box, const char* property, const QVariant& data, const QString& title,
         const QString& text, const char* slot);

/// The data of the question that this click of the box answers, taken out of the box: invalid when no
/// such question is open, when the box shows another message now, or when the click does not accept.
QVariant accepted(CPopMessageBox* box, const char* property, QAbstractButton* button);

} // namespace TSchQuestion
