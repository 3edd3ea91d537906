#include "client/VorDublies.h"

#include "client/CVorCliSes.h"
#include "data/CNUArray.h"
#include "data/Packing.h"
#include "data/ServerText.h"
#include "data/protocol/Requests.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

/// No registry of the module's pop-ups knows the window.
constexpr int dubliesKind = -1;
constexpr int signalClass = 1;

enum Field { KeyField, NameField, ChannelField, ClassField, ValueField, TimeField };

QString valueText(const NURData& row)
{
    const NURVar& value = row[ValueField];
    if (value.isNull())
        return QStringLiteral("нет значения");
    if (row[ClassField].toInt() == signalClass)
        return value.toDouble() != 0 ? QStringLiteral("включено") : QStringLiteral("отключено");
    return QString::number(value.toDouble(), 'g', 6);
}

} // namespace

VorDublies::VorDublies(QWidget* parent)
    : CPopTemplate(parent, dubliesKind), rows(new QTreeWidget), signal(new QLabel), status(new QLabel)
{
    setWindowTitle(QStringLiteral("Дублирование сигнала"));
    rows->setColumnCount(4);
    rows->setHeaderLabels({QStringLiteral("Сигнал"), QStringLiteral("Канал"), QStringLiteral("Значение"),
                           QStringLiteral("Время")});
    rows->setRootIsDecorated(false);
    rows->header()->setStretchLastSection(true);
    signal->setTextFormat(Qt::PlainText);
    signal->setWordWrap(true);
    status->setTextFormat(Qt::PlainText);
    status->setWordWrap(true);
    status->setStyleSheet(QStringLiteral("color: #b00020;"));
    auto* close = new QPushButton(QStringLiteral("Закрыть"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status, 1);
    buttons->addWidget(close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(signal);
    column->addWidget(rows, 1);
    column->addLayout(buttons);
    resize(720, 240);
}

void VorDublies::SetObject(const QString& objectKey, CVorCliSes* session)
{
    key = objectKey;
    keys.clear();
    rows->clear();
    signal->clear();
    tell({});
    if (!session)
        return tell(QStringLiteral("Нет связи с сервером."));
    const QByteArray data = toServerText(key);
    TCliReply reply(session);
    if (!session->PacketExec(Packet::duplicates, data.constData(), int(data.size()), reply.slot())
        || !reply.wait())
        return tell(QStringLiteral("Нет связи с сервером: дубли сигнала не прочитаны."));
    if (reply.code() != 0)
        return tell(QStringLiteral("Дубли сигнала не прочитаны: %1").arg(fromServerText(reply.text())));
    CNUArray table;
    if (NUXArrayUnPack(table.handle, reply.payload()) != NUOk || table.isEmpty())
        return tell(QStringLiteral("Сервер прислал непонятный ответ о дублях сигнала."));

    for (const NURData* rec : table.records()) {
        const NURData& row = *rec;
        keys << row[KeyField].toString();
        const QString channel = keys.size() == 1 ? QStringLiteral("основной") : row[ChannelField].toString();
        const QString time = row[TimeField].isNull() ? QString()
                                                     : session->NuxTimeToSesTime(row[TimeField].toDouble())
                                                           .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        auto* item = new QTreeWidgetItem(rows, {row[NameField].toString(), channel, valueText(row), time});
        item->setToolTip(0, item->text(0));
    }
    signal->setText(QStringLiteral("Сигнал: %1").arg(rows->topLevelItem(0)->text(0)));
    // Wide enough for every column, as far as the module window allows.
    int width = 0;
    for (int column = 0; column < rows->columnCount(); ++column) {
        rows->resizeColumnToContents(column);
        width += rows->columnWidth(column);
    }
    const int frame = this->width() - rows->viewport()->width() + 8;
    const int room = parentWidget() ? parentWidget()->width() : width + frame;
    resize(std::clamp(width + frame, this->width(), std::max(this->width(), room)), height());
    if (keys.size() == 1)
        tell(QStringLiteral("У сигнала нет дублей."));
}

void VorDublies::tell(const QString& message)
{
    status->setText(message);
}
