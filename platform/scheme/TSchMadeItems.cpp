/*
 * Turns document elements into scheme items, either one at a time or as a batch spread over
 * threads. The batch keeps one slot per element, in the document's order, so an element's index is
 * all that is needed to collect its item. A slot stays null when its element's type is not made
 * ahead, and the caller then has to make that item itself.
 */
#include "scheme/TSchMadeItems.h"

#include "scheme/items/CSchCompositeBaseItem.h"
#include "scheme/items/CSchLineBaseItem.h"
#include "scheme/items/CSchModelBusExtItem.h"
#include "scheme/items/CSchModelControlItem.h"
#include "scheme/items/CSchModelHistogramItem.h"
#include "scheme/items/CSchModelObjKAItem.h"
#include "scheme/items/CSchModelPodpisItem.h"
#include "scheme/items/CSchModelSymbolItem.h"

#include <algorithm>
#include <future>

namespace {

/// Texts, whose layout is the dearest part of making the items, and conductors, which are many: neither
/// reads the symbols' shared geometry as it is made.
bool madeAhead(TSchItemType type)
{
    switch (type) {
    case TSchItemType::Text:
    case TSchItemType::Caption:
    case TSchItemType::Digital:
    case TSchItemType::Histogram:
    case TSchItemType::Line:
    case TSchItemType::Bus:
        return true;
    // A type added above has its constructor run on worker threads, several at once.
    default:
        return false;
    }
}

} // namespace

TSchMadeItems::~TSchMadeItems() = default;

std::unique_ptr<CSchZironBaseItem> TSchMadeItems::make(const TSchElement& element)
{
    switch (element.type) {
    case TSchItemType::SwitchingDevice:
        return std::make_unique<CSchModelObjKAItem>(element);
    case TSchItemType::Bus:
        return std::make_unique<CSchModelBusExtItem>(element);
    case TSchItemType::Line:
        return std::make_unique<CSchLineBaseItem>(element);
    case TSchItemType::Composite:
        return std::make_unique<CSchCompositeBaseItem>(element);
    case TSchItemType::CompositeTP:
        return std::make_unique<CSchModelCompositeTP_Item>(element);
    case TSchItemType::Digital:
        return std::make_unique<CSchModelDigitalItem>(element);
    case TSchItemType::Histogram:
        return std::make_unique<CSchModelHistogramItem>(element);
    case TSchItemType::Text:
        return std::make_unique<CSchModelTextItem>(element);
    case TSchItemType::Caption:
        return std::make_unique<CSchModelPodpisItem>(element);
    case TSchItemType::Control:
        return std::make_unique<CSchModelControlItem>(element);
    case TSchItemType::Mark:
    case TSchItemType::TempEquip:
        // Marks and temporary equipment come from the server, never from the drawing.
        return nullptr;
    // Plain symbols and both kinds of transformer end up here, as does any new type without a
    // case.
    default:
        return std::make_unique<CSchModelSymbolItem>(element);
    }
}

TSchMadeItems TSchMadeItems::ahead(const TSchDocument& document, int threads)
{
    TSchMadeItems made;
    const int count = int(document.elements.size());
    // Sized before any thread starts and not resized after, so each thread writes its own slots
    // without a lock.
    made.m_items.resize(std::size_t(count));
    // Runs of elements go to the threads in turn, so that texts crowded in one part of a scheme are
    // shared out too.
    constexpr int run = 256;
    // With 1000 elements and 8 threads, 1000 / 256 gives 3 parts: part 0 makes 0–255 and 768–999,
    // part 1 256–511, part 2 512–767.
    const int parts = std::clamp(threads, 1, std::max(1, count / run));
    const auto makePart = [&](int part) {
        for (int first = part * run; first < count; first += parts * run)
            for (int i = first; i < std::min(count, first + run); ++i)
                if (const TSchElement& element = document.elements[i]; madeAhead(element.type))
                    made.m_items[std::size_t(i)] = make(element);
    };
    // Declared after `made` and `makePart`, so if an exception leaves early, the futures wait for
    // their threads before what those use is destroyed.
    std::vector<std::future<void>> others;
    for (int part = 1; part < parts; ++part)
        others.push_back(std::async(std::launch::async, makePart, part));
    makePart(0);
    for (auto& other : others)
        other.get();
    return made;
}

std::unique_ptr<CSchZironBaseItem> TSchMadeItems::take(int index)
{
    if (index < 0 || std::size_t(index) >= m_items.size())
        return nullptr;
    // The slot is left null, so a second call for the same index gives null.
    return std::move(m_items[std::size_t(index)]);
}
