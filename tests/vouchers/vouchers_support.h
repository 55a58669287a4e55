#pragma once
// What the receipt and payment tests share: the two kinds of voucher as data (window, list,
// tables, the party and bill a cashier picks), the parties and bills they draw on, and a
// cashier's moves through a voucher.
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "documents.h"
#include "fixture.h"
#include "rows.h"
#include "ui_driver.h"
#include "vouchers/VoucherForm.h"

namespace vouchers {

using orbisk::test::child;

struct Kind {
    QString window, list, header, bank, bill;
    QString party, other_party;  // two parties of the company
    QString bill_no;             // a bill of `party` (and of `other_party` too, for payments)
    double bill_amount;          // its amount for `party`
};

inline Kind kind(const QString& name)
{
    if (name == QLatin1String("receipt"))
        return {"frmReceipt", "DialogREList", "REHeaderTbl", "REBankDetailsTbl", "REDetailsTbl",
                "RAVI KUMAR", "ANITA", "101", 500};
    return {"frmPayment", "Dialoag_PYList", "PYHeaderTbl", "PYBankDetailsTbl", "PYDetailsTbl",
            "RAJ TRADERS", "MEHTA AGENCIES", "101", 800};
}

// The receipt and the payment window as the two rows of a test table.
inline void both_kinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("receipt") << "receipt";
    QTest::newRow("payment") << "payment";
}

// Customers, suppliers, sales and purchase bills: the session company's and another's.
inline void arrange_parties()
{
    using orbisk::test::add_row;
    for (const char* c : {"RAVI KUMAR", "ANITA"})
        add_row("CustomerTbl", {{"CustName", c}, {"CompanyCode", "TOLO"}});
    add_row("CustomerTbl", {{"CustName", "ELSEWHERE"}, {"CompanyCode", "XYZ"}});
    for (const char* s : {"RAJ TRADERS", "MEHTA AGENCIES"})
        add_row("SupplierTbl", {{"SuppName", s}, {"CompanyCode", "TOLO"}});
    add_row("SupplierTbl", {{"SuppName", "FAR AWAY"}, {"CompanyCode", "XYZ"}});
    auto sale = [](int doc, const char* cust, double amt, const char* company = "TOLO") {
        add_row("Sales_Header_Tbl", {{"CompanyCode", company}, {"RegisterName", "Sales Register"}, {"DocNo", doc},
                                     {"CustName", cust}, {"BillAmt", amt}, {"BillDate", QDateTime(QDate(2026, 3, 1), QTime(9, 0))}});
    };
    sale(102, "RAVI KUMAR", 250);
    sale(101, "RAVI KUMAR", 500);
    sale(103, "ANITA", 75);
    // Another company's bill 101 (in a register of its own, the bill numbers being unique per register).
    add_row("Sales_Header_Tbl", {{"CompanyCode", "XYZ"}, {"RegisterName", "Other Register"}, {"DocNo", 101},
                                 {"CustName", "RAVI KUMAR"}, {"BillAmt", 999.0}});
    auto purchase = [](int doc, const char* supp, const char* bill, double amt, const char* company = "TOLO") {
        add_row("Purchase_Header_Tbl", {{"CompanyCode", company}, {"RegisterName", "Purchase Register"}, {"DocNo", doc},
                                        {"SuppName", supp}, {"BillNo", bill}, {"BillAmt", amt}});
    };
    purchase(3, "RAJ TRADERS", "INV-7", 120);
    purchase(1, "RAJ TRADERS", "101", 800);
    purchase(0, "RAJ TRADERS", "Z-1", 60);
    purchase(2, "MEHTA AGENCIES", "101", 650);
    purchase(4, "FAR AWAY", "101", 999, "XYZ");
}

// A stored voucher as another workstation would have saved it; returns its key.
struct Stored {
    QString reg = QStringLiteral("Cash Register");
    int number = 1;
    QString party = {};
    double amount = 500;
    QString narration = QStringLiteral("stored");
    QString company = QStringLiteral("TOLO");
    bool bank = false;
    QString bill = {};  // empty: no bill row
    double payment = 0;
    qint64 key = 0;  // the entry key to give it; 0: the database gives one
};
inline qint64 store(const Kind& k, Stored s)
{
    using orbisk::test::add_row;
    if (s.party.isEmpty())
        s.party = k.party;
    orbisk::test::Columns header{{"RegisterName", s.reg}, {"VoucherNo", s.number}, {"VoucherDate", QDate(2026, 4, 2)},
                                 {"CustomerName", s.party}, {"ReceivedAmount", s.amount}, {"Narration", s.narration},
                                 {"CompanyCode", s.company}};
    if (s.key)
        header.prepend({"RETrackNo", s.key});
    const qint64 added = add_row(k.header, header);
    const qint64 key = s.key ? s.key : added;
    if (s.bank)
        add_row(k.bank, {{"RETrackNo", key}, {"BankName", "STATE BANK"}, {"BranchName", "MAIN ROAD"},
                         {"ChequeAmount", s.amount}, {"InstNo", "000111"}, {"InstDate", QDate(2026, 4, 1)},
                         {"CompanyCode", s.company}});
    if (!s.bill.isEmpty())
        add_row(k.bill, {{"RETrackNo", key}, {"BillNo", s.bill}, {"PaymentAmt", s.payment}, {"CompanyCode", s.company}});
    return key;
}

inline int count(const QString& table, qint64 key = 0)
{
    return key ? orbisk::test::scalar("select count(*) from " + table + " where RETrackNo = ?", {key}).toInt()
               : orbisk::test::scalar("select count(*) from " + table).toInt();
}

using orbisk::test::grid::button;
using orbisk::test::grid::combo;
using orbisk::test::grid::edit;

inline QStringList shown_buttons(QWidget* w)
{
    QStringList out;
    for (const char* n : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdSave", "cmdUpdate", "cmdCancel", "cmdClose", "cmdSearch",
                          "cmdRetrive"})
        if (button(w, n)->isVisibleTo(w))
            out << QString::fromLatin1(n);
    return out;
}

// What a cashier types into a voucher; a box left as null is not touched.
struct Entry {
    QString reg = {}, number = {}, party = {}, amount = {}, narration = {};
    QString bank_name = {}, branch = {}, cheque_no = {}, cheque_amt = {};
    QString bill = {}, payment = {};
};

// Retypes every box the entry names, moving through the window as a cashier does: the
// register box is left (it proposes the number) before the number is typed.
inline void fill(QWidget* w, const Entry& e)
{
    using namespace orbisk::test;
    auto put = [](QWidget* box, const QString& text) {
        if (!text.isNull())
            retype(box, text);
    };
    put(combo(w, "cmbRegisterName"), e.reg);
    focus(edit(w, "txtVoucherNo"));
    put(edit(w, "txtVoucherNo"), e.number);
    put(combo(w, "cmbCustomerName"), e.party);
    focus(edit(w, "txtNarration"));  // leaving the party box refills the bill list
    put(edit(w, "txtNarration"), e.narration);
    put(edit(w, "txtBankName"), e.bank_name);
    put(edit(w, "txtBranchName"), e.branch);
    put(edit(w, "txtChequeNo"), e.cheque_no);
    put(edit(w, "txtChequeAmt"), e.cheque_amt);
    put(combo(w, "cmbBillNo(0)"), e.bill);
    focus(edit(w, "txtNewPayment(0)"));  // leaving the bill box looks its amount up
    put(edit(w, "txtNewPayment(0)"), e.payment);
    // The amount last: the new payment sets it.
    put(edit(w, "txtReceivedAmt"), e.amount);
}

}  // namespace vouchers
