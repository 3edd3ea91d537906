/*
 * Shows the log records of one object and sends a new one to the server. Setting the object stores
 * its key and reads its records; writing sends key and text, and when the reply code is zero it
 * reads the list again, so the rows shown come from the server and not from the typed text. Both
 * requests wait for their reply before going on, and their outcome goes to the status line under
 * the text.
 */
#include "client/CPopLogbookRecord.h"

#include "client/CVorCliSes.h"
#include "data/NuxTime.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/Requests.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// The kind it is closed with; no registry of the module's pop-ups knows it.
constexpr int logbookKind = -1;

} // namespace

CPopLogbookRecord::CPopLogbookRecord(QWidget* parent, CVorCliSes* session)
    : CPopTemplate(parent, logbookKind), records(new QTreeWidget), text(new QPlainTextEdit),
      writeButton(new QPushButton(QStringLiteral("Записать"))), status(new QLabel), session(session),
      object(new QLabel)
{
    setWindowTitle(QStringLiteral("Запись в оперативный журнал"));
    records->setColumnCount(3);
    records->setHeaderLabels({QStringLiteral("Время"), QStringLiteral("Автор"), QStringLiteral("Запись")});
    records->setRootIsDecorated(false);
    records->setWordWrap(true);
    records->header()->setStretchLastSection(true);
    text->setPlaceholderText(QStringLiteral("Текст новой записи"));
    status->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("Закрыть"));
    connect(writeButton, &QPushButton::clicked, this, &CPopLogbookRecord::slot_write);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status, 1);
    buttons->addWidget(writeButton);
    buttons->addWidget(close);
    // Installing the layout on the window makes the widgets its children, so those created without
    // a parent are deleted with it.
    auto* column = new QVBoxLayout(this);
    column->addWidget(object);
    column->addWidget(records, 2);
    column->addWidget(text, 1);
    column->addLayout(buttons);
    resize(640, 420);
}

void CPopLogbookRecord::setObject(const QString& objectKey, const QString& name)
{
    key = objectKey;
    object->setText(QStringLiteral("Объект: %1").arg(name));
    text->clear();
    // Comes before the read, so that a failure which readRecords reports stays in the status line.
    tell({}, false);
    readRecords();
    text->setFocus();
}

void CPopLogbookRecord::slot_write()
{
    const QString written = text->toPlainText().trimmed();
    if (written.isEmpty()) {
        tell(QStringLiteral("Введите текст записи."), true);
        return;
    }
    if (!session)
        return;
    // Key "15" and text "Осмотр" go out as "15;Осмотр", both in the server's encoding.
    const QByteArray data = toServerText(key) + ';' + toServerText(written);
    TCliReply reply(session);
    // The wait happens only if the packet was accepted for sending. This return and the refusal
    // below leave the typed text alone.
    if (!session->PacketExec(Packet::operLogRecord, data.constData(), int(data.size()), reply.slot())
        || !reply.wait()) {
        tell(QStringLiteral("Нет связи с сервером: запись не сделана."), true);
        return;
    }
    if (reply.code() != 0) {
        tell(QStringLiteral("Запись не сделана: %1").arg(fromServerText(reply.text())), true);
        return;
    }
    text->clear();
    tell(QStringLiteral("Запись сделана."), false);
    readRecords();
}

// Empties the list before anything can fail, so the rows of an earlier object never stay under the
// name of a new one.
void CPopLogbookRecord::readRecords()
{
    records->clear();
    if (!session)
        return;
    const QByteArray data = toServerText(key);
    TCliReply reply(session);
    if (!session->PacketExec(Packet::operLogRecords, data.constData(), int(data.size()), reply.slot())
        || !reply.wait() || reply.code() != 0) {
        tell(QStringLiteral("Записи объекта не прочитаны."), true);
        return;
    }
    CNUArray table;
    if (NUXArrayUnPack(table.handle, reply.payload()) != NUOk)
        return;
    for (const NURData* rec : table.records()) {
        // Field 0 holds the time as a number, which the session converts to its own time; fields 1
        // and 2 fill the author and text columns.
        const QDateTime time = session->NuxTimeToSesTime((*rec)[0].toDouble());
        auto* row = new QTreeWidgetItem(records, {time.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                                                  (*rec)[1].toString(), (*rec)[2].toString()});
        row->setToolTip(2, row->text(2));
    }
    // Fitted after the rows are in, since the width is taken from the contents; the last column
    // stretches over what remains.
    records->resizeColumnToContents(0);
    records->resizeColumnToContents(1);
}

void CPopLogbookRecord::tell(const QString& message, bool failure)
{
    status->setText(message);
    status->setStyleSheet(failure ? QStringLiteral("color: #b00020;") : QString());
}
