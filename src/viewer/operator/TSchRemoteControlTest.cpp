/*
 * Asks the server in one block whether measurements may be commanded, and reads from a reply's
 * text which way a running command goes.
 */
#include "viewer/operator/TSchRemoteControlTest.h"

#include "binding/TSchBindMeas.h"
#include "client/CVorCliSes.h"
#include "data/protocol/Requests.h"

#include <memory>
#include <vector>

bool remoteControlSuits(const TSchBindMeas& meas)
{
    return meas.controllable;
}

QList<bool> testRemoteControl(CVorCliSes* session, const QList<qint32>& ids)
{
    QList<bool> allowed;
    for (int i = 0; i < ids.size(); ++i)
        allowed << false;
    if (!session || ids.isEmpty() || session->BlockBeg() != 0)
        return allowed;
    // Owners free every reply on every path, the block's too.
    std::vector<std::unique_ptr<TCliReply>> replies;
    for (const qint32 id : ids) {
        const QByteArray text = QByteArray::number(id);
        // Each id gets an element even when its request is not sent; that element is then null, so
        // replies keep the positions of ids.
        replies.push_back(std::make_unique<TCliReply>(session));
        if (!session->PacketExec(Packet::remoteControlTest, text.constData(), int(text.size()),
                                 replies.back()->slot()))
            replies.back().reset();
    }
    TCliReply block(session);
    if (!session->BlockEnd(true, block.slot()) || !block.wait() || !block.get())
        return allowed;
    for (int i = 0; i < ids.size(); ++i)
        allowed[i] = replies[size_t(i)] && replies[size_t(i)]->get() && replies[size_t(i)]->code() == ReplyOk;
    return allowed;
}

int remoteControlStateOf(int code, const QString& text)
{
    const QString mark = QStringLiteral("tuvalue=\"");
    const int at = text.indexOf(mark);
    // The character after the mark decides. In tuvalue="true" the mark starts at 0 and is 9 long,
    // so index 9 holds t and the result is 1. A mark that ends the text leaves nothing to read and
    // gives 2.
    if (code == ReplyOk || at < 0 || at + mark.size() >= text.size())
        return 2;
    return text.at(at + mark.size()) == u't' ? 1 : 0;
}
