// Focus and key events as the windows see them.
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "fixture.h"
#include "platform/ui/events.h"
#include "platform/ui/text_guard.h"
#include "ui_driver.h"

using namespace orbisk;

// Drives real Qt widgets through focus changes, typing, pasting, dropping and input method
// commits, and checks what the ui handlers see and what the boxes end up holding. Qt Test calls
// the private slots by name: a slot ending in _data fills the rows, and its namesake runs once per
// row, fetching the columns by the same names. The slots share one piece of state, the list behind
// test::messages(), which init() empties before every run.
class TestEvents : public QObject {
    Q_OBJECT

    struct Pane {
        QWidget* window;
        QLineEdit* a;
        QLineEdit* b;
    };
    // Without a parent the caller owns the window: it must hand it to another owner, as
    // addSubWindow does, or delete it. Both edits belong to the window and go with it.
    static Pane pane(QWidget* parent = nullptr)
    {
        auto* w = new QWidget(parent);
        auto* a = new QLineEdit(w);
        auto* b = new QLineEdit(w);
        b->move(0, 40);
        return {w, a, b};
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init() { test::messages().clear(); }

    void lost_focus_runs_only_for_moves_inside_a_window()
    {
        QMdiArea area;
        area.resize(800, 600);
        Pane one = pane();
        Pane two = pane();
        area.addSubWindow(one.window)->show();
        area.addSubWindow(two.window)->show();
        area.show();
        int lost = 0, got = 0;
        ui::on_lost_focus(one.a, [&] { ++lost; });
        ui::on_got_focus(one.a, [&] { ++got; });
        test::focus(one.a);
        QCOMPARE(got, 1);
        // To another child window and back: a window switch, not a focus move.
        test::focus(two.a);
        // The focus did leave one.a, yet the count stays 0 because it went to another subwindow.
        // Coming back must not count either, so got is still 1 below.
        QCOMPARE(lost, 0);
        test::focus(one.a);
        QCOMPARE(got, 1);
        // Inside the window: a real move.
        test::focus(one.b);
        QCOMPARE(lost, 1);
        // A message box opening is no move either.
        test::focus(one.a);
        // Going from one.b back to one.a stays in the same window, so this second arrival counts.
        QCOMPARE(got, 2);
    }

    void a_handler_that_moves_the_focus_starts_the_next_controls_handler()
    {
        Pane p = pane();
        p.window->show();
        auto* c = new QLineEdit(p.window);
        c->move(0, 80);
        // The window is already visible, and a child added afterwards stays hidden until shown; a
        // hidden widget cannot take the focus.
        c->show();
        int got_c = 0;
        // Runs while the focus is on its way from a to b and sends it on to c, so c rather than b
        // must hold it in the end, with its own handler run exactly once.
        ui::on_lost_focus(p.a, [&] { c->setFocus(Qt::OtherFocusReason); });
        ui::on_got_focus(c, [&] { ++got_c; });
        test::focus(p.a);
        test::focus(p.b);
        QCOMPARE(QApplication::focusWidget(), c);
        QCOMPARE(got_c, 1);
        delete p.window;
    }

    void key_press_can_drop_or_replace_a_key()
    {
        QLineEdit box;
        box.show();
        // The key comes by reference: 0 drops it, another value replaces it. The test for 'x' must
        // come first, since 'x' also lies between 'a' and 'z'. So "abxc" gives A, B, nothing, C.
        ui::on_key_press(&box, [](int& k) {
            if (k == 'x')
                k = 0;
            else if (k >= 'a' && k <= 'z')
                k = k - 'a' + 'A';
        });
        test::type(&box, QStringLiteral("abxc"));
        QCOMPARE(box.text(), QStringLiteral("ABC"));
    }

    void insert_handlers_see_pasted_and_dropped_text_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        for (const char* how : {"shift+insert", "context menu", "drop", "input method"}) {
            QTest::addRow("%s passes", how) << how << "12" << "712";
            // One refused character refuses the whole insertion: "1x2" leaves "7", not "712".
            QTest::addRow("%s refused", how) << how << "1x2" << "7";
        }
    }
    void insert_handlers_see_pasted_and_dropped_text()
    {
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QLineEdit box;
        box.show();
        // Typed before the handler is attached, so this 7 never gets into seen.
        test::type(&box, QStringLiteral("7"));
        QString seen;
        ui::on_insert(&box, [&](int& k) {
            seen += QChar(k);
            if (k == 'x')
                k = 0;
        });
        QApplication::clipboard()->setText(text);
        if (how == QLatin1String("shift+insert")) {
            test::press(&box, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == QLatin1String("context menu")) {
            QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(&box, &e);
            // The box opens its menu without blocking, so it can be picked up here as the active
            // popup.
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* a : menu->actions())
                if (a->text().startsWith(QStringLiteral("&Paste")))
                    a->trigger();
            menu->close();
        } else if (how == QLatin1String("drop")) {
            QMimeData mime;
            mime.setText(text);
            // Near the right edge, past the 7, so that the text lands behind it and gives "712".
            const QPoint at(box.width() - 2, 2);
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&box, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&box, &move);
            QDropEvent e(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&box, &e);
        } else {
            // A commit string puts text in without any key press, so a handler that watched keys
            // alone would miss it.
            QInputMethodEvent e;
            e.setCommitString(text);
            QApplication::sendEvent(&box, &e);
        }
        test::settle();
        QCOMPARE(box.text(), after);
        // Shows that the handler was really asked: for "1x2" it must have seen "1x". Whether it is
        // still asked about the 2 after the refusal is left open.
        QVERIFY(seen.startsWith(text.left(2)));
    }

    // Every box of the program, by every way text goes in: the characters a box cannot show
    // are taken out at once, with one message, and the rest stays where it went.
    void boxes_take_out_what_they_cannot_show_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("after");
        // Built as a QString because a plain literal would end at the NUL.
        const QString nul(QChar(0));
        for (const char* box : {"line", "combo"})
            for (const char* how : {"ctrl+v", "shift+insert", "drop", "input method"}) {
                // The box holds "75" with the cursor between the two, so 4 and 2 must come out as
                // "7425" whatever was removed around them.
                QTest::addRow("%s, %s, a NUL", box, how) << box << how << ("4" + nul + "2") << "7425";
                QTest::addRow("%s, %s, a line break", box, how) << box << how << "4\n2" << "7425";
                QTest::addRow("%s, %s, a tab and a bell", box, how) << box << how << "\t4\a2" << "7425";
                QTest::addRow("%s, %s, plain", box, how) << box << how << "42" << "7425";
            }
        // A multi-line box keeps line breaks and tabs, so only the NUL goes here, and nothing at
        // all in the next row.
        QTest::newRow("multi-line, ctrl+v, a NUL") << "plain" << "ctrl+v" << ("4" + nul + "\n2") << "74\n25";
        QTest::newRow("multi-line, ctrl+v, lines and tabs") << "plain" << "ctrl+v" << "4\n\t2" << "74\n\t25";
    }
    void boxes_take_out_what_they_cannot_show()
    {
        QFETCH(QString, box);
        QFETCH(QString, how);
        QFETCH(QString, text);
        QFETCH(QString, after);
        QWidget window;
        QLineEdit* line = nullptr;
        QComboBox* combo = nullptr;
        QPlainTextEdit* plain = nullptr;
        QWidget* target = nullptr;
        if (box == QLatin1String("line"))
            target = line = new QLineEdit(&window);
        else if (box == QLatin1String("combo")) {
            combo = new QComboBox(&window);
            combo->setEditable(true);
            // The combo's inner edit takes the events, so line is set for both single-line kinds
            // and null only for the multi-line box.
            target = line = combo->lineEdit();
        } else {
            target = plain = new QPlainTextEdit(&window);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::focus(target);
        test::type(target, QStringLiteral("75"));
        if (line)
            line->setCursorPosition(1);
        else
            plain->moveCursor(QTextCursor::PreviousCharacter);
        // Anything reported while the box was being set up must not count towards the insertion.
        test::messages().clear();
        QApplication::clipboard()->setText(text);
        if (how == QLatin1String("ctrl+v")) {
            test::press(target, Qt::Key_V, Qt::ControlModifier);
        } else if (how == QLatin1String("shift+insert")) {
            test::press(target, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (how == QLatin1String("drop")) {
            // This branch uses line, so drop rows are only possible for "line" and "combo"; the
            // multi-line rows use ctrl+v.
            QMimeData mime;
            mime.setText(text);
            // Dropped where the cursor stands: between the two characters typed.
            const QPoint at(line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
            QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent e(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        } else {
            QInputMethodEvent e;
            e.setCommitString(text);
            QApplication::sendEvent(target, &e);
        }
        test::settle();
        QCOMPARE(line ? line->text() : plain->toPlainText(), after);
        if (combo)
            QCOMPARE(combo->currentText(), after);
        // The second argument is true for the multi-line box, where breaks and tabs may stay. A
        // changed result means a message is due.
        const bool removed = ui::showable_text(text, plain != nullptr) != text;
        // Comparing the whole list also catches repeats: "\t4\a2" loses two characters but must
        // give one message.
        QCOMPARE(test::messages().texts(), removed ? QStringList{ui::control_characters_removed_text()} : QStringList{});
    }
};

QTEST_MAIN(TestEvents)
#include "test_events.moc"
