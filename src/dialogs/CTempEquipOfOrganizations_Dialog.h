#pragma once

#include <QDialog>
#include <QTreeWidget>

#include <memory>

class CPopTempEquipDialog;
class CTempEquip_SrvDb;
class CTempEquipOfOrganizations_Dialog;
class CVorCliMod;
class CVorSchemeView;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
struct NURData;

/// The tree of the inventory dialog: organisations, and under each its items with inventory and serial
/// numbers; two hidden columns hold the row's key and, for an item, "-1".
class CTempEquipOfOrganizations_Tree : public QTreeWidget
{
    Q_OBJECT

public:
    enum Column { NameColumn, InventoryColumn, SerialColumn, KeyColumn, ParentColumn };

    explicit CTempEquipOfOrganizations_Tree(QWidget* parent);

    void setAttributies();
    void setTreeStyleSheet();
    void resizeHeader(int width);

    CTempEquipOfOrganizations_Dialog* dialog = nullptr;
};

/// The inventory of one kind of temporary element by organisation, for the equipment an element is set
/// on: only items of its voltage level and in service, those in use greyed and not to be chosen. The
/// server works the list out in one request. The choice goes back to the set dialog that opened it; the
/// dialog is deleted once closed.
class CTempEquipOfOrganizations_Dialog : public QDialog
{
    Q_OBJECT

public:
    /// What a row of the tree stands for, kept with the row.
    enum Role { ItemRole = Qt::UserRole + 1, RecordRole };

    CTempEquipOfOrganizations_Dialog(QWidget* parent, CVorCliMod* module, int mode,
                                     const QString& equipmentKey, int side);
    ~CTempEquipOfOrganizations_Dialog() override;

    /// The inventory table of a set dialog's mode, and the icon of its items (none for some).
    static QString tableOf(int mode);
    static QString iconOf(int mode);

    void createControls();
    void createTreeWidget();
    void fillTreeWidget();
    QTreeWidgetItem* addItemToTree(QTreeWidgetItem* item, const QString& name, const QString& key,
                                   const QString& parentKey);
    void fillAccountedTempEquip(QTreeWidgetItem* organisationItem, const NURData* itemRecord);
    void moveResizeFun();
    void clear();

    QLabel* captionLabel = nullptr;
    QPushButton* selectButton = nullptr;
    QPushButton* cancelButton = nullptr;
    CPopTempEquipDialog* setDialog = nullptr;
    CTempEquipOfOrganizations_Tree* tree = nullptr;
    const QString& chosenKey() const { return selectedKey; }

public slots:
    void slot_Tree_ItemClicked(QTreeWidgetItem* item);
    void slot_Select();
    void slot_Cancel();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Adds the children of an organisation row: its sub-organisations, each with its subtree, then
    /// its items, both in name order.
    void fillOrganisation(QTreeWidgetItem* row, const QByteArray& key, int depth);
    /// One item row; `inUse` greys it and takes away its choosing.
    void addInventoryRow(QTreeWidgetItem* organisationItem, const QString& name,
                         const QString& inventoryNumber, const QString& serialNumber, const QString& key,
                         bool inUse, const QString& icon);
    QString decoded(const NURData* rec, int field) const;

    std::unique_ptr<CTempEquip_SrvDb> serverData;
    CVorCliMod* module = nullptr;
    CVorSchemeView* view = nullptr;
    int mode = 0;
    QString equipmentKey;
    int side = 1;
    QString selectedName;
    QString selectedKey;
    QString selectedInventoryNumber;
    QString selectedSerialNumber;
    int lastWidth = 0;
    int lastHeight = 0;
};
