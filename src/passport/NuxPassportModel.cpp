/*
 * Presents the caller's record array as a flat table of two columns, decoding each cell when a
 * view asks for it. The setters only store a pointer and reset the model, and until both pointers
 * are set there are no rows.
 */
#include "passport/NuxPassportModel.h"

#include "data/CNUArray.h"

#include <QTextCodec>

NuxPassportModel::NuxPassportModel(QObject* parent) : QAbstractItemModel(parent) {}

NuxPassportModel::~NuxPassportModel() = default;

void NuxPassportModel::setTextCodec(QTextCodec* textCodec)
{
    codec = textCodec;
    resetModel();
}

void NuxPassportModel::setDataTable(CNUArray* array)
{
    // The bare pointer is kept, so the array must stay alive until clear() or another call here
    // replaces it.
    table = array;
    resetModel();
}

void NuxPassportModel::clear()
{
    codec = nullptr;
    table = nullptr;
    resetModel();
}

void NuxPassportModel::resetModel()
{
    // Nothing happens between the two calls because the pointers have already changed; the pair
    // only makes views drop their indexes and read again.
    beginResetModel();
    endResetModel();
}

QModelIndex NuxPassportModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!isReady() || !hasChildren(parent) || parent.isValid() || row < 0 || row >= table->size())
        return {};
    return createIndex(row, column, quintptr(row));
}

QModelIndex NuxPassportModel::parent(const QModelIndex&) const
{
    return {};
}

int NuxPassportModel::rowCount(const QModelIndex& parent) const
{
    if (!isReady() || parent.isValid())
        return 0;
    // Key 0 always reads, in the order of posting when no key was added.
    return table->size();
}

int NuxPassportModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant NuxPassportModel::data(const QModelIndex& index, int role) const
{
    // The row is checked again because the caller may have refilled the array with fewer lines
    // before the reset.
    if ((role != Qt::DisplayRole && role != Qt::ToolTipRole) || !index.isValid() || !isReady()
        || index.row() >= table->size() || index.column() < 0 || index.column() > 1)
        return {};
    const NURData* rec = table->at(index.row());
    NURVar value;
    // A failed read, a null and an empty value all give a blank cell.
    if (!rec || table->GetVal(rec, index.column(), value) != NUOk || value.isNull()
        || value.toBytes().isEmpty())
        return {};
    return codec->toUnicode(value.toBytes());
}

QVariant NuxPassportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return tr("Наименование");
    if (section == 1)
        return tr("Значение");
    return {};
}
