#pragma once
// List fillers: empty a combo box (list and text) and fill it with one column of a query.
#include <QString>
#include <QVariantList>

class QComboBox;

// The lists of names and items are read as the box's list is scrolled, a page at a time, and
// what is typed completes from the rows that begin with it (an index look-up for each key):
// a box costs the same to fill with five thousand names as with fifty. Filling a box that
// shows the same list already reads its first rows again only.
void fill_customer_names(QComboBox* combo);
void fill_supplier_names(QComboBox* combo);
void fill_combo_from_query(QComboBox* combo, const QString& query, const QVariantList& params = {});
// fill_combo_from_query for a list that can be long. The rows follow each other by key: the
// query's last column, a row's key that is not shown (hidden_key), or column 0 itself in a list
// of distinct values. Typing completes by the column complete_by (the shown one), compared as
// the digits of a whole number when by_number (a bill number).
void fill_combo_paged(QComboBox* combo, const QString& query, const QVariantList& params, const QString& key,
                      bool hidden_key, const QString& complete_by, bool by_number = false);
void fill_item_codes(QComboBox* combo);
void fill_item_codes1(QComboBox* combo, const QString& party_name);
void fill_company_item_codes(QComboBox* combo, const QString& party_name);
void fill_item_names(QComboBox* combo);
void fill_item_names1(QComboBox* combo, const QString& party_name);
void fill_company_item_names(QComboBox* combo, const QString& party_name);
void fill_job_codes(QComboBox* combo);
void fill_job_descriptions(QComboBox* combo);
void fill_vehicle_models(QComboBox* combo);
void fill_product_types(QComboBox* combo);

// Key filters for number boxes, called from a key-press handler with the key's code.
// decimal_key_filter lets digits, Backspace and "." through; integer_key_filter digits
// and Backspace. Any other key is dropped (set to 0) with the message "Enter number".
// A number box passes the same filter from its insert handler (ui::on_insert), so text
// pasted or dropped into it is refused the same way when one of its characters is.
void decimal_key_filter(int& key);
void integer_key_filter(int& key);
