/*
 * Writes petty-cash rows straight into PettyCashTbl and reads them back, so a test can arrange and
 * check data without going through the window it is testing. A test changes what it needs in an
 * Entry and hands it to store(), whose short overload builds the Entry itself; the key returned is
 * what column() finds the row by. Functions and constants are inline so that more than one source
 * file may include the header.
 */
#pragma once
// Helpers shared by the petty-cash tests: entries stored as the window stores them, the
// window's controls by name, and a cashier's moves through an entry.
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "fixture.h"
#include "platform/ui/registry.h"
#include "rows.h"
#include "ui_driver.h"
#include "vouchers/frmPettyCash.h"

namespace pettycash {

using orbisk::test::child;

inline const QString kPayment = QStringLiteral("Cash Payment");
inline const QString kReceipt = QStringLiteral("Cash Receipt");

struct Entry {
    QString reg = QStringLiteral("Cash Payment");
    // A QVariant, so that a test can also store a null or a text here.
    QVariant doc_no = 1;
    QVariant amount = 100.0;
    QString cash_to_from = QStringLiteral("RAVI");
    QString ledger = QStringLiteral("OFFICE EXPENSES");
    QString narration = QStringLiteral("tea and milk");
    QDate date = QDate(2026, 3, 5);
    QString company = QStringLiteral("TOLO");
    QVariant key;  // a key of its own (else the database gives one)
};

inline qint64 store(const Entry& e)
{
    orbisk::test::Columns cols{{QStringLiteral("Register"), e.reg},
                               {QStringLiteral("DocNo"), e.doc_no},
                               {QStringLiteral("PCDate"), e.date},
                               {QStringLiteral("Narration"), e.narration},
                               {QStringLiteral("Ledger"), e.ledger},
                               {QStringLiteral("CashToFrom"), e.cash_to_from},
                               {QStringLiteral("Amount"), e.amount},
                               {QStringLiteral("CompanyCode"), e.company}};
    // Without a key the PCEnum column is left out and add_row() returns the number the database
    // gave. With one, the column is added and the same key is returned.
    if (e.key.isValid()) {
        cols.prepend({QStringLiteral("PCEnum"), e.key});
        orbisk::test::add_row(QStringLiteral("PettyCashTbl"), cols);
        return e.key.toLongLong();
    }
    return orbisk::test::add_row(QStringLiteral("PettyCashTbl"), cols);
}

inline qint64 store(const QString& reg, const QVariant& doc_no, const QVariant& amount = 100.0,
                    const QString& company = QStringLiteral("TOLO"))
{
    Entry e;
    e.reg = reg;
    e.doc_no = doc_no;
    e.amount = amount;
    e.company = company;
    return store(e);
}

inline int count() { return orbisk::test::scalar(QStringLiteral("select count(*) from PettyCashTbl")).toInt(); }

// One stored entry's columns by name.
inline QVariant column(qint64 key, const char* name)
{
    // A column name cannot be a bound parameter, so it is placed in the SQL text; the key is
    // bound.
    return orbisk::test::scalar(QStringLiteral("select %1 from PettyCashTbl where PCEnum = ?").arg(QLatin1String(name)),
                                {key});
}

// Null while the window is not loaded, which tests use to check that it is closed.
inline frmPettyCash* window() { return orbisk::ui::loaded_window_as<frmPettyCash>(QStringLiteral("frmPettyCash")); }

}  // namespace pettycash
