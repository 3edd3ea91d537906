#pragma once

#include "data/CNUArray.h"

#include <QDomElement>
#include <QObject>
#include <QPair>
#include <QStandardItemModel>

#include <map>
#include <memory>

class CLiteModel;
class CVorCliSes;
class QTabWidget;
class QTreeView;

/// A measured value of the server's hint as the dispatcher reads it: its text, else the bare value,
/// followed by its unit when it names one.
QString hintValueText(const QDomElement& value);

/// The property passport of one object: its records from a lite model on the first page, a field under
/// its table, and what the server's hint tells of a measurement on the second. Nothing can be edited
/// but the fields declared editable for the object shown; an edit goes into a copy of its record,
/// marked for an update, until the owner takes the changed tables. It owns its two item models and the
/// changed copies; the lite model and the tree views stay their owners'.
class VorPassport : public QObject
{
    Q_OBJECT

public:
    /// `multi` would show several objects at once; this passport always shows one.
    explicit VorPassport(bool multi);
    ~VorPassport() override;

    /// Shows the pages in the first tree view of each of the first two pages of `tabs`.
    void BindModelsTabWidg(QTabWidget* tabs, QObject* unused);
    /// Kept for callers that set the passport's display options; these have no effect here.
    void SetAddParam(bool showKeys, bool showEmpty, bool expand);
    /// Shows the object of `key`, forgetting edits and editable fields; `xml` is the hint of a
    /// measurement, or null.
    void SetObject(const QString& key, CLiteModel* model, CVorCliSes* ses, const char* xml, void* multi,
                   bool readOnly, bool keepOpen);
    void SetEditableFields(const QString& table, const QString& field);
    /// The tables with edits, and for each the copies of its changed records; false when there are none.
    bool GetNewValues(QStringList& tables, QList<CNUArray*>& arrays) const;
    /// The edits are stored: what is shown becomes the object's values.
    void AcceptChanges();
    void Clear();

    QStandardItemModel* properties() { return &m_properties; }
    QStandardItemModel* passportData() { return &m_passport; }
    bool isEditable(const QString& table, const QString& field) const;

signals:
    void VorPasspChanged();

private:
    void fillProperties();
    void fillPassportData(const char* xml);
    void itemChanged(QStandardItem* item);

    QStandardItemModel m_properties;
    QStandardItemModel m_passport;
    QTreeView* m_propertyView = nullptr;
    QTreeView* m_passportView = nullptr;
    QString m_key;
    CLiteModel* m_model = nullptr;
    QList<QPair<QString, QString>> m_editable;
    std::map<QByteArray, CNUArray> m_changed;
    bool m_filling = false;
};
