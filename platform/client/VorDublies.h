#pragma once

#include "client/CPopTemplate.h"

#include <QStringList>

class CVorCliSes;
class QLabel;
class QTreeWidget;

/// The window of a duplicated signal: the signal and each measurement that brings it again over another
/// channel, with the value and time of each, as the server has them when the window is loaded. The
/// dispatcher sees at a glance whether the channels agree. It owns its widgets; the opener reloads it.
class VorDublies : public CPopTemplate
{
    Q_OBJECT

public:
    explicit VorDublies(QWidget* parent);

    /// Shows the signal of `key`, or the signal that `key` duplicates, with its duplicates. A failed read
    /// leaves the list empty and says so.
    void SetObject(const QString& key, CVorCliSes* session);
    /// The key the window was last loaded for.
    const QString& objectKey() const { return key; }
    /// The keys of the rows shown: the signal's first.
    const QStringList& listedKeys() const { return keys; }

    QTreeWidget* rows;

private:
    void tell(const QString& message);

    QLabel* signal;
    QLabel* status;
    QString key;
    QStringList keys;
};
