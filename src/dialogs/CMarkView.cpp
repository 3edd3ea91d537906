/*
 * Shows one mark at a time in one of two labels, a scaled picture or a styled text. setMark()
 * stores the record's pointer, picks the label by the mark's kind and runs the steps that fill it.
 * A picture goes from loadFile() through setImage() to scaleImage(), which relies on the factor
 * set beforehand; a text gets its font, its colours and then its words.
 */
#include "dialogs/CMarkView.h"

#include "dialogs/CVorSetMarkDialog.h"
#include "scheme/marks/CSchMarksLibrary.h"
#include "scheme/marks/CSvgFontProperties.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int smallestFont = 4;
constexpr int largestFont = 200;
constexpr int fallbackFont = 16;

} // namespace

CMarkView::CMarkView(CVorSetMarkDialog* dialog) : QWidget(dialog), dialog(dialog)
{
    createControls();
}

// The labels are also children of this widget. Deleting a child takes it off its parent's list, so
// the base destructor does not delete it again.
CMarkView::~CMarkView()
{
    delete image;
    delete textShown;
}

void CMarkView::createControls()
{
    image = new QLabel(this);
    image->move(10, 10);
    image->setBackgroundRole(QPalette::Base);
    image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    image->setScaledContents(true);
    image->hide();

    textShown = new QLabel(QString(), this);
    // The operator's own words, shown as typed.
    textShown->setTextFormat(Qt::PlainText);
    textShown->move(10, 50);
    textShown->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    QPalette palette = textShown->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 127));
    textShown->setPalette(palette);
    textShown->setAutoFillBackground(true);
    textShown->setAlignment(Qt::AlignCenter);
    textShown->setScaledContents(true);
    textShown->hide();
}

void CMarkView::setMark(Mark_struct* shown)
{
    mark = shown;
    if (!mark)
        return;
    if (mark->isImage()) {
        image->show();
        textShown->hide();
        // Set before loadFile(), because a successful load ends in scaleImage(), which sizes the
        // label with this factor.
        factor = getScale(mark->scaleStep);
        loadFile(mark->imageFile.isEmpty()
                     ? CVorSetMarkDialog::defaultPoster()
                     : CSchMarksLibrary::posterFile(dialog->postersPath(), mark->imageFile));
        return;
    }
    image->hide();
    // The font comes before the words, since updateText() fits the label to them in the font it
    // has by then.
    updateFont(mark->fontFamily, mark->fontStyle, mark->fontSize);
    updateColor(mark->fontColor, mark->backColor);
    updateText(mark->text);
    textShown->show();
}

void CMarkView::updateText(const QString& text)
{
    textShown->setText(text);
    textShown->adjustSize();
}

float CMarkView::getScale(int step)
{
    constexpr float factors[] = {1.0f, 1.4f, 2.0f, 2.8f, 4.0f, 5.6f, 8.0f, 11.2f, 16.0f, 22.4f, 32.0f};
    constexpr int largest = int(std::size(factors)) - 1;
    // Without this test a step such as 11 would read past the table's end. Inside the range 3
    // gives 2.8, and -2 gives the reciprocal of 2.0, which is 0.5.
    if (step < -largest || step > largest)
        return 1.0f;
    return step >= 0 ? factors[step] : 1.0f / factors[-step];
}

void CMarkView::updateFont(QString family, QString style, int size)
{
    familyText = family.isEmpty() ? QStringLiteral("Lucida Sans Unicode") : family;
    font.setFamily(familyText);
    font.setStyle(CSvgFontProperties::getStyleFromString(QStringLiteral("normal")));
    if (style.isEmpty())
        styleText = QStringLiteral("normal");
    else if (style == QLatin1String("fsBold"))
        styleText = QStringLiteral("bold");
    else
        styleText = style;
    font.setWeight(CSvgFontProperties::getWeightSizeFromString(styleText));
    // Sizes from 4 to 200 pass unchanged; 0 or 250 becomes 16. Qt wants a point size above zero.
    fontSize = size >= smallestFont && size <= largestFont ? size : fallbackFont;
    font.setPointSize(fontSize);
    textShown->setFont(font);
}

void CMarkView::updateColor(QColor fore, QColor back)
{
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(fore, Qt::SolidPattern));
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(back, Qt::SolidPattern));
    textShown->setPalette(palette);
}

bool CMarkView::loadFile(const QString& path)
{
    const QImage picture = CSchMarksLibrary::readPoster(path);
    if (picture.isNull())
        return false;
    setImage(picture);
    return true;
}

void CMarkView::setImage(const QImage& picture)
{
    loaded = picture;
    image->setPixmap(QPixmap::fromImage(loaded));
    scaleImage();
}

void CMarkView::scaleImage()
{
    // Measured from the loaded picture, not the label, so repeated calls do not multiply: 100 by
    // 50 at factor 2 is 200 by 100 each time.
    const QSize natural = loaded.size();
    image->resize(qRound(natural.width() * factor), qRound(natural.height() * factor));
}

void CMarkView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    draw(&painter);
}

void CMarkView::draw(QPainter*) {}
