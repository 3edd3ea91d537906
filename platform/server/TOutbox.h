#pragma once

#include "data/protocol/Messages.h"

#include <QString>

#include <variant>

/// The messages that a request makes. They go out only when its block is committed, and then to the
/// modules that `TSubscriber` names.
class TOutbox
{
public:
    struct Kwit {
        QByteArray eventKey;
    };
    using Item = std::variant<TEvent, TMeasValue, Kwit>;

    void add(Item item) { m_items.push_back(std::move(item)); }
    void append(TOutbox&& other);
    bool isEmpty() const { return m_items.empty(); }
    const std::vector<Item>& items() const { return m_items; }

private:
    std::vector<Item> m_items;
};
