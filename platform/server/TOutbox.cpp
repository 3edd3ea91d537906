#include "server/TOutbox.h"

#include "data/ServerText.h"

void TOutbox::append(TOutbox&& other)
{
    m_items.insert(m_items.end(), std::make_move_iterator(other.m_items.begin()),
                   std::make_move_iterator(other.m_items.end()));
    other.m_items.clear();
}

TReply refusal(int code, const QString& text)
{
    return {code, toServerText(text), {}};
}

TReply answer(QByteArray payload)
{
    return {ReplyOk, {}, std::move(payload)};
}
