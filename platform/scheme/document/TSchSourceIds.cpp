/*
 * Completes the ids of a drawing and its nested sub-schemes in one recursive walk. One `TIds`
 * object serves the whole tree, so its counter never gives the same number twice, be it to an
 * element or to equipment. A sub-scheme is completed before its equipment is listed, because ids
 * may still be handed out inside it. The first failure stops the walk and leaves the drawing
 * partly filled.
 */
#include "scheme/document/TSchSourceIds.h"

#include "scheme/document/TSchSourceReader.h"
#include "scheme/document/TSchSymbolCatalog.h"
#include "scheme/document/TSchXmlAttributes.h"

#include <QHash>
#include <QSet>

namespace {

// A wire qualifies by its conductor kind and a breaker by its terminals; a text or a composite has
// neither.
bool hasNodes(const TSchElement& e)
{
    const TSchSymbolInfo* symbol = TSchSymbolCatalog::find(e.symbol);
    return symbol && (symbol->conductor != TSchConductor::None || !symbol->terminals.isEmpty());
}

class TIds
{
public:
    explicit TIds(int largest) : m_largest(largest) {}

    TResult<> complete(TSchSourceDrawing& drawing)
    {
        TSchDocument& document = drawing.document;
        // Covers this drawing alone, as each sub-scheme gets its own map: the same equipment may
        // be drawn again one level down.
        QHash<int, int> drawnAt;
        int owner = 0;
        for (int i = 0; i < document.elements.size(); ++i) {
            TSchElement& e = document.elements[i];
            if (e.id == 0 && !next(e.id))
                return fault(drawing, i, QStringLiteral("не осталось свободных id ниже %1").arg(SchMaxId));
            // A caption is read inside its element, so the element is the last one before it.
            if (e.type == TSchItemType::Caption)
                e.owner = owner;
            else
                owner = e.id;
            if (!hasNodes(e))
                continue;
            if (e.equipmentId == 0 && !next(e.equipmentId))
                return fault(drawing, i, QStringLiteral("не осталось свободных id ниже %1").arg(SchMaxId));
            if (const auto drawn = drawnAt.constFind(e.equipmentId); drawn != drawnAt.cend())
                return fault(drawing, i,
                             QStringLiteral("оборудование %1 уже нарисовано в строке %2")
                                 .arg(e.equipmentId)
                                 .arg(drawing.lines[*drawn]));
            drawnAt.insert(e.equipmentId, i);
        }
        for (auto& [index, sub] : drawing.subSchemes) {
            if (auto done = complete(*sub); !done)
                return done;
            QVector<int>& inner = document.elements[index].innerEquipment;
            // Elements without nodes skip the duplicate check above, so an id can recur here; its
            // first place in drawing order is kept.
            QSet<int> listed;
            for (const TSchElement& e : std::as_const(sub->document.elements))
                if (e.equipmentId != 0 && !listed.contains(e.equipmentId)) {
                    listed.insert(e.equipmentId);
                    inner.append(e.equipmentId);
                }
        }
        return {};
    }

private:
    bool next(int& id)
    {
        // The last id given is `SchMaxId - 1`; on refusal `id` stays as it was.
        if (m_largest + 1 >= SchMaxId)
            return false;
        id = ++m_largest;
        return true;
    }

    static TFailure fault(const TSchSourceDrawing& drawing, int i, const QString& what)
    {
        return TFailure{TSchXmlAttributes::onLine(drawing.lines[i], what)};
    }

    int m_largest;
};

} // namespace

TResult<> TSchSourceIds::complete(TSchSourceDrawing& drawing, int largestId)
{
    return TIds(largestId).complete(drawing);
}
