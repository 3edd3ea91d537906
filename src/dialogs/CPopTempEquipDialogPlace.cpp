/*
 * Puts the place of a temporary element into words, works out which sides of its items may be
 * chosen, and turns the operator's choice into records sent out by signal. setToPlace has to run
 * first: it fills the Side members through sidesOf, and both OK paths read them afterwards.
 * addTempEquip emits a single record, while addTempEquip_LineCut emits the cut and then a ground
 * for each ticked box, reusing the same member record. Both go through emitRecord, whose result
 * decides whether the dialog may still be touched and closed.
 */
#include "dialogs/CPopTempEquipDialog.h"

#include "binding/TSchBindTech.h"
#include "dialogs/CTempEquipOfOrganizations_Dialog.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "tempequip/CConvertTerinalNumbers.h"
#include "tempequip/CTempEquip_SrvDb.h"
#include "tempequip/TTempElements.h"
#include "viewer/CVorSchemeView.h"
#include "viewer/loading/TSchConvertFiles.h"
#include "viewer/temporary/TSchTempEquipRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTextEdit>

// The set dialog's working steps: the place in words, the two sides of each item with their terminals,
// a line's length, and the records that OK hands to the viewer.

namespace {

namespace M = TSchTempMode;

/// Comments are stored in a field of this length.
constexpr int commentLength = 254;

/// A name set in bold and in quotation marks, as markup of our own around the escaped name.
QString bold(const QString& name)
{
    // The name is escaped before it goes into the markup, so a name such as A<B is shown as it
    // stands and cannot open a tag of its own.
    return QStringLiteral(" <b>\"%1\"</b> ").arg(name.toHtmlEscaped());
}

bool usable(const CPopTempEquipDialog::Side& side)
{
    // Both tests are needed: a default Side has energised false, so it is found that keeps a side
    // that was never filled from being offered.
    return side.found && !side.energised;
}

} // namespace

QStringList CPopTempEquipDialog::sidesOf(CSchZironBaseItem* item, int rtid, Side& a, Side& b)
{
    const QStringList names = model->getDispNamesFromConnectedObjects(item);
    const QList<CSchZironBaseItem*> connected = model->getZironItemFromConnectedObjects(item);
    if (connected.size() < 2 || names.size() < 2)
        return {};
    QStringList sideNames;
    for (int i = 0; i < 2; ++i) {
        // The bound technical name is preferred; the display name stands in when there is no view
        // or the lookup finds nothing.
        const TSchBindTech* tech = view ? view->binding().FindTech(connected[i]->getRTID_Tech()) : nullptr;
        sideNames << (tech ? tech->name : names[i]);
    }
    if (!view)
        return sideNames;
    const QList<TTempElements::TTermPropDef> terminals = view->tempStore().GetTermProps(
        {{rtid, connected[0]->getRTID_Tech()}, {rtid, connected[1]->getRTID_Tech()}});
    // Answers are matched to neighbours by position, so they are taken only when there are exactly
    // two. Otherwise a and b keep what they had, which in a fresh dialog means not found, while
    // the names are still returned: the operator can read the sides but not choose them.
    if (terminals.size() == 2) {
        Side* sides[] = {&a, &b};
        for (int i = 0; i < 2; ++i)
            *sides[i] = {terminals[i].terminalNumber, QString::fromUtf8(terminals[i].terminalKey),
                         connected[i]->getRTID_Tech(), terminals[i].energised, terminals[i].found()};
    }
    return sideNames;
}

