#pragma once

#include <QAbstractItemModel>

class CNUArray;
class QTextCodec;

/// The lines of a request passport, a name and a value each, read straight from the caller's record
/// array: field 0 the name, field 1 the value, in the order of key 0. It copies nothing and owns
/// neither the array nor the codec; it shows rows only once it has both.
class NuxPassportModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit NuxPassportModel(QObject* parent);
    ~NuxPassportModel() override;

    void setTextCodec(QTextCodec* codec);
    /// Also after the caller has refilled the same array, so that the view reads the new lines.
    void setDataTable(CNUArray* table);
    void clear();
    void resetModel();
    bool isReady() const { return codec && table; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QTextCodec* codec = nullptr;
    CNUArray* table = nullptr;
};
