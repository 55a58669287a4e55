#pragma once
// The few SQL forms of the lists that differ between the engines, rendered for the engine of
// a connection. Every value stays a bound parameter.
#include <QString>
#include <QVariantList>

#include "platform/data/data.h"

namespace orbisk::data {

struct Condition {
    QString text;  // a condition to join with "and"
    QVariantList params;
    QString order = QStringLiteral("ProdName");  // the list's order by, where a condition has one
    bool few = false;                             // the search index reads it: few items hold the text
};

// "The item is the company's and its name or code holds the typed text" over
// CustomerProductList, as a condition (with its company test) for a list in name order. The
// text matches itself: LIKE's wildcards and the search syntax mean nothing in it. Each text
// gets the form its indexes serve best, with the same items: one that few items hold, the
// items the search index finds (three characters or more); one that many hold, or a
// shorter one, a walk in name order that stops when the page is full. Its order gives the
// items in name order (equal names by entry). held_by_few: a text an earlier search found
// held by few items (its condition's few); a typed text that holds it is not counted
// again. Raises DbError.
Condition item_name_or_code_contains(Connection& connection, const QString& company, const QString& typed,
                                     const QString& held_by_few = {});

// "column begins with typed", letter case ignored as the names compare: a range of the
// column's index, in which LIKE keeps exactly the rows that begin so. Never holds an empty
// column. An empty text: every row with the column filled.
Condition starts_with(const QString& column, const QString& typed);
// "the whole number in column is written beginning with typed" (typed all digits): the
// ranges of the column's index that hold such numbers (12: 12, 120-129, 1200-1299, ...).
// A text that is not digits matches nothing.
Condition number_starts_with(const QString& column, const QString& typed);

// A date column's day of the year as month * 100 + day (5 May: 505), for ordering by day.
QString month_and_day(const Connection& connection, const QString& column);

}  // namespace orbisk::data
