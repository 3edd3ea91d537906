#pragma once

#include "client/CPopTemplate.h"
#include "scheme/marks/TempEquip_struct.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class CSchModel;
class CSchZironBaseItem;
class CTempEquipOfOrganizations_Dialog;
class CVorCliMod;
class CVorSchemeView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;

/// The pop-up in which the dispatcher confirms one temporary element before it is written: the place
/// (one or two scheme items and the side chosen), the inventory item used, a line cut's distance and a
/// comment. On OK it hands a filled record to the viewer and closes; it never writes anything itself.
/// It marks its items on the scheme while it is open, and is deleted once closed.
class CPopTempEquipDialog : public CPopTemplate
{
    Q_OBJECT

public:
    /// One side of an item: the terminal there and the object connected to it.
    struct Side {
        int terminalNumber = 0;
        QString terminalKey;
        int rtid = 0;
        bool energised = false;
        /// The server named the terminal; a side that was not found is never offered.
        bool found = false;
    };

    CPopTempEquipDialog(QWidget* parent, CSchModel* model, CSchZironBaseItem* item1, int mode,
                        CSchZironBaseItem* item2);
    ~CPopTempEquipDialog() override;

    /// The inventory dialog's choice for side 1 and side 2; an empty key keeps an earlier choice.
    void setSelectedTempEquip(const QString& key, const QString& name, const QString& inventoryNumber,
                              const QString& serialNumber);
    void setSelectedTempEquip_PZ2(const QString& key, const QString& name, const QString& inventoryNumber,
                                  const QString& serialNumber);

    void setOkButtonEnabled();
    void setControls();
    void createControls();
    void moveResizeFun();
    int calcYPosForComment() const;
    void draw(QPainter* painter);
    void close_dialog();

    /// The place in words, the sides of the items and what may be chosen of them.
    void setToPlace();
    /// OK in every mode but the line cut: one record, when a side is chosen where one is needed.
    void addTempEquip();
    /// OK of a line cut: the cut, then a ground at each ticked side.
    void addTempEquip_LineCut();

    int dialogMode() const { return mode; }
    CSchZironBaseItem* firstItem() const { return item1; }
    CSchZironBaseItem* secondItem() const { return item2; }
    const Side& side(int item, int which) const;
    const QString& inventoryKey(int side) const { return side == 2 ? inventoryKey2 : inventoryKey1; }
    double length() const { return lineLength; }
    /// The inventory dialog open now, if any.
    CTempEquipOfOrganizations_Dialog* inventoryDialog() const;

    // The controls, for the viewer's tests and the inventory dialog.
    QLabel* iconLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* placeLabel1 = nullptr;
    QLabel* sideLabelA1 = nullptr;
    QLabel* sideLabelB1 = nullptr;
    QRadioButton* sideRadioA1 = nullptr;
    QRadioButton* sideRadioB1 = nullptr;
    QLabel* placeLabel2 = nullptr;
    QLabel* sideLabelA2 = nullptr;
    QLabel* sideLabelB2 = nullptr;
    QRadioButton* sideRadioA2 = nullptr;
    QRadioButton* sideRadioB2 = nullptr;
    QCheckBox* groundCheckA = nullptr;
    QCheckBox* groundCheckB = nullptr;
    QLabel* inventoryLabel1 = nullptr;
    QLabel* inventoryLabel2 = nullptr;
    QToolButton* selectButton1 = nullptr;
    QToolButton* selectButton2 = nullptr;
    QToolButton* clearButton1 = nullptr;
    QToolButton* clearButton2 = nullptr;
    QComboBox* endCombo = nullptr;
    QLineEdit* distanceEdit = nullptr;
    QLabel* unitLabel = nullptr;
    QTextEdit* commentEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

signals:
    void signalAddTempEquip(TempEquip_struct* pTempEquip);

public slots:
    void slot_Terminal_1();
    void slot_Terminal_2();
    void slot_KA2_Terminal_1();
    void slot_KA2_Terminal_2();
    void slot_Terminal_1_CheckBox_Clicked();
    void slot_Terminal_2_CheckBox_Clicked();
    void slot_TerminalToCalcLength_IndexChanged(int index);
    void slot_Unit_IndexChanged(int index);
    void slot_SelectEquip();
    void slot_SelectEquip_PZ2();
    void slot_ClearEquip();
    void slot_ClearEquip_PZ2();
    void slot_ok();
    void slot_cancel();

    /// The pop-up keeps its minimum to this whenever it is shown.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// The names of the objects at the item's first two sides, and the sides themselves; no names
    /// when the item has fewer than two neighbours.
    QStringList sidesOf(CSchZironBaseItem* item, int rtid, Side& a, Side& b);
    void markItem(CSchZironBaseItem* item, bool marked);
    void openInventory(int side, const QString& equipmentKey);
    /// Emits the record; false when the dialog went while the viewer wrote it.
    bool emitRecord();
    /// The distance typed for a line cut, or none when it is no number; an empty field is 0.
    std::optional<double> typedDistance() const;

    CVorCliMod* module = nullptr;
    CVorSchemeView* view = nullptr;
    CSchModel* model = nullptr;
    CSchZironBaseItem* item1 = nullptr;
    CSchZironBaseItem* item2 = nullptr;
    QString equipKey1;
    QString equipKey2;
    int rtid1 = -1;
    int rtid2 = -1;
    QString name1;
    QString name2;
    Side sideA1;
    Side sideB1;
    Side sideA2;
    Side sideB2;
    int endIndex = 0;
    int unitIndex = 0;
    bool groundA = false;
    bool groundB = false;
    TempEquip_struct record;
    QString inventoryKey1;
    QString inventoryKey2;
    int mode = 0;
    int lineType = 1;
    bool sideGroup1Shown = false;
    bool sideGroup2Shown = false;
    bool building = true;
    QSize smallest;
    bool closing = false;
    double lineLength = 0;
    int width = 0;
    int height = 0;
    /// The controls lie on it, below the pop-up's title bar.
    QWidget* body = nullptr;
    QPointer<CTempEquipOfOrganizations_Dialog> inventory;
};
