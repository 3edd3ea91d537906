/*
 * Moves another outbox's messages behind this one's, in order, leaving it empty.
 */
#include "server/TOutbox.h"

void TOutbox::append(TOutbox&& other)
{
    m_items.insert(m_items.end(), std::make_move_iterator(other.m_items.begin()),
                   std::make_move_iterator(other.m_items.end()));
    other.m_items.clear();
}
