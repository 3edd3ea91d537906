/*
 * Shows a catalogue of marks as a tree of groups, previews the chosen one and, on OK, completes
 * its record and emits it. The opener first sets the posters path and adds groups and marks, then
 * calls fillTreeWidget, which reads the posters and stores in each mark row a pointer to its
 * record. A change of the current row sets selectedMark, which decides what can be edited and what
 * slot_ok writes to. The rows and selectedMark borrow records from the library, so they must not
 * be used once it is cleared. OK, Cancel and the window's own close button all end in
 * close_dialog.
 */
#include "dialogs/CVorSetMarkDialog.h"

#include "dialogs/CMarkView.h"
#include "dialogs/CVorSetMarkTable.h"
#include "dialogs/DialogFont.h"
#include "scheme/CSchModel.h"
#include "scheme/items/CSchZironBaseItem.h"
#include "scheme/marks/CSchMarksLibrary.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

#include <array>

namespace {

constexpr QSize smallest(470, 350);
constexpr QSize initial(700, 500);
constexpr QSize iconSize(32, 32);
const QColor frameBlue(0, 0, 127);
/// The record a mark row stands for; group rows carry none.
constexpr int markRole = Qt::UserRole;
/// Where the labels beside the edits end, left of the edits.
constexpr int labelGap = 20;

QLabel* makeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& colour,
                  Qt::Alignment alignment)
{
    auto* label = new QLabel(text, parent);
    // Names of the server's objects are shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setAutoFillBackground(false);
    QPalette palette = label->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

/// The layout's width for a control, or more when its translated text needs it.
int fitted(const QWidget* widget, const QString& text, int width, int padding)
{
    // A text 130 pixels wide with a padding of 6 widens a width of 120 to 136; one of 100 pixels
    // leaves it at 120.
    return std::max(width, widget->fontMetrics().horizontalAdvance(text) + padding);
}

/// The poster shrunk into an icon, on white, kept in proportion and centred from top to bottom.
QIcon posterIcon(const QImage& poster)
{
    QImage icon(iconSize, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill must come before the copy, which covers
    // only the area of the scaled poster.
    icon.fill(QColor(255, 255, 255));
    const QImage scaled = poster.scaled(iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32);
    // A 64 by 32 poster shrinks to 32 by 16 and starts at row 8, with eight white rows above and
    // below. A 32 by 64 one becomes 16 by 32, starts at row 0 and keeps to the left.
    const int top = scaled.height() < iconSize.height() ? (iconSize.height() - scaled.height()) / 2 : 0;
    for (int y = 0; y < scaled.height() && top + y < icon.height(); ++y)
        for (int x = 0; x < scaled.width() && x < icon.width(); ++x)
            icon.setPixel(x, top + y, scaled.pixel(x, y));
    return QIcon(QPixmap::fromImage(icon));
}

} // namespace

// The module's catalogue holds every text in the one context "QObject", whichever window shows it.
CVorSetMarkDialog::CVorSetMarkDialog(QWidget* parent, CSchModel* model, CSchZironBaseItem* item)
    : CPopTemplate(parent, -1), model(model), item(item)
{
    marksLibrary = new CSchMarksLibrary;
    createMarkView();
    createTreeWidget();
    createControls();
    // Without an item the headings stay empty, and slot_ok places the mark at (0, 0).
    if (item) {
        dispName = item->getHeading(0);
        firstHeading->setText(dispName);
        secondHeading->setText(item->getHeading(1));
        thirdHeading->setText(item->getHeading(2));
    }
    const QMargins frame = contentsMargins();
    setMinimumSize(CVorSetMarkDialog::minimumSizeHint());
    resize(initial + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    setWindowTitle(QObject::tr("Set mark"));
    // Qt deletes the window after an accepted close, so it must be created with new, and the
    // opener must drop its pointer when signalVorCliWidgetClosed arrives.
    setAttribute(Qt::WA_DeleteOnClose);
    // Until here moveResizeFun returns at once, because it measures and places widgets that the
    // constructor is still creating. The call below makes the first real layout.
    initialising = false;
    moveResizeFun();
}

CVorSetMarkDialog::~CVorSetMarkDialog()
{
    selectedMark = nullptr;
    marksLibrary->clear();
    delete marksLibrary;
    // The tree goes before the edits: clearing it can report that there is no current row any
    // more, and the connected slot then disables commentText and textLine, which must still exist.
    markTable->clear();
    delete markTable;
    delete markView;
    // Deleting a child takes it off its parent's list, so the base destructor does not delete it a
    // second time.
    for (QWidget* widget : std::initializer_list<QWidget*>{firstHeading, secondHeading, thirdHeading,
                                                           listLabel, textLabel, commentLabel, equipmentLabel,
                                                           textLine, commentText, equipmentBox, ok, cancel})
        delete widget;
}

void CVorSetMarkDialog::createMarkView()
{
    markView = new CMarkView(this);
    QPalette palette = markView->palette();
    palette.setColor(QPalette::Window, model ? model->getBackGroundColor(0) : QColor(Qt::white));
    markView->setPalette(palette);
    markView->setAutoFillBackground(true);
    markView->show();
}

void CVorSetMarkDialog::createTreeWidget()
{
    markTable = new CVorSetMarkTable(this);
    place(markTable, QRect(QPoint(10, 135), markTable->size()));
    markTable->setSortingEnabled(true);
    // The chosen mark follows the current row, whether a click or a key moved it.
    connect(markTable, &QTreeWidget::currentItemChanged, this,
            &CVorSetMarkDialog::slot_MarkTable_ItemClicked);
    markTable->show();
}

void CVorSetMarkDialog::createControls()
{
    firstHeading = makeLabel(this, QString(), arial(12, true), QColor(0, 0, 64), Qt::AlignLeft);
    secondHeading = makeLabel(this, QString(), arial(9, true), QColor(0, 64, 0), Qt::AlignLeft);
    thirdHeading = makeLabel(this, QString(), arial(9, true), QColor(64, 0, 0), Qt::AlignLeft);
    listLabel = makeLabel(this, QObject::tr("List of marks: "), arial(11, false), Qt::black, Qt::AlignLeft);
    textLabel = makeLabel(this, QObject::tr("Text: "), arial(9, false), Qt::black, Qt::AlignRight);
    commentLabel = makeLabel(this, QObject::tr("Comment: "), arial(9, false), Qt::black, Qt::AlignRight);
    equipmentLabel = makeLabel(this, QObject::tr("Equipment: "), arial(9, false), Qt::black, Qt::AlignRight);
    constexpr int labelPadding = 6;
    for (const auto& [label, width] :
         {std::pair{listLabel, 120}, {textLabel, 60}, {commentLabel, 90}, {equipmentLabel, 110}})
        label->resize(fitted(label, label->text(), width, labelPadding), 25);

    textLine = new QLineEdit(this);
    textLine->setFont(arial(9, true));
    textLine->setAlignment(Qt::AlignLeft);
    // Both edits stay disabled until a mark row is chosen; slot_MarkTable_ItemClicked switches
    // them.
    textLine->setEnabled(false);
    textLine->setFocusPolicy(Qt::StrongFocus);
    commentText = new QTextEdit(this);
    commentText->setFont(arial(9, true));
    commentText->setAlignment(Qt::AlignLeft);
    // Pasted formatting is dropped on entry, in line with slot_ok, which stores the comment as
    // plain text.
    commentText->setAcceptRichText(false);
    commentText->setEnabled(false);
    commentText->setFocusPolicy(Qt::StrongFocus);
    equipmentBox = new QComboBox(this);
    equipmentBox->setFont(arial(9, false));
    equipmentBox->setFrame(true);

    ok = new QPushButton(QObject::tr("OK"), this);
    ok->setFont(arial(9, true));
    ok->setDefault(true);
    cancel = new QPushButton(QObject::tr("Cancel"), this);
    cancel->setFont(arial(9, true));
    cancel->setDefault(false);
    cancel->setAutoDefault(false);
    constexpr int buttonPadding = 16;
    for (QPushButton* button : {ok, cancel})
        button->resize(fitted(button, button->text(), 70, buttonPadding), 25);

    connect(textLine, &QLineEdit::textEdited, this, &CVorSetMarkDialog::slot_FilterEditTextEdited);
    connect(ok, &QPushButton::clicked, this, &CVorSetMarkDialog::slot_ok);
    connect(cancel, &QPushButton::clicked, this, &CVorSetMarkDialog::slot_cancel);
}

QSize CVorSetMarkDialog::minimumSizeHint() const
{
    // The fixed layout needs its smallest page below the title bar.
    const QMargins frame = contentsMargins();
    return (smallest + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
        .expandedTo(CPopTemplate::minimumSizeHint());
}

QSize CVorSetMarkDialog::pageSize() const
{
    return contentsRect().size();
}

void CVorSetMarkDialog::place(QWidget* widget, QRect geometry) const
{
    // With a content area that starts at (4, 30), the layout position (10, 135) becomes (14, 165)
    // in the window.
    widget->setGeometry(geometry.translated(contentsRect().topLeft()));
}

QLabel* CVorSetMarkDialog::heading(int i) const
{
    const std::array<QLabel*, 3> headings{firstHeading, secondHeading, thirdHeading};
    return i >= 0 && i < 3 ? headings[std::size_t(i)] : nullptr;
}

void CVorSetMarkDialog::resizeEvent(QResizeEvent* event)
{
    CPopTemplate::resizeEvent(event);
    // A resize event for a size that is already laid out is ignored. The remembered size is that
    // of the whole window, not of the page.
    if (width() != laidOutWidth || height() != laidOutHeight)
        moveResizeFun();
}

void CVorSetMarkDialog::moveResizeFun()
{
    if (initialising)
        return;
    laidOutWidth = width();
    laidOutHeight = height();
    // On a page of 700 by 500, a is 466 and the labels end at 446. The tree spans 10 to 446 across
    // and 135 to 490 down, and the preview spans 456 to 690 across and 135 to 455 down, which
    // leaves room for the buttons at 465.
    const int w = pageSize().width();
    const int h = pageSize().height();
    const int a = (2 * w) / 3;
    // The labels beside the edits end where the edits begin; a translation longer than the layout's
    // room moves a label to the left rather than under its edit, and the headings stop short of it.
    const int labelsEnd = a - labelGap;
    // The widest label sets the common limit: with widths of 60, 90 and 110 and an end at 446, it
    // is 336. The second and third headings are then 316 wide and stop at 326.
    const int labelsStart = std::min({labelsEnd - textLabel->width(), labelsEnd - commentLabel->width(),
                                      labelsEnd - equipmentLabel->width()});
    place(markTable, QRect(10, 135, a - 30, h - 145));
    // A row too long for the column makes the tree scroll sideways rather than cut the row short.
    markTable->resizeHeader(std::max(a - 50, markTable->contentWidth()));
    place(markView, QRect(a - 10, 135, w - a, h - 180));
    place(firstHeading, QRect(10, 10, std::min(a - 110, labelsEnd - textLabel->width() - 20), 30));
    place(secondHeading, QRect(10, 40, std::min(a - 30, labelsStart - 20), 25));
    place(thirdHeading, QRect(10, 70, std::min(a - 30, labelsStart - 20), 25));
    place(textLabel, QRect(QPoint(labelsEnd - textLabel->width(), 13), textLabel->size()));
    place(textLine, QRect(a - 10, 10, w - a, 25));
    place(commentLabel, QRect(QPoint(labelsEnd - commentLabel->width(), 60), commentLabel->size()));
    place(commentText, QRect(a - 10, 40, w - a, 50));
    place(equipmentLabel, QRect(QPoint(labelsEnd - equipmentLabel->width(), 103), equipmentLabel->size()));
    place(equipmentBox, QRect(a - 10, 100, w - a, 25));
    place(listLabel, QRect(QPoint(10, 105), listLabel->size()));
    place(ok, QRect(QPoint(w - 170, h - 35), ok->size()));
    place(cancel, QRect(QPoint(w - 80, h - 35), cancel->size()));
    // This has to follow the placing, since it compares each text with the label's new width. A
    // heading that fits loses the tooltip of an earlier, narrower layout.
    for (QLabel* label : {firstHeading, secondHeading, thirdHeading})
        label->setToolTip(label->fontMetrics().horizontalAdvance(label->text()) > label->width()
                              ? label->text()
                              : QString());
}

void CVorSetMarkDialog::paintEvent(QPaintEvent* event)
{
    CPopTemplate::paintEvent(event);
    QPainter painter(this);
    draw(&painter);
}

void CVorSetMarkDialog::draw(QPainter* painter)
{
    const QRect page = contentsRect();
    const int w = page.width();
    const int h = page.height();
    painter->translate(page.topLeft());
    // A pen two pixels wide is centred on its line, so the lines run one pixel inside the page to
    // keep their full width visible.
    painter->setPen(QPen(frameBlue, 2));
    painter->drawLine(1, 1, w - 1, 1);
    painter->drawLine(1, h - 1, w - 1, h - 1);
    painter->drawLine(1, 1, 1, h - 1);
    painter->drawLine(w - 1, 1, w - 1, h - 1);
}

void CVorSetMarkDialog::setPostersPath(const QString& path)
{
    if (marksLibrary)
        marksLibrary->postersPath = path;
}

QString CVorSetMarkDialog::postersPath() const
{
    return marksLibrary ? marksLibrary->postersPath : QString();
}

void CVorSetMarkDialog::setDispName(const QString& name)
{
    dispName = name;
    firstHeading->setText(name);
    // The layout runs again because the tooltip of the heading depends on its text.
    moveResizeFun();
}

int CVorSetMarkDialog::addGroup(const QString& name, const QString& caption)
{
    return marksLibrary ? marksLibrary->addGroup(name, caption) : 0;
}

int CVorSetMarkDialog::addMark(Mark_struct* mark)
{
    return marksLibrary ? marksLibrary->addMark(mark) : 0;
}

void CVorSetMarkDialog::clear()
{
    // The pointers into the library go first, that of the chosen mark and those in the rows, so
    // that none of them outlives the records.
    selectedMark = nullptr;
    markTable->clear();
    if (marksLibrary)
        marksLibrary->clear();
}

void CVorSetMarkDialog::fillTreeWidget()
{
    // Filling moves the current row; the dispatcher has chosen nothing yet.
    const QSignalBlocker quiet(markTable);
    markTable->clear();
    markTable->setIconSize(iconSize);
    if (!marksLibrary)
        return;
    const QIcon groupIcon(QStringLiteral(":/res/mark-group.svg"));
    const QIcon textIcon(QStringLiteral(":/res/mark-text.svg"));
    const QIcon defaultIcon(defaultPoster());
    for (const QString& group : marksLibrary->getListOfGroups()) {
        auto* top = new QTreeWidgetItem(markTable, {group});
        top->setFont(0, arial(12, false));
        top->setIcon(0, groupIcon);
        top->setForeground(0, QColor(0, 32, 32));
        top->setBackground(0, QColor(248, 248, 248));
        top->setToolTip(0, group);
        for (int i = 0; i < marksLibrary->getNumberOfMarksInGroup(group); ++i) {
            Mark_struct* mark = marksLibrary->getMarkByIndex(group, i);
            if (!mark)
                continue;
            auto* row = new QTreeWidgetItem(top, {mark->caption});
            // The address is kept as a plain integer and cast back when the row is chosen. Group
            // rows have no such value, and reading it there gives 0, a null pointer.
            row->setData(0, markRole, QVariant::fromValue(quintptr(mark)));
            row->setFont(0, arial(11, false));
            row->setForeground(0, QColor(0, 0, 64));
            row->setBackground(0, QColor(252, 252, 252));
            row->setToolTip(0, mark->caption);
            if (mark->isImage()) {
                const QImage poster = CSchMarksLibrary::readPoster(
                    CSchMarksLibrary::posterFile(marksLibrary->postersPath, mark->imageFile));
                if (poster.isNull()) {
                    row->setIcon(0, defaultIcon);
                    // This changes the record as well as the icon: the name of the unreadable
                    // poster is dropped, and slot_ok puts in the default poster if posterFile then
                    // returns an empty path.
                    mark->imageFile.clear();
                } else
                    row->setIcon(0, posterIcon(poster));
            } else if (mark->isText())
                row->setIcon(0, textIcon);
        }
    }
    markTable->sortItems(0, Qt::AscendingOrder);
    markTable->setCurrentItem(nullptr);
    // The column width depends on the widest row, so new rows need a new layout even though the
    // window keeps its size.
    moveResizeFun();
}

void CVorSetMarkDialog::slot_MarkTable_ItemClicked(QTreeWidgetItem* row)
{
    // A group row chooses nothing, so that OK never writes a mark other than the one highlighted.
    auto* mark = row ? reinterpret_cast<Mark_struct*>(row->data(0, markRole).value<quintptr>()) : nullptr;
    selectedMark = mark;
    commentText->setEnabled(mark);
    textLine->setEnabled(mark && !mark->isImage());
    if (!mark)
        return;
    // The caption serves as the first text, and slot_ok stores what the edit holds. For an image
    // mark the edit is disabled, so its text is the caption. Setting text from code does not emit
    // textEdited, so the preview is updated only by the call below.
    textLine->setText(row->text(0));
    markView->setMark(mark);
}

void CVorSetMarkDialog::slot_FilterEditTextEdited(QString sText)
{
    markView->updateText(sText);
}

void CVorSetMarkDialog::slot_ok()
{
    if (!selectedMark)
        return;
    // The anchor, like the mark's own position, is in scene coordinates.
    const QPointF anchor = item ? item->getAnchorPoint() : QPointF();
    selectedMark->text = textLine->text();
    // An image mark leaves with the path that posterFile returns, or with the default poster if
    // that is empty. A text mark gets its scale step reset to 0. A record of neither kind is not
    // sent, and the window stays open.
    if (selectedMark->isImage()) {
        const QString poster =
            CSchMarksLibrary::posterFile(marksLibrary->postersPath, selectedMark->imageFile);
        selectedMark->imageFile = poster.isEmpty() ? defaultPoster() : poster;
    } else if (selectedMark->isText())
        selectedMark->scaleStep = 0;
    else
        return;
    selectedMark->comment = commentText->toPlainText();
    selectedMark->x = anchor.x();
    selectedMark->y = anchor.y();
    // The record belongs to the library, which the destructor clears and deletes. A receiver must
    // therefore take what it needs before the window goes, and not keep the pointer.
    emit signalAddMark(selectedMark);
    close_dialog();
}

void CVorSetMarkDialog::slot_cancel()
{
    close_dialog();
}

void CVorSetMarkDialog::closeEvent(QCloseEvent* event)
{
    close_dialog();
    event->accept();
}

void CVorSetMarkDialog::close_dialog()
{
    // The close() below calls closeEvent, which comes back here. The flag ends that second pass,
    // so the opener is told only once, while the window still exists.
    if (closing)
        return;
    closing = true;
    emit signalVorCliWidgetClosed(this, kind);
    close();
}
