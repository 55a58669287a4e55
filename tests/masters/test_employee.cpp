// The employee window: the designation list, the two dates and the salary box.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "documents.h"
#include "fixture.h"
#include "masters_support.h"
#include "ui_driver.h"

using namespace orbisk;
using masters_test::mode_of;
using test::child;

// Drives the employee window and checks its designation list, its two date pickers and its salary
// box against the rows of EmployeeTbl. As the tests begin on a reset database, those that need an
// employee on show call add_employee() before open(), which sets the w used by the look-ups. The
// adding tests show what Add keeps and what it resets, and which entries a save refuses. The
// update test shows that an emptied name and salary are accepted.
class TestEmployee : public QObject, test::Controls<QWidget> {
    Q_OBJECT
    QComboBox* designation() { return child<QComboBox>(w, QStringLiteral("cmbDesignation")); }
    // Stores an employee without the window and returns the EmpEnum key. Both dates lie in the
    // past, so a picker that Add has set to today can be told from one still showing this row.
    qint64 add_employee(const QString& name, const QString& designation)
    {
        return test::add_row(QStringLiteral("EmployeeTbl"), {{"EmpName", name},
                                                             {"EmpDesignation", designation},
                                                             {"JoinDate", QDate(2020, 3, 1)},
                                                             {"LeavingDate", QDate(2024, 5, 31)},
                                                             {"Salary", 1200.5},
                                                             {"CompanyCode", QStringLiteral("TOLO")}});
    }
    void open() { w = test::open_at_rest(QStringLiteral("frmEmployee")); }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
    }
    void cleanup() { test::close_windows(); }

    void designation_list_holds_the_nine()
    {
        open();
        QStringList items;
        for (int i = 0; i < designation()->count(); ++i)
            items << designation()->itemText(i);
        // Order and spelling both count, and the blank at the end of "CLEANER " belongs to the
        // item.
        QCOMPARE(items, (QStringList{"COOK", "STAF", "HELPER", "CLEANER ", "MANAGER", "CASHER", "DIRECTOR", "PARTNER", "OWNER"}));
        QVERIFY(!designation()->isEditable());
        // With no employee stored there is nothing to show, so no item is picked.
        QCOMPARE(designation()->currentIndex(), -1);
        QCOMPARE(w->windowTitle(), QStringLiteral("Employee Details"));
        QCOMPARE(child<QTreeWidget>(w, QStringLiteral("ListView1"))->headerItem()->text(0), QStringLiteral("Employee Name"));
    }

    void first_save_needs_a_designation()
    {
        open();
        test::click(button("cmdAdd"));
        test::type(box("txtEmpName"), QStringLiteral("ravi"));
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{"Designation Can't Be Blank"});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QVERIFY(designation()->hasFocus());
        // The refusal leaves the window in adding mode with the name still typed, so choosing a
        // designation is enough to go on with the same entry.
        QCOMPARE(mode_of(w), QStringLiteral("adding"));
        test::choose(designation(), QStringLiteral("CLEANER "));
        // The box accepts a second point, but the number is read only up to it: 12.5.3 is stored
        // as 12.5.
        test::type(box("txtSalary"), QStringLiteral("12.5.3"));
        test::click(button("cmdSave"));
        // Only the last message is compared, because the refusal from the first attempt is still
        // in the log.
        QCOMPARE(test::messages().last(), QStringLiteral("Employee added succussfully"));
        const auto row = test::rows(QStringLiteral("select EmpName, EmpDesignation, Salary, JoinDate, LeavingDate, CompanyCode from EmployeeTbl"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0][0].toString(), QStringLiteral("RAVI"));
        QCOMPARE(row[0][1].toString(), QStringLiteral("CLEANER "));  // the trailing blank kept
        QCOMPARE(row[0][2].toDouble(), 12.5);
        // Add put today into both pickers.
        QCOMPARE(data::to_date(row[0][3]), QDate::currentDate());
        QCOMPARE(data::to_date(row[0][4]), QDate::currentDate());
        QCOMPARE(row[0][5].toString(), QStringLiteral("TOLO"));
        // Shown again, the same item is picked.
        QCOMPARE(designation()->currentText(), QStringLiteral("CLEANER "));
    }

    void add_keeps_the_designation_and_resets_the_dates()
    {
        // This row is what Add starts from: the designation MANAGER stays, while the salary is
        // emptied and the joining date turns to today.
        add_employee(QStringLiteral("SITA"), QStringLiteral("MANAGER"));
        open();
        QCOMPARE(designation()->currentText(), QStringLiteral("MANAGER"));
        QCOMPARE(child<QDateEdit>(w, QStringLiteral("DTPJoinDate"))->date(), QDate(2020, 3, 1));
        QCOMPARE(child<QDateEdit>(w, QStringLiteral("DTPLeavingDate"))->date(), QDate(2024, 5, 31));
        QCOMPARE(box("txtSalary")->text(), QStringLiteral("1200.5"));
        test::click(button("cmdAdd"));
        QCOMPARE(designation()->currentText(), QStringLiteral("MANAGER"));
        QVERIFY(box("txtSalary")->text().isEmpty());
        QCOMPARE(child<QDateEdit>(w, QStringLiteral("DTPJoinDate"))->date(), QDate::currentDate());
        test::type(box("txtEmpName"), QStringLiteral("GITA"));
        // Set after Add, since Add would overwrite an earlier choice with today.
        child<QDateEdit>(w, QStringLiteral("DTPJoinDate"))->setDate(QDate(2025, 1, 2));
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().last(), QStringLiteral("Employee added succussfully"));
        const auto row = test::rows(QStringLiteral("select EmpDesignation, JoinDate, Salary from EmployeeTbl where EmpName = 'GITA'"));
        QCOMPARE(row[0][0].toString(), QStringLiteral("MANAGER"));
        QCOMPARE(data::to_date(row[0][1]), QDate(2025, 1, 2));
        // The salary was left empty after Add, and that stores 0.
        QCOMPARE(row[0][2].toDouble(), 0.0);
    }

    void update_requires_the_designation_not_the_name()
    {
        const qint64 key = add_employee(QStringLiteral("SITA"), QStringLiteral("MANAGER"));
        open();
        test::click(button("cmdEdit"));
        // An update goes through with an empty name. MANAGER, loaded from the stored row, is still
        // picked, so the designation is not missing.
        test::retype(box("txtEmpName"), QString());
        test::retype(box("txtSalary"), QString());
        child<QDateEdit>(w, QStringLiteral("DTPLeavingDate"))->setDate(QDate(2026, 6, 30));
        test::click(button("cmdUpdate"));
        QCOMPARE(test::messages().texts(), QStringList{"Employee updated succussfully"});
        const auto row = test::rows(QStringLiteral("select EmpName, Salary, LeavingDate from EmployeeTbl where EmpEnum = ?"), {key});
        QCOMPARE(row[0][0].toString(), QString());
        QCOMPARE(row[0][1].toDouble(), 0.0);
        QCOMPARE(data::to_date(row[0][2]), QDate(2026, 6, 30));
        // The employee keeps a line in the list, with empty text. One empty string is not the same
        // as an empty list, which would mean the row had gone.
        QCOMPARE(test::list_texts(child<QTreeWidget>(w, QStringLiteral("ListView1"))), QStringList{QString()});
    }

    void salary_takes_digits_and_points_only()
    {
        open();
        test::click(button("cmdAdd"));
        // Keys are judged one at a time: the a is dropped with one message and the keys after it
        // still go in, which leaves 12.5.
        test::type(box("txtSalary"), QStringLiteral("1a2.5"));
        QCOMPARE(box("txtSalary")->text(), QStringLiteral("12.5"));
        QCOMPARE(test::messages().texts(), QStringList{"Enter number"});
        // This message carries no icon, unlike the one for a missing designation.
        QCOMPARE(test::messages().last_icon(), ui::Icon::None);
    }
};

QTEST_MAIN(TestEmployee)
#include "test_employee.moc"
