// The petty-cash window: numbering per register, save, load, update and delete, their
// messages, and writes the database refuses.
#include <QApplication>
#include <QLocale>
#include <QMainWindow>
#include <QtTest>

#include "lists.h"
#include "platform/data/data.h"
#include "session/session.h"
#include "test_pettycash_support.h"

using namespace orbisk;
using namespace pettycash;
using Mode = EntryMode;

// Drives the petty-cash window by its own buttons and boxes, then checks what it shows, which
// messages it gives and what reaches PettyCashTbl. Qt Test calls init before a test function, and
// again before each of its data rows, so tests share no rows and no window; w points at the one in
// use. Rows are stored directly where a test needs earlier entries, and results are read back by
// query rather than trusted from the screen. Messages pile up in test::messages(), so tests that
// compare them exactly after other steps clear them just before the click they examine.
class TestPettyCash : public QObject {
    Q_OBJECT

    frmPettyCash* w = nullptr;

    // Looks the button up by object name under w at the moment of the call, so it follows w when a
    // test replaces the window. w must be set first.
    QPushButton* button(const char* name) { return child<QPushButton>(w, QString::fromLatin1(name)); }
    void click(const char* name) { test::click(button(name)); }
    // Gives the visible buttons in the order of the list below, not their order on screen, so
    // expected lists must be written in that order. A child widget counts as visible only while
    // its window is shown.
    QStringList shown_buttons()
    {
        QStringList shown;
        for (const char* b : {"cmdAdd", "cmdSave", "cmdUpdate", "cmdEdit", "cmdCancel", "cmdDelete", "cmdClose",
                              "cmdRetrive", "cmdPrint"})
            if (button(b)->isVisible())
                shown << QString::fromLatin1(b);
        return shown;
    }
    // Takes the state of the first input as the answer for all seven and throws when another one
    // differs, so both true and false hold for the whole set. It throws because QVERIFY returns
    // without a value and cannot be used in a function returning bool.
    bool inputs_enabled()
    {
        const QList<QWidget*> inputs{w->cmbRegister, w->DtpPCDate,  w->txtDocNo,    w->txtAmount,
                                     w->txtCashFromTo, w->txtLedger, w->txtNarration};
        const bool first = inputs.first()->isEnabled();
        for (QWidget* i : inputs)
            if (i->isEnabled() != first)
                throw std::runtime_error(("inputs disagree: " + i->objectName()).toStdString());
        return first;
    }
    // Picks the register and leaves the box, as the cashier does: the number is proposed.
    void pick_register(const QString& reg)
    {
        test::choose(w->cmbRegister, reg);
        test::focus(w->txtAmount);
    }
    // Add, the register, and the boxes typed in.
    void type_entry(const QString& reg, const QString& amount, const QString& to_from = QStringLiteral("RAVI"),
                    const QString& ledger = QStringLiteral("TEA"), const QString& narration = QStringLiteral("milk"))
    {
        // Add comes first because the inputs are disabled while browsing. The helper stops before
        // Save: the window is left in Adding mode with the proposed number in txtDocNo, which
        // callers may check or overwrite.
        click("cmdAdd");
        pick_register(reg);
        test::type(w->txtAmount, amount);
        test::type(w->txtCashFromTo, to_from);
        test::type(w->txtLedger, ledger);
        test::type(w->txtNarration, narration);
    }
    // Calls FillPageData with the PCEnum key directly instead of going through the list. It does
    // not change the mode, so tests can also load an entry while adding.
    void load(qint64 key)
    {
        w->FillPageData(key);
        test::settle();
    }

private slots:
    void initTestCase() { test::init_test_process_uk(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
        // The cast gives null if the window opened is of another class. A failed check in init
        // makes Qt Test skip the test function, so the tests can use w without checking it.
        w = qobject_cast<frmPettyCash*>(test::open_at_rest(QStringLiteral("frmPettyCash")));
        QVERIFY(w);
    }
    // Runs after a failed test as well. A failing QCOMPARE leaves the test function at once, so a
    // test that refuses writes may not reach its own allow_all; lifting the refusal here keeps it
    // from spoiling the next test.
    void cleanup()
    {
        test::allow_all();
        test::close_windows();
    }

    void the_window_as_it_opens()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Petty - Cash Receipt"));
        QCOMPARE(shown_buttons(), (QStringList{"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose", "cmdRetrive", "cmdPrint"}));
        QVERIFY(!inputs_enabled());
        QCOMPARE(w->cmbRegister->count(), 2);
        QCOMPARE(w->cmbRegister->itemText(0), kPayment);
        QCOMPARE(w->cmbRegister->itemText(1), kReceipt);
        QVERIFY(!w->cmbRegister->isEditable());
        // The label is hidden, but its text carries the key of the entry on screen. Empty text
        // means that no stored entry is loaded, and many tests below read it for that.
        QVERIFY(!w->lblPCEnum->isVisible());
        QVERIFY(w->lblPCEnum->text().isEmpty());
        QCOMPARE(w->DtpPCDate->date(), QDate::currentDate());
        QCOMPARE(button("cmdRetrive")->text(), QStringLiteral("&Retrive"));
        QCOMPARE(button("cmdPrint")->text(), QStringLiteral("&Print"));
    }

