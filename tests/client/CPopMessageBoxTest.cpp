/*
 * These tests drive the message box through a widget that plays its owner, because the box reports
 * a press to its parent by a slot named as text. Each test sets a message, shows the box if a
 * press is needed, clicks a button found by its caption and compares the lines the owner's slots
 * wrote. Name and properties have to be set after the message, since setting a message clears the
 * object name.
 */
#include "client/CPopMessageBox.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace {

/// Stands for a module: it answers the box through slots it names as text.
class Module : public QWidget
{
    Q_OBJECT

public:
    CPopMessageBox* box = new CPopMessageBox(this);
    QStringList answers;

public slots:
    void slot_popMessageBoxClicked(QAbstractButton* button)
    {
        // Role, name, property and visibility are read inside the slot, so the line shows the box
        // as a handler sees it: "first 1 MOD_CLOSE 17 0" is role 1 with the box already hidden.
        answers << QString("first %1 %2 %3 %4")
                       .arg(box->ButtonRole(button))
                       .arg(box->objectName(), box->property("manualInput").toString())
                       .arg(box->isVisible());
    }
    void slot_other(QAbstractButton* button) { answers << QString("other %1").arg(box->ButtonRole(button)); }
    void slot_again(QAbstractButton*)
    {
        answers << "again";
        // Refills and shows the box from within its own answer. This works only because the box
        // hides before it calls the slot; hiding afterwards would take the second question away.
        box->setMessage("Следующий", "Ещё один вопрос", CPopMessageBox::Question, CPopMessageBox::OkCancel,
                        "slot_other(QAbstractButton*)");
        box->show();
    }
};

QAbstractButton* button(const CPopMessageBox& box, const QString& text)
{
    for (QAbstractButton* candidate : box.buttons())
        if (candidate->text() == text)
            return candidate;
    return nullptr;
}

TEST(MessageBox, ButtonSetsAndRoles)
{
    // Only 3 adds a second button. The value is no bit mask: 7 contains the bits of 3 and still
    // gives a single "ОК".
    const struct {
        int buttons;
        QStringList texts;
    } cases[] = {
        {0, {"ОК"}},
        {2, {"ОК"}},
        {7, {"ОК"}},
        {3, {"ОК", "Отмена"}},
    };
    Module module;
    for (const auto& [buttons, texts] : cases) {
        module.box->setMessage("Заголовок", "Текст", CPopMessageBox::Information, buttons, nullptr);
        QStringList shown;
        for (QAbstractButton* each : module.box->buttons())
            shown << each->text();
        EXPECT_EQ(shown, texts) << buttons;
    }
    EXPECT_EQ(module.box->ButtonRole(button(*module.box, "ОК")), 0);
    EXPECT_EQ(module.box->ButtonRole(button(*module.box, "Отмена")), 1);
    // A button the box does not own has the role -1, which stays apart from the roles 0 and 1.
    QPushButton stranger;
    EXPECT_EQ(module.box->ButtonRole(&stranger), -1);
}

TEST(MessageBox, PressHidesTheBoxAndReachesTheLastSlotWithNameAndPropertiesIntact)
{
    Module module;
    module.resize(800, 600);
    module.show();
    // This message is replaced before it is shown. Its slot must be dropped with it, or the press
    // below would also add an "other" line.
    module.box->setMessage("Первый", "Текст", CPopMessageBox::Warning, 3, "slot_other(QAbstractButton*)");
    // The slot text here starts with the "1" that Qt's SLOT() macro puts in front; other calls
    // pass the bare signature, and both forms must connect.
    module.box->setMessage("Изменение положения КА на ручном вводе", "Вы действительно хотите включить 'Q1'",
                           CPopMessageBox::Question, 3, "1slot_popMessageBoxClicked(QAbstractButton*)");
    module.box->setObjectName("MOD_CLOSE");
    module.box->setProperty("manualInput", 17);
    module.box->show();
    EXPECT_EQ(module.box->windowTitle(), "Изменение положения КА на ручном вводе");

    QTest::mouseClick(button(*module.box, "Отмена"), Qt::LeftButton);
    EXPECT_EQ(module.answers, QStringList{"first 1 MOD_CLOSE 17 0"});
    EXPECT_FALSE(module.box->isVisible());
}

TEST(MessageBox, ANewMessageForgetsTheOldNameAndSlot)
{
    Module module;
    module.box->setMessage("Ошибка при загрузке схемы", "Cхема не загружена: a.xsde_", CPopMessageBox::Error,
                           2, "slot_popMessageBoxClicked(QAbstractButton*)");
    module.box->setObjectName("MOD_CLOSE");
    module.box->setMessage("Квитанция телеуправления", "Выполнено", CPopMessageBox::Information, 2,
                           "slot_other(QAbstractButton*)");
    EXPECT_EQ(module.box->objectName(), "");
    module.box->show();
    QTest::mouseClick(button(*module.box, "ОК"), Qt::LeftButton);
    EXPECT_EQ(module.answers, QStringList{"other 0"});
}

TEST(MessageBox, ASlotMayShowTheNextMessage)
{
    Module module;
    module.show();
    module.box->setMessage("Вопрос", "Продолжить?", CPopMessageBox::Question, 3,
                           "slot_again(QAbstractButton*)");
    module.box->show();
    QTest::mouseClick(button(*module.box, "ОК"), Qt::LeftButton);
    EXPECT_TRUE(module.box->isVisible());
    EXPECT_EQ(module.box->text(), "Ещё один вопрос");
    QTest::mouseClick(button(*module.box, "ОК"), Qt::LeftButton);
    EXPECT_EQ(module.answers, (QStringList{"again", "other 0"}));
}

} // namespace

#include "CPopMessageBoxTest.moc"