void CPopTempEquipDialog::setToPlace()
{
    // Here only a jumper between switches gets sides for its second item. In the other modes
    // sideA2 and sideB2 are not filled, so their radio buttons end up disabled below.
    if (mode == M::JumperSwitches && item2) {
        placeLabel2->setText(tr("Set to") + bold(name2) + tr("from place"));
        const QStringList names = sidesOf(item2, rtid2, sideA2, sideB2);
        if (names.size() == 2) {
            sideRadioA2->setText(names[0]);
            sideRadioB2->setText(names[1]);
        }
    }

    bool withSides = true;
    switch (mode) {
    case M::Shunt:
        placeLabel1->setText(tr("Set Shunt to ") + bold(name1));
        withSides = false;
        break;
    case M::PortableGenerator:
        placeLabel1->setText(tr("Set generator to bus") + bold(name1));
        withSides = false;
        break;
    case M::BusGround:
        placeLabel1->setText(tr("Set portable ground to bus") + bold(name1));
        withSides = false;
        break;
    case M::PortableGround:
    case M::JumperSwitches:
    case M::JumperBuses:
    case M::JumperLines:
    case M::LineCut:
    case M::LineBulch:
    case M::InsulatingCap:
        withSides = item1 != nullptr;
        break;
    default:
        withSides = false;
        break;
    }

    if (withSides) {
        switch (mode) {
        case M::LineBulch:
            placeLabel1->setText(tr("Bulch place") + bold(name1) + tr("from place"));
            break;
        case M::JumperBuses:
            placeLabel1->setText(tr("Set peremichka between buses") + bold(name1) + tr(" and ")
                                 + bold(name2));
            break;
        case M::JumperLines:
            placeLabel1->setText(tr("Set peremichka between lines") + bold(name1) + tr(" and ")
                                 + bold(name2));
            break;
        case M::LineCut: {
            const TSchBindTech* tech = view ? view->binding().FindTech(rtid1) : nullptr;
            if (tech && module) {
                // An empty answer leaves lineLength as it was. Text that is no number makes it 0,
                // which addTempEquip_LineCut treats as an unknown length and so sets no upper
                // limit on the distance.
                const QString length = getPropertyValue_TempEquip(module->ses(), tech->equip, "length_");
                if (!length.isEmpty())
                    lineLength = length.toDouble();
            }
            placeLabel1->setText(tr("Set to") + bold(name1) + tr("(%1 km)").arg(QString::number(lineLength))
                                 + tr("from place"));
            break;
        }
        default:
            placeLabel1->setText(tr("Set to") + bold(name1) + tr("from place"));
            break;
        }

        const QStringList names = sidesOf(item1, rtid1, sideA1, sideB1);
        // A line cut offers its sides as check boxes, because both ends may be grounded, and uses
        // the list to choose the end the distance is counted from. Entry 0 is side A and entry 1
        // is side B; the OK paths rely on this order when they read endIndex.
        if (mode == M::LineCut) {
            placeLabel2->setText(tr("Set Portable Ground from side"));
            endCombo->addItems(names);
            endCombo->setCurrentIndex(0);
            if (names.size() == 2) {
                groundCheckA->setText(names[0]);
                groundCheckB->setText(names[1]);
            }
        } else {
            // For line types 2 and 3 a portable ground takes its end from this list, so
            // addTempEquip reads endIndex there instead of the radio buttons.
            if (mode == M::PortableGround && (lineType == 2 || lineType == 3)) {
                endCombo->addItems(names);
                endCombo->setCurrentIndex(0);
            }
            if (names.size() == 2) {
                sideRadioA1->setText(names[0]);
                sideRadioB1->setText(names[1]);
            }
        }
    }

    // A side can be chosen only when its terminal was found and is known to be de-energised: a side
    // that the server could not name may be live.
    sideLabelA1->setEnabled(usable(sideA1));
    sideRadioA1->setEnabled(usable(sideA1));
    sideLabelB1->setEnabled(usable(sideB1));
    sideRadioB1->setEnabled(usable(sideB1));
    sideLabelA2->setEnabled(usable(sideA2));
    sideRadioA2->setEnabled(usable(sideA2));
    sideLabelB2->setEnabled(usable(sideB2));
    sideRadioB2->setEnabled(usable(sideB2));
}

bool CPopTempEquipDialog::emitRecord()
{
    // A slot may destroy the dialog during the emit, so the guarded pointer is tested first, and
    // the && then keeps view from being read out of a deleted object. The record goes out as the
    // address of a member, which a line cut overwrites for its next emit.
    const QPointer<CPopTempEquipDialog> self(this);
    emit signalAddTempEquip(&record);
    // The viewer has told the operator what it could not write; the dialog stays for another try.
    return self && (!view || view->tempStore().lastError().isEmpty());
}

void CPopTempEquipDialog::addTempEquip()
{
    const bool sided = (mode == M::PortableGround || mode == M::JumperSwitches || mode == M::LineBulch
                        || mode == M::InsulatingCap)
                       && lineType != 2 && lineType != 3;
    // Where a side is needed, OK does nothing until a radio button is checked. Modes that need
    // none, such as a bus ground, pass without one, and chosen then supplies terminal 0 and
    // neighbour -1.
    if (sided && !sideRadioA1->isChecked() && !sideRadioB1->isChecked())
        return;
    if (mode == M::JumperSwitches && !sideRadioA2->isChecked() && !sideRadioB2->isChecked())
        return;

    auto chosen = [](const QRadioButton* a, const Side& sideA, const QRadioButton* b, const Side& sideB) {
        if (a->isChecked())
            return sideA;
        if (b->isChecked())
            return sideB;
        return Side{0, QString(), -1, false, false};
    };
    Side first = chosen(sideRadioA1, sideA1, sideRadioB1, sideB1);
    const Side second = chosen(sideRadioA2, sideA2, sideRadioB2, sideB2);
    if (mode == M::PortableGround && (lineType == 2 || lineType == 3)) {
        // The ground stands at the end chosen in the end list.
        first = endIndex == 1 ? sideB1 : sideA1;
        // The list's entries are not disabled as the radio buttons are, so an end that is live or
        // was not found is turned down here, and the dialog stays open.
        if (!usable(first))
            return;
    }

    // A bus ground is recorded as a portable ground; the other modes keep their own number.
    record.kind = mode == M::BusGround ? int(TempEquip_struct::PortableGround) : mode;
    record.rtid1 = rtid1;
    record.item1 = item1;
    record.terminalNumber1 = first.terminalNumber;
    record.terminalKey1 = first.terminalKey;
    record.neighbourRtid1 = first.rtid;
    record.rtid2 = rtid2;
    record.item2 = item2;
    record.terminalNumber2 = second.terminalNumber;
    record.terminalKey2 = second.terminalKey;
    record.neighbourRtid2 = second.rtid;
    record.comment = commentEdit->toPlainText().left(commentLength);
    record.temporaryElementKey = inventoryKey1;
    if (emitRecord())
        close_dialog();
}

