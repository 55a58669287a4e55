#include "workshop/FrmSupplierProduct.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/ui/messages.h"
#include "session/session.h"

using namespace orbisk;

namespace {
MasterForm::Setup supplier_product_setup()
{
    MasterForm::Setup s;
    s.name = QStringLiteral("FrmSupplierProduct");
    s.caption = QStringLiteral("Product Details");
    s.title = QStringLiteral("Supplier Product Details");
    s.table = QStringLiteral("ProductTbl");
    ProductMaster::set_texts(s);
    s.list_columns = QStringList{QStringLiteral("ProdCode"), QStringLiteral("ProdName")};
    s.list_headers = QStringList{QStringLiteral("Prod Code"), QStringLiteral("Prod. Name")};
    return s;
}

ProductMaster::Words supplier_product_words()
{
    // The item types replace the designed type entry when the window loads; the code is
    // unique within the company.
    return {.code_caption = QStringLiteral("Prod. Code"),
            .code_box = {.upper = MasterForm::Upper::Always},
            .name_caption = QStringLiteral("Prod. Name"),
            .type_caption = QStringLiteral("Prod. Type"),
            .type_items = {QStringLiteral("Mechanical")},
            .cost_caption = QStringLiteral("Coast"),
            .code_whole_table = false};
}
}  // namespace

FrmSupplierProduct::FrmSupplierProduct(QWidget* parent)
    : ProductMaster(supplier_product_setup(), supplier_product_words(), parent)
{
    // The search box shows with its caption, above the list, and finds products by name.
    lblSearch = search_caption(QStringLiteral("lblSearch"), QStringLiteral("Prod. Name"));
    load();
}

void FrmSupplierProduct::before_add()
{
    // Then the list and the company's newest product (whose type stays chosen for the new one).
    ProductMaster::before_add();
    fill_list();
    show_newest();
}

bool FrmSupplierProduct::may_delete()
{
    // The administrator's type exactly, letter case included.
    if (user_type == QLatin1String("Admin"))
        return true;
    ui::msg_box(QStringLiteral("Logged in user dont have delete rights. Kindly contact to admnistrator"), ui::Icon::None);
    return false;
}
