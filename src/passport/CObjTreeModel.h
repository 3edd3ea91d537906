#pragma once

#include <QAbstractItemModel>
#include <QDomElement>
#include <QSortFilterProxyModel>

#include <functional>

struct CModelTable;
class CPopObjectPassport;
struct NURData;

/// The path of a row of the passport tree, packed into the 32 bits of its index's internal id: the kind
/// of row, its place among the top rows and its place among its element's children (-1 for none).
struct TTreeNodeIndex {
    enum Kind : quint32 { Root = 0, Element = 1, Leaf = 2, TempElement = 3 };

    quint32 kind = Root;
    int elementRow = 0;
    int childRow = -1;

    static TTreeNodeIndex fromId(quintptr id);
    quintptr id() const;
};

/// The tree of the passport window: in object mode the rows of the object's hint, the top elements and
/// their children; in temporary mode a flat row for each temporary element. It keeps no copy and no node
/// objects: every call reads its owner's state, and every index carries its own path.
class CObjTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    CPopObjectPassport* ownerPassport = nullptr;

    TTreeNodeIndex nodeFromIndex(const QModelIndex& index) const;
    QDomElement domNodeFromIndex(const QModelIndex& index) const;
    /// The log record of a temporary-element row, and the table it is in.
    NURData* tmpFromIndex(const QModelIndex& index, CModelTable** table = nullptr) const;
    /// Resets the model and attaches it, through the owner's proxy, to the owner's tree; then selects the
    /// row of `source` without making it current.
    void setRootNode(const QModelIndex& source);
    /// Runs `change` of the owner's state inside a reset, so that no view keeps an index into the state
    /// before it.
    void changeState(const std::function<void()>& change);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool objectMode() const;
    bool tempMode() const;
    QVariant objectData(const QModelIndex& index, int role) const;
    QVariant tempData(const QModelIndex& index, int role) const;
};

/// Orders the passport tree by the class of the object, regions first and measurements last, then by
/// name on the first column and by number on the others.
class CObjTreeModelProxy : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CObjTreeModelProxy(QObject* parent) : QSortFilterProxyModel(parent) {}

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};
