/*
 * Reads and clicks list views through their model and viewport, as a user's keys and mouse would
 * reach them. The lists fill page by page, and the helpers differ in how much they fetch:
 * list_texts and click_entry pull in every page through the model, scroll_to_end makes the view
 * itself fetch, while rows_read and cell_text see just the rows read so far.
 */
#include "lists.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QtTest>
#include <stdexcept>

#include "fixture.h"
#include "ui_driver.h"

namespace orbisk::test {

QWidget* open_at_rest(const QString& window)
{
    QWidget* w = open(window);
    focus(child<QAbstractButton>(w, QStringLiteral("cmdClose")));
    messages().clear();
    return w;
}

void activate(QWidget* w)
{
    QWidget* top = w->window();
    top->activateWindow();
    QApplication::setActiveWindow(top);
    settle();
}

QStringList list_texts(QAbstractItemView* list, int column)
{
    QAbstractItemModel* m = list->model();
    while (m->canFetchMore({}))
        m->fetchMore({});
    QStringList t;
    for (int i = 0; i < m->rowCount(); ++i)
        t << m->index(i, column).data().toString();
    return t;
}

int rows_read(QAbstractItemView* list) { return list->model()->rowCount(); }

QString cell_text(QAbstractItemView* list, int row, int column)
{
    return list->model()->index(row, column).data().toString();
}

QStringList headings(QAbstractItemView* list)
{
    QStringList h;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        h << list->model()->headerData(c, Qt::Horizontal).toString();
    return h;
}

int scroll_to_end(QAbstractItemView* list)
{
    // The view reads a further page when its scroll bar reaches the end, as dragging it or
    // pressing Ctrl+End does; each read makes the bar longer again.
    activate(list);
    // No row count equals -1, so the body runs at least once, even for an empty list. If 50 rows
    // grow to 100 and then 120, the passes start from 50, 100 and 120, and the last adds nothing
    // and ends the loop.
    int before = -1;
    while (list->model()->rowCount() != before) {
        before = list->model()->rowCount();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        settle();
    }
    return list->model()->rowCount();
}

static QModelIndex row_index(QAbstractItemView* list, int row)
{
    const QModelIndex i = list->model()->index(row, 0);
    // A negative row, or one past the rows read so far, fails here rather than as a click on empty
    // space.
    if (!i.isValid())
        throw std::runtime_error(("no list row " + QString::number(row)).toStdString());
    return i;
}

void click_entry(QAbstractItemView* list, const QString& text)
{
    const QStringList texts = list_texts(list);
    // The first match wins when a text occurs twice.
    const int row = int(texts.indexOf(text));
    if (row < 0)
        throw std::runtime_error(("no list entry " + text).toStdString());
    activate(list);
    const QModelIndex i = row_index(list, row);
    // visualRect answers in viewport coordinates, so the row has to be scrolled into view before
    // its centre can be clicked.
    list->scrollTo(i);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(i).center());
    settle();
}

void dbl_click_row(QAbstractItemView* list, int row)
{
    const QModelIndex i = row_index(list, row);
    list->scrollTo(i);
    const QRect r = list->visualRect(i);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    settle();
}

}  // namespace orbisk::test
