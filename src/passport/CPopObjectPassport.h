#pragma once

#include "client/CPopTemplate.h"
#include "client/VorPassport.h"
#include "passport/CObjTreeModel.h"
#include "passport/Ui_CPopObjPassport.h"

#include <QDomDocument>
#include <QIcon>

#include <functional>
#include <memory>

class CLiteModel;
class CVorSchemeView;
class CSchModelTempEquipItem;
class TSchBindObject;
class TSchBindSde;

/// The passport of one bound object of the scheme: the tree of its hint above, the properties of the
/// current row below, and the renaming of an object when the server grants the right. It owns the tree
/// model and proxy, the property passport, the lite model of the objects listed and the parsed hint; the
/// object shown is the binding's.
class CPopObjectPassport : public CPopTemplate, public Ui_CPopObjPassport
{
    Q_OBJECT

public:
    explicit CPopObjectPassport(CVorSchemeView* viewer);
    ~CPopObjectPassport() override;

    /// Shows a bound element, equipment or measurement as the server describes it at `time` (0 for now);
    /// `reload` keeps the current row by its place.
    void LoadData(TSchBindObject* object, bool reload, double time);
    /// The temporary elements set on the item's equipment, and on its second equipment; the time is
    /// that of the elements the viewer holds.
    void LoadDataTemp(CSchModelTempEquipItem* item, bool reload, double time);
    /// Forgets everything shown, pending edits included.
    void Clear();
    /// Writes the pending edits in one block and waits for the server: false, the edits kept, when it
    /// refuses them or when there are none.
    bool ChangesSave();
    /// Drops the pending edits and reloads the object at the time it was shown for.
    bool ChangesCancel();

    bool HasKey(const char* key) const;
    /// The element that owns the object shown; null without one.
    TSchBindSde* SdeObject() const;
    bool isChanged() const { return changed; }
    VorPassport& properties() { return propertyPassport; }

    // The state that the tree model presents.
    TSchBindObject* currentObject = nullptr;
    QList<QByteArray> tempKeys;
    CObjTreeModel treeModel;
    CObjTreeModelProxy* treeProxy;
    QIcon iconEquipment;
    QIcon iconSignal;
    QIcon iconMeasurement;
    std::unique_ptr<CLiteModel> liteModel;
    QDomDocument hintDoc;
    QDomNodeList topNodes;
    QByteArray hintXml;

    CVorSchemeView* viewer() const { return schemeViewer; }

public slots:
    void slot_ButtonClicked();
    void slot_currentChanged(const QModelIndex& current, const QModelIndex& previous);
    void slot_SaveButtonPressed();
    void slot_VorPasspChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setChanged(bool on);
    /// The current row in the terms of the tree model, noted before a load.
    QModelIndex notedRow() const;
    /// Shows what a load read: the objects of `read`, and what `keep` notes of what they stand for;
    /// then the current row as `restoreRow` puts it back.
    void showRead(std::unique_ptr<CLiteModel> read, const QModelIndex& noted, bool reload,
                  const std::function<void()>& keep);
    /// The current row after a load: the one at the place noted before it, else the first.
    void restoreRow(const QModelIndex& noted, bool reload);
    void tellRefused(const QString& why);

    CVorSchemeView* const schemeViewer;
    VorPassport propertyPassport;
    bool changed = false;
    /// The time the object shown was loaded for, so that a cancel shows the same time again.
    double loadTime = 0.0;
};
