#include "server/TLiteModel.h"

#include "data/CVar.h"
#include "data/Packing.h"
#include "server/TRecordStore.h"
#include "server/TSiteSchema.h"

#include <QSet>

namespace {

/// The fields of a temporary element's row whose objects come along with it.
const char* const companionFields[] = {"TemporaryElementKey", "Creator"};

} // namespace

TReply TLiteModel::liteModel(TRequestContext& context)
{
    QList<QByteArray> keys;
    QSet<QByteArray> seen;
    const auto add = [&](const QByteArray& key) {
        if (!key.isEmpty() && !seen.contains(key)) {
            seen.insert(key);
            keys.append(key);
        }
    };
    for (const QByteArray& key : context.request.payload.split(','))
        add(key.trimmed());

    const auto& tables = SiteSchema::tables();
    std::vector<std::optional<CNUArray>> found(tables.size());
    // The list grows while it is walked: the objects a temporary element names are read in turn.
    for (int k = 0; k < keys.size(); ++k) {
        for (std::size_t t = 0; t < tables.size(); ++t) {
            const TTableDef& table = tables[t];
            if (table.use != TableUse::Reference || !table.isKeyed())
                continue;
            auto row = m_store.row(table, keys[k]);
            if (!row)
                continue;
            if (!found[t])
                found[t].emplace(table.fields());
            // The passport marks what it changes; a row arrives with nothing marked.
            std::fill(row->marks.begin(), row->marks.end(), false);
            found[t]->append(row->values);
            if (table.name == QByteArrayLiteral("TemporaryElementsLog"))
                for (const char* field : companionFields)
                    add((*row)[field].toBytes());
        }
    }
    CVar::Array pairs;
    for (std::size_t t = 0; t < tables.size(); ++t)
        if (found[t])
            pairs.emplace_back(CVar::Array{CVar(QByteArray(tables[t].name)), CVar(std::move(*found[t]))});
    return answer(CVarToBuff(CVar(std::move(pairs))));
}