std::optional<double> CPopTempEquipDialog::typedDistance() const
{
    QString text = distanceEdit->text().trimmed();
    if (text.isEmpty())
        return 0.0;
    // Dispatchers type the decimal comma of their locale as often as the point.
    text.replace(u',', u'.');
    bool ok = false;
    // Reading in the C locale keeps the result independent of the machine's settings. Typed 1,5
    // has become 1.5 by now and is accepted, while 1,234.5 has become 1.234.5 and is refused, as
    // is -2.
    const double d = QLocale::c().toDouble(text, &ok);
    if (!ok || d < 0)
        return std::nullopt;
    return d;
}

void CPopTempEquipDialog::addTempEquip_LineCut()
{
    if (!item1 || rtid1 == 0)
        return;
    const QList<CSchZironBaseItem*> connected = model->getZironItemFromConnectedObjects(item1);
    if (connected.isEmpty())
        return;
    const int rtidA = connected[0]->getRTID_Tech();
    const int rtidB = connected.size() > 1 ? connected[1]->getRTID_Tech() : -1;
    QStringList names;
    if (rtidA >= 1 && view)
        for (const int rtid : {rtidA, rtidB})
            if (const TSchBindTech* tech = view->binding().FindTech(rtid))
                names << tech->name;
    const QString nameA = names.value(0);
    const QString nameB = names.value(1);
    const QString comment = commentEdit->toPlainText().left(commentLength);

    const std::optional<double> typed = typedDistance();
    const double L = lineLength;
    // With L = 10 a typed 12 is refused and 10 is still allowed. With L = 0 there is no upper
    // limit.
    if (!typed || (L != 0 && *typed > L)) {
        QMessageBox box(QMessageBox::Warning, tr("Line Cut"),
                        tr("Wrong distance! Line segment length") + " = \"" + QString::number(L) + "\" "
                            + tr("km"),
                        QMessageBox::Ok);
        box.exec();
        return;
    }
    const double d = *typed;
    double distance1 = d;
    // With L = 10 and 3 typed, the distances are 3 and 7, or 7 and 3 after the swap for the second
    // end. With L = 0 the remainder would be -3, which max raises to 0.
    double distance2 = std::max(0.0, L != 0 ? L - d : -d);
    // The distance is typed from the end chosen in the list; the record counts from the first end.
    if (endIndex == 1)
        std::swap(distance1, distance2);

    // Starting from an empty record keeps values of an earlier attempt, such as a terminal key,
    // out of the cut.
    record = TempEquip_struct();
    record.kind = TempEquip_struct::LineCut;
    record.rtid1 = rtid1;
    record.item1 = item1;
    record.terminalNumber1 = 1;
    record.neighbourRtid1 = rtidA;
    record.rtid2 = -1;
    record.item2 = nullptr;
    record.terminalNumber2 = -1;
    record.neighbourRtid2 = -1;
    record.comment = comment;
    record.distance1 = distance1;
    record.distance2 = distance2;
    record.temporaryElementKey.clear();
    // Grounds follow only a cut that went through. Leaving at once also matters because the dialog
    // may be gone, and the loop below reads its members.
    if (!emitRecord())
        return;

    struct Ground {
        const QCheckBox* check;
        const Side& side;
        const QString& name;
        const QString& inventoryKey;
    };
    for (const Ground& ground : {Ground{groundCheckA, sideA1, nameA, inventoryKey1},
                                 Ground{groundCheckB, sideB1, nameB, inventoryKey2}}) {
        if (!ground.check->isChecked())
            continue;
        // The item, its rtid and the distances stay as the cut set them; only what differs for a
        // ground is replaced.
        record.kind = TempEquip_struct::PortableGround;
        record.terminalNumber1 = ground.side.terminalNumber;
        record.terminalKey1 = ground.side.terminalKey;
        record.neighbourRtid1 = ground.side.rtid;
        record.comment = tr("PZ for line cut from ") + " " + ground.name;
        record.temporaryElementKey = ground.inventoryKey;
        if (!emitRecord())
            return;
    }
    close_dialog();
}

void CPopTempEquipDialog::slot_ClearEquip()
{
    // Nothing happens while building is true, which is its initial value. After that the key is
    // emptied together with the label, so the next record for side 1 carries no inventory item.
    if (building)
        return;
    inventoryLabel1->setText(tr("Equipment is not selected"));
    inventoryKey1.clear();
    if (!view || !model)
        return;
    CConvertTerinalNumbers converter(view, model);
    converter.fillTerminals();
    QStringList errors;
    converter.convert_3(&errors);
    const QString path = TSchConvertFiles::of(view->directory(), view->fileName()).target;
    converter.saveErrors(path);
    converter.save(path);
}
