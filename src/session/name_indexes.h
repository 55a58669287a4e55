#pragma once
// The names that a master window refuses to store twice (a customer's, a supplier's, an
// item's code and name, ...) are kept once by the database itself, whatever two workstations
// save at the same moment: a unique index for each, letter case ignored as the columns
// compare. A database made before them gets them when the program connects, where its rows
// allow it; one that holds a name twice keeps working without that index (the README tells
// how to find and merge such rows).
#include "platform/data/data.h"

namespace name_indexes {

struct NameIndex {
    const char* name;
    const char* table;
    const char* columns;
};
// The indexes, as the schemas make them.
const std::vector<NameIndex>& all();

// Makes every index of all() that the database lacks and its rows allow; returns the names of
// those it could not make (a name held twice, or no right to make it), each logged once. A
// database that is busy or no longer reached ends the round: the rest wait for the next start.
QStringList make_missing(const orbisk::data::ConnectionPtr& db);

}  // namespace name_indexes
