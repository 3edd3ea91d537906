#pragma once

#include "client/CPopTemplate.h"

struct Mark_struct;
class CMarkView;
class CSchMarksLibrary;
class CSchModel;
class CSchZironBaseItem;
class CVorSetMarkTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidgetItem;

/// The window in which the dispatcher picks a mark for one equipment object from the catalogue it was
/// given, sees it, gives it a text and a comment and confirms it. It owns its catalogue and widgets and
/// never talks to the server: OK completes the chosen record and hands it on. It deletes itself when it
/// closes; the scheme model and item stay the opener's.
class CVorSetMarkDialog : public CPopTemplate
{
    Q_OBJECT

public:
    CVorSetMarkDialog(QWidget* parent, CSchModel* model, CSchZironBaseItem* item);
    ~CVorSetMarkDialog() override;

    void setPostersPath(const QString& path);
    QString postersPath() const;
    void setDispName(const QString& name);
    int addGroup(const QString& name, const QString& caption);
    int addMark(Mark_struct* mark);
    void fillTreeWidget();
    void clear();

    /// What a mark without a readable poster shows.
    static QString defaultPoster() { return QStringLiteral(":/res/mark-default-poster.svg"); }

    CVorSetMarkTable* tree() const { return markTable; }
    CMarkView* preview() const { return markView; }
    QLineEdit* textEdit() const { return textLine; }
    QTextEdit* commentEdit() const { return commentText; }
    QPushButton* okButton() const { return ok; }
    QPushButton* cancelButton() const { return cancel; }
    QLabel* heading(int i) const;
    Mark_struct* chosenMark() const { return selectedMark; }
    QSize minimumSizeHint() const override;
    /// The size the fixed layout works in: the window less its title bar and frame.
    QSize pageSize() const;

signals:
    void signalAddMark(Mark_struct* pMark);

public slots:
    void slot_FilterEditTextEdited(QString sText);
    void slot_MarkTable_ItemClicked(QTreeWidgetItem* item);
    void slot_ok();
    void slot_cancel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createMarkView();
    void createTreeWidget();
    void createControls();
    void moveResizeFun();
    void draw(QPainter* painter);
    void close_dialog();
    /// Places a child by the fixed layout's coordinates, which start below the title bar.
    void place(QWidget* widget, QRect geometry) const;

    QLabel* firstHeading = nullptr;
    QLabel* secondHeading = nullptr;
    QLabel* thirdHeading = nullptr;
    QLabel* listLabel = nullptr;
    QLabel* textLabel = nullptr;
    QLabel* commentLabel = nullptr;
    QLabel* equipmentLabel = nullptr;
    QLineEdit* textLine = nullptr;
    QTextEdit* commentText = nullptr;
    QComboBox* equipmentBox = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    CVorSetMarkTable* markTable = nullptr;
    CMarkView* markView = nullptr;
    CSchModel* model;
    CSchZironBaseItem* item;
    Mark_struct* selectedMark = nullptr;
    CSchMarksLibrary* marksLibrary = nullptr;
    QString dispName;
    int laidOutWidth = 0;
    int laidOutHeight = 0;
    bool initialising = true;
    bool closing = false;
};
