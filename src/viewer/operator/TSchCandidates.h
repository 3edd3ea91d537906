#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <map>

class QMenu;
class QObject;
class TSchBindMeas;
class TSchBindSde;
class TSchBindTech;

/// The measurements of an element that an operator's entry may act on, by id: every measurement of
/// every equipment that the element draws, in service and not deleted, that `fits`. A later measurement
/// with an id already taken replaces the earlier one.
std::map<int, TSchBindMeas*> candidateMeasurements(const TSchBindSde& sde,
                                                   const std::function<bool(const TSchBindMeas&)>& fits);
/// The same over some of the element's equipment objects, such as the one a composite window's item draws.
std::map<int, TSchBindMeas*> candidateMeasurements(const QVector<TSchBindTech*>& techs,
                                                   const std::function<bool(const TSchBindMeas&)>& fits);

/// The one measurement that a double click opens for manual input; 0 when it is not plain which. Among
/// several, a position signal is the one, unless there are two, or a trolley that is not in its service
/// position or not valid makes the position moot.
int manualInputChoice(const std::map<int, TSchBindMeas*>& candidates);

/// The entries of candidates in a menu: one entry "<title>..." for a single candidate, else a submenu
/// "<title>" with an entry "<id>, <name>" for each, in id order. Each entry carries `data` of its
/// measurement and is connected to `slot` of `receiver` through `triggered(bool)`. Gives the entries'
/// menu: `menu` itself, or the submenu.
QMenu* addCandidateEntries(QMenu* menu, const QString& title, const std::map<int, TSchBindMeas*>& candidates,
                           bool alwaysSubmenu, const std::function<QVariant(const TSchBindMeas&)>& data,
                           const QObject* receiver, const char* slot);
