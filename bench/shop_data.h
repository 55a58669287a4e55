#pragma once
// A shop after some years, made up the same way on every run: items, customers, suppliers
// and counter bills over a span of days, written through an open connection with bulk
// inserts in transactions. Everything follows from the size and a fixed seed, so two runs
// (and the two engines) hold the same rows.
#include <QDate>
#include <QString>

#include "platform/data/data.h"

namespace shop {

// Bump when the rows made change: cached databases of another version are made again.
constexpr int kGeneratorVersion = 5;

struct Size {
    int items = 100000;
    int customers = 5000;
    int suppliers = 200;
    int bills = 100000;
    int lines = 1000000;
    int days = 50;
    // The full shop times scale (at least a handful of each, at most the full shop's items; the long
    // bill always has 90 lines).
    static Size at(double scale);
    QString describe() const;
};

// The last day of the span; every day holds bills / days counter bills.
QDate last_day();
// Item i's barcode and name (0 <= i < items).
QString item_code(int i);
QString item_name(int i);
// The bill numbers of the bill of 90 lines and of the bill of 10 lines.
int long_bill_no(const Size& s);
int short_bill_no(const Size& s);
// The company every row belongs to.
QString company();

// The supplier (of the first company) whose name the supplier products carry.
QString product_supplier();

// Fills the tables of an empty database (its schema loaded). Prints its progress.
void generate(const orbisk::data::ConnectionPtr& conn, const Size& s);

}  // namespace shop
