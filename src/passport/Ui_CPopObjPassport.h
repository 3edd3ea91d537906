/*
 * Builds the widgets of the passport window and lays them out from top to bottom: a button bar, a
 * splitter and the Close button. setupUi() does all the work with two private helpers and leaves
 * the widgets in public fields, which the window then connects and fills.
 */
#pragma once

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

/// The form of the object passport: the save and cancel buttons, the object tree above and the two
/// property pages below, and the Close button. The widgets belong to the window they are set up on.
class Ui_CPopObjPassport
{
public:
    // The pointers are null until setupUi() runs, so nothing may use them before it. Qt's parent
    // links own the widgets; nothing here deletes them.
    QVBoxLayout* verticalLayout_2 = nullptr;
    QFrame* frame = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* m_tbSaveOk = nullptr;
    QToolButton* m_tbSaveCancel = nullptr;
    QSplitter* splitter = nullptr;
    QTreeView* m_treeObj = nullptr;
    QWidget* widget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QTabWidget* tabWidget = nullptr;
    QWidget* tab = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QTreeView* m_treeProp = nullptr;
    QWidget* tab_2 = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QTreeView* treeView_2 = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;

    void setupUi(QWidget* window)
    {
        window->setObjectName(QStringLiteral("CPopObjPassport"));
        window->resize(538, 597);
        // Given the window as parent, the layout becomes the window's own, and the order of the
        // addWidget() calls on it below is the order on screen.
        verticalLayout_2 = new QVBoxLayout(window);

        frame = new QFrame(window);
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Raised);
        horizontalLayout = new QHBoxLayout(frame);
        horizontalLayout->setSpacing(3);
        horizontalLayout->setContentsMargins(3, 1, 3, 1);
        m_tbSaveOk = toolButton(frame, QStringLiteral(":/res/acknowledge.svg"));
        m_tbSaveCancel = toolButton(frame, QStringLiteral(":/res/delete.svg"));
        horizontalLayout->addWidget(m_tbSaveOk);
        horizontalLayout->addWidget(m_tbSaveCancel);
        // The expanding spacer takes the spare width, which keeps both buttons at the left.
        horizontalLayout->addSpacerItem(
            new QSpacerItem(457, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout_2->addWidget(frame);

        splitter = new QSplitter(Qt::Vertical, window);
        // A child created on a splitter joins it at once, so the tree, made first, lies above the
        // pages.
        m_treeObj = new QTreeView(splitter);
        QSizePolicy tree(QSizePolicy::Expanding, QSizePolicy::Expanding);
        tree.setVerticalStretch(2);
        m_treeObj->setSizePolicy(tree);
        // Sorting is left to the model attached later, here the window's proxy, so a row of the
        // view need not have the same number in the source model.
        m_treeObj->setSortingEnabled(true);
        m_treeObj->header()->setDefaultSectionSize(200);
        widget = new QWidget(splitter);
        QSizePolicy pages(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Against the tree's stretch of 2, the 4 gives the pages two thirds of the height shared
        // out by stretch, and the tree one third.
        pages.setVerticalStretch(4);
        widget->setSizePolicy(pages);
        verticalLayout = new QVBoxLayout(widget);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        tabWidget = new QTabWidget(widget);
        tabWidget->setFont(QFont(QStringLiteral("MS Shell Dlg 2"), 9));
        // Needs tabWidget, to which page() adds the new tab; the order of the two calls makes this
        // tab 0 and the next one tab 1.
        tab = page(QStringLiteral("Свойства"), verticalLayout_3, m_treeProp);
        tab_2 = page(QStringLiteral("Паспортные данные"), verticalLayout_4, treeView_2);
        tabWidget->setCurrentIndex(0);
        verticalLayout->addWidget(tabWidget);
        verticalLayout_2->addWidget(splitter);

        m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, window);
        verticalLayout_2->addWidget(m_buttonBox);
        window->setWindowTitle(QStringLiteral("Паспорт свойств"));
    }

private:
    QToolButton* toolButton(QWidget* parent, const QString& icon)
    {
        auto* button = new QToolButton(parent);
        // Starts disabled, in step with a window that has no edits yet;
        // CPopObjectPassport::setChanged() switches it later.
        button->setEnabled(false);
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(16, 16));
        button->setText(QStringLiteral("..."));
        return button;
    }

    QWidget* page(const QString& title, QVBoxLayout*& layout, QTreeView*& view)
    {
        // Created without a parent, since addTab() below hands it to the tab widget. The layout
        // and the view go back to the caller through the reference parameters, which is how the
        // fields get set.
        auto* page = new QWidget;
        layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new QTreeView(page);
        view->header()->setDefaultSectionSize(250);
        layout->addWidget(view);
        tabWidget->addTab(page, title);
        return page;
    }
};
