#pragma once

#include "data/protocol/Messages.h"
#include "server/CSiteImport.h"
#include "site/TSitePlan.h"

#include <vector>

/// The rows of a site made from a plan, table by table, and the values that the site starts from: the
/// position of every switch and trolley and the analog values the file gives.
struct TSiteRows {
    std::vector<TImportTable> tables;
    std::vector<TMeasValue> values;

    static TSiteRows of(const TSitePlan& plan);
    /// The rows of a table, empty when there are none.
    const TImportTable& table(const QByteArray& name) const;
};
