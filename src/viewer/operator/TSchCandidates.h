#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <map>

class QMenu;
class QObject;
class TSchBindMeas;
class TSchBindSde;

/// The measurements of an element that an operator's entry may act on, by id: every measurement of
/// every equipment that the element draws, in service and not deleted, that `fits`. A later measurement
/// with an id already taken replaces the earlier one.
std::map<int, TSchBindMeas*> candidateMeasurements(const TSchBindSde& sde,
                                                   const std::function<bool(const TSchBindMeas&)>& fits);

/// The entries of candidates in a menu: one entry "<title>..." for a single candidate, else a submenu
/// "<title>" with an entry "<id>, <name>" for each, in id order. Each entry carries `data` of its
/// measurement and is connected to `slot` of `receiver` through `triggered(bool)`. Gives the entries'
/// menu: `menu` itself, or the submenu.
QMenu* addCandidateEntries(QMenu* menu, const QString& title, const std::map<int, TSchBindMeas*>& candidates,
                           bool alwaysSubmenu, const std::function<QVariant(const TSchBindMeas&)>& data,
                           const QObject* receiver, const char* slot);
