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
};

// "The item's name or code holds the typed text" over CustomerProductList, as a condition
// its search index serves (texts of three characters or more; shorter ones are a plain
// LIKE, as is a text so common that reading in name order finds a page sooner; on SQLite
// this asks the index how many items hold the text). The text matches itself: LIKE's
// wildcards and the search syntax mean nothing in it. Raises DbError.
Condition item_name_or_code_contains(Connection& connection, const QString& typed);

// A date column's day of the year as month * 100 + day (5 May: 505), for ordering by day.
QString month_and_day(const Connection& connection, const QString& column);

}  // namespace orbisk::data