    void the_main_window_opens_it()
    {
        // Closes the window that init opened, so that the one found later must come from the menu.
        // Until w is assigned again it refers to the closed window, and nothing in between uses
        // it.
        test::close_windows();
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QVERIFY(mdi);
        auto* entry = child<QAction>(mdi, QStringLiteral("mnuPettyCash"));
        QVERIFY(entry->isEnabled());
        test::trigger(entry);
        w = window();
        QVERIFY(w);
        // The focus must be inside the new window. On failure the message names the widget that
        // has it, or says none when no widget does, since focusWidget can be null.
        QVERIFY2(w->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none")));
        // A second choice brings the same window forward.
        test::trigger(entry);
        QCOMPARE(window(), w);
    }

    void numbering_per_register_data()
    {
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("an empty register") << kReceipt << "1";
        QTest::newRow("the highest plus one") << kPayment << "42";
    }
    void numbering_per_register()
    {
        QFETCH(QString, reg);
        QFETCH(QString, proposed);
        // 41 is stored before 7, so a number taken from the latest row would be 8; the expected 42
        // shows that the highest one counts.
        store(kPayment, 41);
        store(kPayment, 7);
        // If the company were ignored, the receipts would go on at 91. The expected 1 shows that
        // numbers run per register and per company.
        store(kReceipt, 90, 100.0, QStringLiteral("ZZZ"));  // another company's series
        click("cmdAdd");
        // Add puts the focus in the register box, so that leaving it, which proposes the number,
        // is the next thing the cashier does.
        QCOMPARE(QApplication::focusWidget(), w->cmbRegister);
        pick_register(reg);
        QCOMPARE(w->txtDocNo->text(), proposed);
    }

    void a_full_register_proposes_no_number()
    {
        // This is the largest signed 32-bit value, so the highest number plus one would no longer
        // be a valid Doc No. The window must say so and leave the box empty rather than wrap round
        // or repeat a number.
        store(kPayment, 2147483647);
        click("cmdAdd");
        pick_register(kPayment);
        QCOMPARE(test::messages().texts(),
                 QStringList{QStringLiteral("The register's numbers have reached 2147483647: type a free Doc No from 1 to 2147483647")});
        QVERIFY(w->txtDocNo->text().isEmpty());
        // A full payments register does not affect the receipts, which have no rows and therefore
        // start at 1.
        pick_register(kReceipt);
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("1"));
    }

