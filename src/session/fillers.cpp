#include "session/fillers.h"

#include <QComboBox>
#include <QSignalBlocker>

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
}  // namespace

void fill_customer_names(QComboBox* c) { fill(c, QStringLiteral("select CustName from CustomerTbl order by CustName"), {}); }

void fill_supplier_names(QComboBox* c)
{
    fill(c, QStringLiteral("select SuppName from SupplierTbl where CompanyCode = ? order by SuppName"), {company_code});
}

void fill_combo_from_query(QComboBox* c, const QString& query, const QVariantList& params) { fill(c, query, params); }

void fill_item_codes(QComboBox* c) { fill(c, QStringLiteral("select ProdCode from CustomerProductList order by ProdName"), {}); }
void fill_item_codes1(QComboBox* c, const QString&) { fill_item_codes(c); }

void fill_company_item_codes(QComboBox* c, const QString&)
{
    fill(c, QStringLiteral("select ProdCode from CustomerProductList where CompanyCode = ? order by ProdName"),
         {company_code});
}

void fill_item_names(QComboBox* c) { fill(c, QStringLiteral("select ProdName from CustomerProductList order by ProdName"), {}); }
void fill_item_names1(QComboBox* c, const QString&) { fill_item_names(c); }

void fill_company_item_names(QComboBox* c, const QString&)
{
    fill(c, QStringLiteral("select ProdName from CustomerProductList where CompanyCode = ? order by ProdName"),
         {company_code});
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
