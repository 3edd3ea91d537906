#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVector>

class TSchBindLink;

/// What a link entry runs on the host: a hyperlink of the element the entry was made for, or a form
/// that the server associates with an object. An entry carries its own, so that it runs what it
/// showed whichever item the viewer works on by the time it is chosen.
struct TSchLinkRun {
    /// "RUN_FILE", "RUN_MOD" or "RUN_FUN".
    QByteArray kind;
    QString resource;
    /// The link's parameters; for a form, the object's key.
    QString param;
    bool form = false;
};
Q_DECLARE_METATYPE(TSchLinkRun)

/// The host's kind of run for a link's type in any letter case; empty for a type it does not know.
QByteArray linkRunKind(const QString& type);

/// The run of a hyperlink; its kind is empty when the link cannot run.
TSchLinkRun linkRun(const TSchBindLink& link);

/// The run that opens a server form for an object.
TSchLinkRun formRun(const QString& file, const QString& key);

/// The data text of a run before encoding: "resource[;param]", for a form "file;object=key".
QString linkRunText(const TSchLinkRun& run);

/// The link a double click runs: the first file; without one the last link, unless the list ends with
/// a run of two or more links of the identical type "module", whose first is taken. Null for none.
const TSchBindLink* doubleClickLink(const QVector<TSchBindLink*>& links);