    void each_entry_numbers_on_in_its_register()
    {
        // The proposals depend on the rows saved just before: the first receipt gets 1, the second
        // finds 1 stored and gets 2, and the payment starts again at 1 because its register is
        // still empty.
        type_entry(kReceipt, QStringLiteral("10"));
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("1"));
        click("cmdSave");
        type_entry(kReceipt, QStringLiteral("20"));
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("2"));
        click("cmdSave");
        type_entry(kPayment, QStringLiteral("30"));
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("1"));
        click("cmdSave");
        QCOMPARE(test::rows(QStringLiteral("select Register, DocNo from PettyCashTbl order by PCEnum")),
                 (QList<QVariantList>{{kReceipt, 1}, {kReceipt, 2}, {kPayment, 1}}));
    }

    void save_stores_the_entry()
    {
        type_entry(kPayment, QStringLiteral("12.50"), QStringLiteral("RAVI"), QStringLiteral("OFFICE TEA"),
                   QStringLiteral("milk and sugar"));
        // The date box opens on the current date, so a date set by hand shows that the value in
        // the box is what gets stored.
        w->DtpPCDate->setDate(QDate(2026, 4, 2));
        test::messages().clear();
        click("cmdSave");
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Record Added")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        const auto stored = test::rows(QStringLiteral(
            "select Register, DocNo, Ledger, CashToFrom, Amount, Narration, CompanyCode, PCDate from PettyCashTbl"));
        QCOMPARE(stored.size(), 1);
        // The first seven columns are compared as one list; the date is compared apart because it
        // goes through data::to_date. The company code is typed in no box, yet it has to be stored
        // with the row.
        QCOMPARE(stored[0].mid(0, 7), (QVariantList{kPayment, 1, QStringLiteral("OFFICE TEA"), QStringLiteral("RAVI"), 12.5,
                                                    QStringLiteral("milk and sugar"), QStringLiteral("TOLO")}));
        QCOMPARE(data::to_date(stored[0][7]), QDate(2026, 4, 2));
        // Back to browsing; the new key is not read back, so nothing prints yet.
        QCOMPARE(w->mode(), Mode::Browse);
        QVERIFY(!inputs_enabled());
        QVERIFY(w->lblPCEnum->text().isEmpty());
        // Saving leaves the typed text in the boxes although the key is empty, so full boxes are
        // no sign that a stored entry is loaded.
        QCOMPARE(w->txtAmount->text(), QStringLiteral("12.50"));
        test::messages().clear();
        click("cmdPrint");
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Please Retrive Date To Print Invoice")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
    }

    // An invalid QVariant stands for no amount. The rows separate an empty box, stored as null,
    // from text without a number, stored as 0: three blanks and "abc" both give 0, while " 7
    // rupees" gives 7 because the leading number is read and the rest is dropped.
    void the_amount_as_its_text_stands_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("empty") << "" << QVariant();
        QTest::newRow("blanks") << "   " << QVariant(0.0);
        QTest::newRow("decimal") << "12.50" << QVariant(12.5);
        QTest::newRow("letters") << "abc" << QVariant(0.0);
        QTest::newRow("number then words") << " 7 rupees" << QVariant(7.0);
    }
    void the_amount_as_its_text_stands()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        // Nothing else is asked for: the other boxes may stay empty.
        click("cmdAdd");
        pick_register(kReceipt);
        // For the empty row nothing is typed at all, so the box stays as Add left it.
        if (!typed.isEmpty())
            test::type(w->txtAmount, typed);
        click("cmdSave");
        QCOMPARE(test::messages().last(), QStringLiteral("Record Added"));
        const auto row = test::rows(QStringLiteral("select Amount, Ledger, CashToFrom, Narration, PCDate from PettyCashTbl"));
        QCOMPARE(row.size(), 1);
        if (stored.isValid())
            QCOMPARE(row[0][0].toDouble(), stored.toDouble());
        else
            QVERIFY(row[0][0].isNull() || !row[0][0].isValid());
        // Columns 1 to 3 are Ledger, CashToFrom and Narration; toString makes null and empty text
        // count alike. Column 4 is the date, which is stored even when nobody touches it.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(row[0][i].toString().isEmpty());
        QCOMPARE(data::to_date(row[0][4]), QDate::currentDate());
    }

    // A double ends near 1.8e308, so 1e400 and a 1 followed by 400 zeros are both out of range.
    // "2e400 cash" shows that the limit also applies to a leading number followed by words,
    // instead of the text falling back to 0.
    void an_amount_too_large_is_refused_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::newRow("an exponent") << QStringLiteral("1e400");
        QTest::newRow("four hundred digits") << QStringLiteral("1") + QString(400, QLatin1Char('0'));
        QTest::newRow("an exponent and letters") << QStringLiteral("2e400 cash");
    }
    void an_amount_too_large_is_refused()
    {
        QFETCH(QString, amount);
        type_entry(kPayment, amount);
        test::messages().clear();
        click("cmdSave");
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("The Amount is too large to be stored")});
        QCOMPARE(count(), 0);
        // A refusal leaves the window in Adding mode with the text unchanged and the focus in the
        // box at fault, so the cashier can correct it on the spot.
        QCOMPARE(w->mode(), Mode::Adding);
        QCOMPARE(QApplication::focusWidget(), w->txtAmount);
        QCOMPARE(w->txtAmount->text(), amount);

        // An update of a stored entry is refused the same way, and the entry stays as stored.
        click("cmdCancel");
        // The second half needs a stored entry, put in directly with amount 100. Afterwards that
        // amount must still be 100, and a count of 1 shows that the refused update added no row
        // either.
        const qint64 k = store(kPayment, 5, 100.0);
        load(k);
        click("cmdEdit");
        test::retype(w->txtAmount, amount);
        test::messages().clear();
        click("cmdUpdate");
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("The Amount is too large to be stored")});
        QCOMPARE(w->mode(), Mode::Editing);
        QCOMPARE(w->txtAmount->text(), amount);
        QCOMPARE(column(k, "Amount").toDouble(), 100.0);
        QCOMPARE(count(), 1);
    }

    // 0 can stand for "refused" because 0 is itself not a valid Doc No. Unlike the amount, the
    // number does not accept a leading part: "12a" is refused, not read as 12. Blanks around it
    // and leading zeros are allowed, so " 0012 " is stored as 12. 2147483648 is one past the
    // limit, and the 24-digit row would not fit 64 bits either.
    void the_number_must_be_a_whole_number_in_range_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");  // 0: refused
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("fraction") << "1.5" << 0;
        QTest::newRow("number then letters") << "12a" << 0;
        QTest::newRow("past the column") << "2147483648" << 0;
        QTest::newRow("very long") << "123456789012345678901234" << 0;
        QTest::newRow("blanks and zeros") << " 0012 " << 12;
        QTest::newRow("the largest") << "2147483647" << 2147483647;
    }
    void the_number_must_be_a_whole_number_in_range()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        type_entry(kPayment, QStringLiteral("5"));
        // Replaces the number that picking the register has already proposed; without this the
        // save would succeed with 1.
        test::retype(w->txtDocNo, typed);
        test::messages().clear();
        click("cmdSave");
        // Accepted rows end here; the checks below the block are for refusals.
        if (stored) {
            QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Record Added")});
            QCOMPARE(test::scalar(QStringLiteral("select DocNo from PettyCashTbl")).toLongLong(), qint64(stored));
            return;
        }
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Doc No must be a whole number from 1 to 2147483647")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(count(), 0);
        QCOMPARE(w->mode(), Mode::Adding);
        QVERIFY(inputs_enabled());
        QCOMPARE(QApplication::focusWidget(), w->txtDocNo);
        QCOMPARE(w->txtDocNo->text(), typed);
        QCOMPARE(w->txtAmount->text(), QStringLiteral("5"));
    }

    // The database refuses the row (a rule of its own, a full disk, a lost server): the entry
    // stays on screen, ready to be saved again.
    void a_refused_save_keeps_the_entry_on_screen()
    {
        type_entry(kReceipt, QStringLiteral("75"), QStringLiteral("SHARMA"), QStringLiteral("SALES"), QStringLiteral("cash sale"));
        // Inserts into the table fail from here until allow_all. The entry is typed first, so the
        // failure is met by Save itself.
        test::refuse(QStringLiteral("PettyCashTbl"), QStringLiteral("insert"));
        test::messages().clear();
        click("cmdSave");
        QCOMPARE(test::messages().count(), 1);
        QVERIFY2(test::messages().last().startsWith(QStringLiteral("The entry was not saved; it is still on screen:")),
                 qPrintable(test::messages().last()));
        // The reason for the failure must follow the fixed opening of the message, so the cashier
        // sees more than the fact that the save failed.
        QVERIFY(test::messages().last().contains(QStringLiteral("in use")));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        QCOMPARE(count(), 0);
        QCOMPARE(w->mode(), Mode::Adding);
        QVERIFY(inputs_enabled());
        QCOMPARE(w->cmbRegister->currentText(), kReceipt);
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("1"));
        QCOMPARE(w->txtAmount->text(), QStringLiteral("75"));
        QCOMPARE(w->txtCashFromTo->text(), QStringLiteral("SHARMA"));
        QCOMPARE(w->txtNarration->toPlainText(), QStringLiteral("cash sale"));

        // Nothing is typed again before the second Save: what stayed on screen must be enough to
        // store the entry, and to store it once.
        test::allow_all();
        test::messages().clear();
        click("cmdSave");
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Record Added")});
        QCOMPARE(count(), 1);
    }

    // Another till holds the table (on PostgreSQL) or the database (SQLite) for longer than a
    // save waits, or the server ends the session: nothing is stored, the entry stays, and a
    // later Save stores it once.
    void an_outage_keeps_the_entry_on_screen_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::newRow("busy") << false;
        QTest::newRow("connection lost") << true;
    }
    void an_outage_keeps_the_entry_on_screen()
    {
        QFETCH(bool, lost);
        if (lost && !test::is_postgres())
            QSKIP("an embedded database has no server connection to lose");
        type_entry(kPayment, QStringLiteral("60"));
        test::messages().clear();
        if (lost) {
            // The backend's process id is asked for over db_connection, so that the session ended
            // in the next step is the one db_connection uses.
            const qint64 pid = db_connection->scalar(QStringLiteral("select pg_backend_pid()")).toLongLong();
            test::scalar(QStringLiteral("select pg_terminate_backend(?)"), {pid});
            // pg_terminate_backend only sends a signal. Waiting until the process has left
            // pg_stat_activity makes sure that Save meets a session that has really ended.
            QTRY_VERIFY(test::scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = ?"), {pid}).toInt() == 0);
            click("cmdSave");
        } else {
            // The transaction lives until the end of this block, so its lock is held during the
            // click and given up before the second Save. On PostgreSQL an exclusive table lock
            // stops writers but lets plain selects through. SQLite locks the whole database for a
            // write, so a row in an unrelated table is enough there.
            data::Transaction other(test::db());
            if (test::is_postgres())
                test::execute(QStringLiteral("lock table PettyCashTbl in exclusive mode"));
            else
                test::insert(QStringLiteral("CustomerTbl"), {QStringLiteral("CustName")}, {QStringLiteral("OTHER TILL")});
            click("cmdSave");
        }
        QCOMPARE(test::messages().count(), 1);
        QVERIFY2(test::messages().last().contains(lost ? QStringLiteral("connection to the database was lost")
                                                       : QStringLiteral("The database is busy")),
                 qPrintable(test::messages().last()));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        QCOMPARE(count(), 0);
        QCOMPARE(w->mode(), Mode::Adding);
        QCOMPARE(w->txtAmount->text(), QStringLiteral("60"));
        test::messages().clear();
        // In the lost case the old session is gone, so this Save can succeed only over a new one.
        // The count of 1 below also shows that the failed attempt left no row behind.
        click("cmdSave");
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Record Added")});
        QCOMPARE(count(), 1);
    }

    // With an invalid key the test names none and uses the one that store returns. 70000 is past
    // 65535, the largest unsigned 16-bit value, so a key cut to 16 bits would show as 4464.
    void load_shows_the_entry_data()
    {
        QTest::addColumn<QVariant>("key");
        QTest::newRow("a small key") << QVariant();
        QTest::newRow("past 16 bits") << QVariant(70000);
    }
    void load_shows_the_entry()
    {
        QFETCH(QVariant, key);
        Entry e;
        e.reg = kReceipt;
        e.doc_no = 17;
        e.amount = 250.75;
        e.cash_to_from = QStringLiteral("SHARMA");
        e.ledger = QStringLiteral("SALES");
        e.narration = QStringLiteral("two lines\nof narration");
        e.date = QDate(2026, 2, 28);
        // Another company's code on purpose: the entry is found by its key alone, whereas the
        // numbering looks at one company's rows.
        e.company = QStringLiteral("ZZZ");
        e.key = key;
        const qint64 k = store(e);
        load(k);
        QVERIFY(test::messages().seen.isEmpty());
        QCOMPARE(w->lblPCEnum->text(), QString::number(k));
        QCOMPARE(w->cmbRegister->currentText(), kReceipt);
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("17"));
        QCOMPARE(w->txtAmount->text(), QStringLiteral("250.75"));
        QCOMPARE(w->txtCashFromTo->text(), QStringLiteral("SHARMA"));
        QCOMPARE(w->txtLedger->text(), QStringLiteral("SALES"));
        QCOMPARE(w->txtNarration->toPlainText(), QStringLiteral("two lines\nof narration"));
        QCOMPARE(w->DtpPCDate->date(), QDate(2026, 2, 28));
        // Neither the mode nor the inputs change.
        QCOMPARE(w->mode(), Mode::Browse);
        QVERIFY(!inputs_enabled());
    }

    void load_of_a_missing_or_unusual_entry()
    {
        const qint64 k = store(kPayment, 3);
        load(k);
        test::messages().clear();
        // One row is stored, so k + 100 matches nothing. The entry shown before has to stay, key
        // included, so that the key on screen still belongs to the boxes around it.
        load(k + 100);
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("No Record Found")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(w->lblPCEnum->text(), QString::number(k));
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("3"));

        // Saved with no register chosen, and no amount: the register box shows none.
        const qint64 none = store(QString(""), 4, QVariant(QMetaType::fromType<double>()));
        // A null amount has to show as an empty box, not as 0, which matches how an empty box is
        // saved.
        load(none);
        QCOMPARE(w->cmbRegister->currentIndex(), -1);
        QCOMPARE(w->txtAmount->text(), QString());
        // A register written by another program shows as it is stored, once.
        const qint64 other = store(QStringLiteral("Bank Payment"), 5);
        load(other);
        // Loading it a second time must not add the name again: the two standard registers and
        // this one make 3.
        load(other);
        QCOMPARE(w->cmbRegister->currentText(), QStringLiteral("Bank Payment"));
        QCOMPARE(w->cmbRegister->count(), 3);
        // Loading an entry of a standard register takes the extra name out of the box, which
        // brings the count back to 2.
        load(k);
        QCOMPARE(w->cmbRegister->currentText(), kPayment);
        QCOMPARE(w->cmbRegister->count(), 2);
    }

    void update_rewrites_the_entry()
    {
        const qint64 k = store(kPayment, 5, 100.0);
        // A second entry in the same register. Its amount must still be 60 after the update, which
        // shows that only the row with the loaded key is rewritten.
        const qint64 other = store(kPayment, 6, 60.0);
        load(k);
        click("cmdEdit");
        // Editing hides Add, Save, Edit and Delete, and shows Update and Cancel in their place;
        // Close, Retrive and Print stay.
        QCOMPARE(shown_buttons(), (QStringList{"cmdUpdate", "cmdCancel", "cmdClose", "cmdRetrive", "cmdPrint"}));
        QVERIFY(inputs_enabled());
        test::retype(w->txtAmount, QStringLiteral("120"));
        test::retype(w->txtLedger, QStringLiteral("TRAVEL"));
        test::messages().clear();
        click("cmdUpdate");
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Record Updated")});
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
        QCOMPARE(column(k, "Amount").toDouble(), 120.0);
        QCOMPARE(column(k, "Ledger").toString(), QStringLiteral("TRAVEL"));
        QCOMPARE(column(k, "DocNo").toInt(), 5);
        QCOMPARE(column(other, "Amount").toDouble(), 60.0);
        QCOMPARE(w->mode(), Mode::Browse);
        QVERIFY(!inputs_enabled());

        // An emptied amount box is no amount.
        click("cmdEdit");
        // The entry is not loaded again before this second edit. Unlike Save and Cancel, Update
        // keeps the key on screen, so the same entry can be changed once more.
        test::retype(w->txtAmount, QString());
        click("cmdUpdate");
        QVERIFY(column(k, "Amount").isNull() || !column(k, "Amount").isValid());
    }

    void update_with_no_stored_entry_writes_nothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("none loaded") << "none";
        QTest::newRow("after cancel") << "cancel";
        QTest::newRow("after save") << "save";
        QTest::newRow("row gone") << "gone";
    }
    // In the first three cases the key on screen is empty: nothing was loaded, or Cancel or Save
    // cleared it. In the "gone" case the key is still there but its row is not, which is why that
    // case expects a different message.
    void update_with_no_stored_entry_writes_nothing()
    {
        QFETCH(QString, how);
        const qint64 k = store(kPayment, 5, 100.0);
        if (how == QLatin1String("cancel")) {
            load(k);
            click("cmdEdit");
            click("cmdCancel");
        } else if (how == QLatin1String("save")) {
            load(k);
            click("cmdAdd");
            load(k);  // loaded while adding, then saved as a new entry
            click("cmdSave");
        } else if (how == QLatin1String("gone")) {
            load(k);
            test::execute(QStringLiteral("delete from PettyCashTbl where PCEnum = ?"), {k});
        }
        // Counted after the setup because the cases start with different totals: "none" has 1 row,
        // "gone" has 0, and "save" has added one.
        const int before = count();
        click("cmdEdit");
        test::retype(w->txtDocNo, QStringLiteral("8"));
        test::retype(w->txtAmount, QStringLiteral("999"));
        test::messages().clear();
        click("cmdUpdate");
        QCOMPARE(test::messages().count(), 1);
        QVERIFY(!test::messages().texts().contains(QStringLiteral("Record Updated")));
        QCOMPARE(test::messages().last(),
                 how == QLatin1String("gone")
                     ? QStringLiteral("This entry is no longer stored (it may have been deleted at another workstation); "
                                      "nothing was changed.")
                     : QStringLiteral("There is no stored entry on screen to update; nothing was changed. "
                                      "Retrive the entry from the list first."));
        QCOMPARE(count(), before);
        // 999 is used for no stored entry, so finding it in the table would mean that some row was
        // rewritten, which an unchanged row count would not reveal.
        QVERIFY(!test::scalar(QStringLiteral("select count(*) from PettyCashTbl where Amount = 999")).toInt());
        QCOMPARE(w->mode(), Mode::Editing);
        QCOMPARE(w->txtAmount->text(), QStringLiteral("999"));
    }

    void a_refused_update_keeps_the_changes_on_screen()
    {
        const qint64 k = store(kPayment, 5, 100.0);
        load(k);
        click("cmdEdit");
        test::retype(w->txtAmount, QStringLiteral("140"));
        test::refuse(QStringLiteral("PettyCashTbl"), QStringLiteral("update"));
        test::messages().clear();
        click("cmdUpdate");
        QCOMPARE(test::messages().count(), 1);
        QVERIFY(test::messages().last().startsWith(QStringLiteral("The entry was not updated; the changes are still on screen:")));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Critical);
        // The stored amount must still be 100 while the box shows 140. The key and the Editing
        // mode are kept too, so the second Update below works without loading or typing anything.
        QCOMPARE(column(k, "Amount").toDouble(), 100.0);
        QCOMPARE(w->mode(), Mode::Editing);
        QCOMPARE(w->txtAmount->text(), QStringLiteral("140"));
        test::allow_all();
        click("cmdUpdate");
        QCOMPARE(test::messages().last(), QStringLiteral("Record Updated"));
        QCOMPARE(column(k, "Amount").toDouble(), 140.0);
    }

    // A plain edit keeps the entry's number; moved to the other register it takes the next
    // number there, and moved back its own again.
    void editing_renumbers_only_an_entry_moved_to_another_register()
    {
        // The highest payment is 9 and the highest receipt is 3, while the entry itself is payment
        // 5. Moving it to receipts therefore proposes 4, and moving it back must give 5 again, not
        // the next free payment number, 10.
        store(kPayment, 9);
        store(kReceipt, 3);
        const qint64 k = store(kPayment, 5);
        load(k);
        click("cmdEdit");
        // Enters and leaves the register box without changing it. If leaving the box were enough
        // to renumber, this would show 10.
        test::focus(w->cmbRegister);
        test::focus(w->txtAmount);
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("5"));
        pick_register(kReceipt);
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("4"));
        pick_register(kPayment);
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("5"));
        // After this move is saved, the receipts are the entry's own register and 4 its own
        // number, so the plain edit that follows compares with those and not with payment 5.
        pick_register(kReceipt);
        click("cmdUpdate");
        QCOMPARE(column(k, "Register").toString(), kReceipt);
        QCOMPARE(column(k, "DocNo").toInt(), 4);
        // Now stored in the receipts: a plain edit there keeps 4.
        click("cmdEdit");
        test::focus(w->cmbRegister);
        test::focus(w->txtAmount);
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("4"));
    }

    void delete_asks_and_removes_the_entry()
    {
        const qint64 k = store(kReceipt, 5);
        const qint64 other = store(kReceipt, 6);
        load(k);
        // The answer is set before the click because the question is asked and answered while the
        // click is being handled.
        test::messages().answer(false);
        click("cmdDelete");
        // Message texts are compared exactly, spacing included, so a change of wording in the
        // window has to be made here as well.
        QCOMPARE(test::messages().texts(), QStringList{QStringLiteral("Are you sure  you want to delete Recoed ")});
        QVERIFY(test::messages().seen.last().question);
        QCOMPARE(test::messages().last_icon(), ui::Icon::Question);
        QCOMPARE(count(), 2);
        QCOMPARE(w->txtDocNo->text(), QStringLiteral("5"));

        test::messages().clear();
        test::messages().answer(true);
        click("cmdDelete");
        QCOMPARE(test::messages().texts(),
                 (QStringList{QStringLiteral("Are you sure  you want to delete Recoed "), QStringLiteral(" Data deleted successfully")}));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        // column gives an invalid variant when no row has the key, so this checks that the entry
        // is gone and the next line that its neighbour is not.
        QVERIFY(!column(k, "PCEnum").isValid());
        QVERIFY(column(other, "PCEnum").isValid());
        // The boxes empty, the register keeps its choice, the mode stays.
        QVERIFY(w->lblPCEnum->text().isEmpty());
        QVERIFY(w->txtDocNo->text().isEmpty());
        QCOMPARE(w->cmbRegister->currentText(), kReceipt);
        QCOMPARE(w->mode(), Mode::Browse);

        // Nothing loaded: nothing happens.
        test::messages().clear();
        // The delete above emptied the key, so there is nothing to ask about: no question and no
        // message.
        click("cmdDelete");
        QVERIFY(test::messages().seen.isEmpty());
    }

    void delete_of_a_vanished_or_refused_entry()
    {
        const qint64 k = store(kReceipt, 5);
        load(k);
        // The question comes before the attempt, so a refused delete gives two messages. The row
        // and the key on screen both stay, and the entry can be tried again.
        test::refuse(QStringLiteral("PettyCashTbl"), QStringLiteral("delete"));
        test::messages().answer(true);
        click("cmdDelete");
        QCOMPARE(test::messages().texts(),
                 (QStringList{QStringLiteral("Are you sure  you want to delete Recoed "), QStringLiteral("Record Is  Not Delete")}));
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(count(), 1);
        QCOMPARE(w->lblPCEnum->text(), QString::number(k));

        test::allow_all();
        // Removes the row behind the window's back, after the refusal on the same table is lifted.
        // The window still shows the key, so it has to look for the row before it asks.
        test::execute(QStringLiteral("delete from PettyCashTbl"));
        test::messages().clear();
        click("cmdDelete");
        QVERIFY(test::messages().seen.isEmpty());  // its row is gone: no question
    }

    void cancel_empties_the_window_but_keeps_the_register()
    {
        const qint64 k = store(kReceipt, 5);
        load(k);
        click("cmdEdit");
        click("cmdCancel");
        QCOMPARE(w->mode(), Mode::Browse);
        QVERIFY(!inputs_enabled());
        for (QLineEdit* b : {w->txtDocNo, w->txtAmount, w->txtLedger, w->txtCashFromTo})
            QVERIFY(b->text().isEmpty());
        QVERIFY(w->txtNarration->toPlainText().isEmpty());
        // The cleared key is what makes an Update after Cancel report that there is no stored
        // entry, instead of rewriting the one shown before.
        QVERIFY(w->lblPCEnum->text().isEmpty());
        QCOMPARE(w->cmbRegister->currentText(), kReceipt);
        QCOMPARE(w->DtpPCDate->date(), QDate::currentDate());
    }

    // An entry loaded while adding is saved again as a new entry; the one loaded stays.
    void an_entry_loaded_while_adding_saves_as_a_new_one()
    {
        const qint64 k = store(kReceipt, 5, 40.0);
        click("cmdAdd");
        load(k);
        // Loading has put 5 in the box. Changing it to 6 tells the two rows apart, while the
        // amount of 40 is carried over from the loaded entry.
        test::retype(w->txtDocNo, QStringLiteral("6"));
        click("cmdSave");
        QCOMPARE(test::messages().last(), QStringLiteral("Record Added"));
        // Save goes by the mode, not by the key on screen: in Adding mode it inserts, so entry 5
        // stays as it was and 6 is added after it.
        QCOMPARE(test::rows(QStringLiteral("select DocNo, Amount from PettyCashTbl order by PCEnum")),
                 (QList<QVariantList>{{5, 40.0}, {6, 40.0}}));
        // Print, Update and Delete no longer reach the entry loaded before.
        QVERIFY(w->lblPCEnum->text().isEmpty());
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPettyCash)
#include "test_pettycash.moc"
