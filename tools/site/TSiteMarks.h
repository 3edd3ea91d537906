#pragma once

#include "data/TResult.h"
#include "server/CSiteImport.h"
#include "site/TSiteNetwork.h"

#include <QJsonValue>

#include <vector>

/// The mark catalogue of a network file and the marks it sets: read and checked against the file's
/// equipment and classes, and written as the server's rows.
namespace SiteMarks {

/// Reads the file's "marks" object, if it has one, into `network`, whose equipment is read already.
TResult<> read(const QJsonValue& marks, TSiteNetwork& network);

/// The rows of "MarkGroup", "MarkType", "ClassNameMarkType" and "Mark"; marks are set at `now`.
std::vector<TImportTable> rows(const TSiteNetwork& network, double now);

} // namespace SiteMarks
