/*
 * Ties a question to the shared message box and hands its data back once, on an accepting click.
 */
#include "viewer/operator/TSchQuestion.h"

#include "client/CPopMessageBox.h"

void TSchQuestion::ask(CPopMessageBox* box, const char* property, const QVariant& data, const QString& title,
                       const QString& text, const char* slot)
{
    box->setMessage(title, text, CPopMessageBox::Question, CPopMessageBox::OkCancel, slot);
    // Set after setMessage, because a new message clears the object name that accepted compares
    // later.
    box->setObjectName(QString::fromLatin1(property));
    box->setProperty(property, data);
    box->show();
}

QVariant TSchQuestion::accepted(CPopMessageBox* box, const char* property, QAbstractButton* button)
{
    if (!box)
        return {};
    // Read before the property is wiped; a second click then finds no data to confirm.
    QVariant data = box->property(property);
    // Any answer ends the question, whichever message the click came from.
    box->setProperty(property, QVariant());
    if (box->objectName() != QLatin1String(property) || box->ButtonRole(button) != 0)
        return {};
    box->setObjectName(QString());
    return data;
}
