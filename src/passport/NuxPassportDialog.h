#pragma once

#include "client/CPopTemplate.h"

class CNUArray;
class NuxPassportModel;
class QTextCodec;
class QTreeView;
class QVBoxLayout;

/// The read-only passport of a repair request: its lines of a name and a value in a two-column tree.
/// The window knows nothing of marks or requests; its opener fills the lines and shows it again at each
/// request. It owns its form and model; the lines and the codec stay the opener's.
class NuxPassportDialog : public CPopTemplate
{
    Q_OBJECT

public:
    NuxPassportDialog(QWidget* parent, int kind);
    ~NuxPassportDialog() override;

    void setTextCodec(QTextCodec* codec);
    void setDataTable(CNUArray* table);
    void setStylePassport(const QString& style);

    QTreeView* view() const { return dataTreeView; }
    NuxPassportModel* passportModel() const { return model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTextCodec* codec = nullptr;
    CNUArray* table = nullptr;
    NuxPassportModel* model;
    QVBoxLayout* verticalLayout;
    QTreeView* dataTreeView;
};
