#pragma once

#include "scheme/document/TSchDocument.h"
#include "scheme/items/CSchZironBaseItem.h"

#include <memory>
#include <vector>

/// The items of a document's elements, made before the scheme opens. Laying their texts out is most of
/// what making a large scheme's items costs, and an item that is in no scene yet touches nothing that
/// other threads share but the symbols' geometry: the text items and the conductors are made on threads
/// of their own while the binding is read, and the opening takes them in place of making them. The
/// symbols are made as the scheme opens.
class TSchMadeItems
{
public:
    TSchMadeItems() = default;
    TSchMadeItems(TSchMadeItems&&) = default;
    TSchMadeItems& operator=(TSchMadeItems&&) = default;
    ~TSchMadeItems();

    /// The item of an element; none for what only the server brings (marks, temporary equipment).
    static std::unique_ptr<CSchZironBaseItem> make(const TSchElement& element);
    /// Makes the text and conductor items of `document` on up to `threads` threads, the calling one
    /// among them.
    static TSchMadeItems ahead(const TSchDocument& document, int threads);

    /// The item made for the element at `index`, the caller's from then on; null when none was.
    std::unique_ptr<CSchZironBaseItem> take(int index);

private:
    std::vector<std::unique_ptr<CSchZironBaseItem>> m_items;
};
