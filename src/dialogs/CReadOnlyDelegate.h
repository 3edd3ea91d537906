#pragma once

#include <QStyledItemDelegate>

/// Draws cells as the base delegate does and lets none be edited: the tables of the viewer's windows
/// show what the server and the scheme say, and a click only selects.
class CReadOnlyDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CReadOnlyDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return nullptr;
    }
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
};
