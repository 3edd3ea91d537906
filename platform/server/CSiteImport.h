#pragma once

#include "data/TResult.h"

#include <QByteArrayList>
#include <QVariant>

#include <vector>

/// Rows of one reference table: values in the order of `columns`, as the database keeps them (texts,
/// numbers, bools as 0 and 1, null).
struct TImportTable {
    QByteArray table;
    QByteArrayList columns;
    std::vector<QVariantList> rows;
};

/// Fills a site that no server has open, in one transaction: every row is written, or none. It is how a
/// whole network comes into a new site in seconds, where a session's writes would take minutes.
namespace CSiteImport {

/// Names are checked against the schema; a row that is already there is replaced.
TResult<> write(const QString& siteFolder, const std::vector<TImportTable>& tables);

} // namespace CSiteImport
