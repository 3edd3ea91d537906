#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

struct Mark_struct;
class CVorSetMarkDialog;
class QLabel;

/// The preview of the set-mark dialog: the chosen mark's poster at the size its scale step gives, or its
/// text in its own font and colours, on the scheme's background. It owns its two labels and shows one of
/// them once a mark is given; the record stays the dialog's catalogue's.
class CMarkView : public QWidget
{
    Q_OBJECT

public:
    explicit CMarkView(CVorSetMarkDialog* dialog);
    ~CMarkView() override;

    void setMark(Mark_struct* mark);
    void updateText(const QString& text);

    /// The factor of a scale step: powers of two for even steps, 1.4 between them; 1 outside -10 to 10.
    static float getScale(int step);

    QLabel* imageLabel() const { return image; }
    QLabel* textLabel() const { return textShown; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createControls();
    void updateFont(QString family, QString style, int size);
    void updateColor(QColor fore, QColor back);
    bool loadFile(const QString& path);
    void setImage(const QImage& picture);
    void scaleImage();
    void draw(QPainter* painter);

    QLabel* image = nullptr;
    QLabel* textShown = nullptr;
    CVorSetMarkDialog* dialog;
    QImage loaded;
    double factor = 1;
    QFont font;
    QString familyText;
    QString styleText;
    int fontSize = 16;
    Mark_struct* mark = nullptr;
};
