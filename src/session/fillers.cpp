#include "session/fillers.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/data/paged_model.h"
#include "platform/ui/list_box.h"

#include "platform/ui/messages.h"
#include "session/session.h"

using orbisk::data::CursorType;
using orbisk::data::LockType;
using orbisk::data::Recordset;

namespace {
// The fillers' one recordset: made anew by each filler and released when the list is full.
Recordset combo_recordset;

void fill(QComboBox* combo, const QString& sql, const QVariantList& params)
{
    // A box that showed a list read as it scrolls gets a list of its own again.
    if (qobject_cast<orbisk::data::PagedModel*>(combo->model()))
        orbisk::ui::show_list(combo, nullptr, 0, nullptr);
    combo->clear();
    combo->setEditText(QString());
    combo_recordset.open(sql, db_connection, params, CursorType::Dynamic, LockType::Optimistic);
    QStringList items;
    while (!combo_recordset.eof()) {
        items << combo_recordset.field(0).toString();
        combo_recordset.move_next();
    }
    combo_recordset.close();
    combo->addItems(items);
    // Filling does not pick an entry: the text stays empty.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}
// Rows read at a time as a list is scrolled, and read again when a box is filled again with
// the list it shows (more than an opened list shows).
constexpr int kPageRows = 100;
constexpr int kRefreshRows = 20;

void fill_paged(QComboBox* combo, const QString& sql, const QVariantList& params, const QString& key, bool hidden_key,
                const QString& complete_by, bool by_number)
{
    if (!combo->isEditable()) {
        // A box that is only picked from (the window adds a stored name that the list lacks
        // to it) holds its list itself.
        fill(combo, sql, params);
        return;
    }
    auto* list = qobject_cast<orbisk::data::PagedModel*>(combo->model());
    if (list && list->parent() == combo && list->sql() == sql && list->key() == key && list->hidden_key() == hidden_key &&
        list->rowCount() > 0) {
        // The same list again (its values may differ): its first rows are read again.
        list->refresh(db_connection, kRefreshRows, sql, params, key, hidden_key);
    } else {
        auto* fresh = new orbisk::data::PagedModel(combo, kPageRows);
        try {
            fresh->open(db_connection, sql, params, key, hidden_key);
        } catch (...) {
            delete fresh;
            throw;
        }
        // Typing completes as the box's own completer did (inline, unless the window chose
        // otherwise); a box without one gets none.
        QLineEdit* edit = combo->lineEdit();
        QCompleter* own = edit ? edit->completer() : nullptr;
        QCompleter* completer = nullptr;
        if (own)
            completer = orbisk::ui::list_completer(fresh, 0,
                                                   by_number ? orbisk::ui::number_begins_with(complete_by)
                                                             : orbisk::ui::begins_with(complete_by),
                                                   own->completionMode());
        orbisk::ui::show_list(combo, fresh, 0, completer);
    }
    // Filling does not pick an entry: the text is empty.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

}  // namespace

void fill_combo_paged(QComboBox* combo, const QString& query, const QVariantList& params, const QString& key,
                      bool hidden_key, const QString& complete_by, bool by_number)
{
    fill_paged(combo, query, params, key, hidden_key, complete_by, by_number);
}

void fill_customer_names(QComboBox* c)
{
    fill_paged(c, QStringLiteral("select CustName, CustENum from CustomerTbl order by CustName"), {}, QStringLiteral("CustENum"),
               true, QStringLiteral("CustName"), false);
}

void fill_supplier_names(QComboBox* c)
{
    fill_paged(c, QStringLiteral("select SuppName, SuppENum from SupplierTbl where CompanyCode = ? order by SuppName"), {company_code},
               QStringLiteral("SuppENum"), true, QStringLiteral("SuppName"), false);
}

void fill_combo_from_query(QComboBox* c, const QString& query, const QVariantList& params) { fill(c, query, params); }

void fill_item_codes(QComboBox* c)
{
    fill_paged(c, QStringLiteral("select ProdCode, ProdName, ProdENum from CustomerProductList order by ProdName"), {},
               QStringLiteral("ProdENum"), true, QStringLiteral("ProdCode"), false);
}
void fill_item_codes1(QComboBox* c, const QString&) { fill_item_codes(c); }

void fill_company_item_codes(QComboBox* c, const QString&)
{
    fill_paged(c, QStringLiteral("select ProdCode, ProdName, ProdENum from CustomerProductList where CompanyCode = ? order by ProdName"),
               {company_code}, QStringLiteral("ProdENum"), true, QStringLiteral("ProdCode"), false);
}

void fill_item_names(QComboBox* c)
{
    fill_paged(c, QStringLiteral("select ProdName, ProdENum from CustomerProductList order by ProdName"), {},
               QStringLiteral("ProdENum"), true, QStringLiteral("ProdName"), false);
}
void fill_item_names1(QComboBox* c, const QString&) { fill_item_names(c); }

void fill_company_item_names(QComboBox* c, const QString&)
{
    fill_paged(c, QStringLiteral("select ProdName, ProdENum from CustomerProductList where CompanyCode = ? order by ProdName"),
               {company_code}, QStringLiteral("ProdENum"), true, QStringLiteral("ProdName"), false);
}

void fill_job_codes(QComboBox* c) { fill(c, QStringLiteral("select JobCode from JobTbl order by JobDesc"), {}); }
void fill_job_descriptions(QComboBox* c) { fill(c, QStringLiteral("select JobDesc from JobTbl order by JobDesc"), {}); }
void fill_vehicle_models(QComboBox* c) { fill(c, QStringLiteral("select VehicalName from VehicalTypeTbl order by VehicalName"), {}); }
void fill_product_types(QComboBox* c) { fill(c, QStringLiteral("select ProdType from ProductTypeTbl order by ProdType"), {}); }

void decimal_key_filter(int& key)
{
    if ((key >= '0' && key <= '9') || key == 8 || key == '.')
        return;
    key = 0;
    orbisk::ui::msg_box(QStringLiteral("Enter number"));
}

void integer_key_filter(int& key)
{
    if ((key >= '0' && key <= '9') || key == 8)
        return;
    key = 0;
    orbisk::ui::msg_box(QStringLiteral("Enter number"));
}
