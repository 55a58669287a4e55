#include "workshop/FrmSupplierProduct.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"
#include "session/session.h"

using namespace orbisk;

namespace {
MasterForm::Settings supplier_product_settings()
{
    MasterForm::Settings s;
    s.name = QStringLiteral("FrmSupplierProduct");
    s.caption = QStringLiteral("Product Details");
    s.title = QStringLiteral("Supplier Product Details");
    s.table = QStringLiteral("ProductTbl");
    s.texts.not_found = QStringLiteral("Product Not Found");
    s.texts.name_blank = QStringLiteral("Product Name Can't Be Blank");
    s.texts.name_exists = QStringLiteral("Product Name already exist");
    s.texts.added = QStringLiteral("Product added succussfully");
    s.texts.updated = QStringLiteral("Product updated succussfully");
    s.texts.ask_delete = QStringLiteral("Are you sure  you want to delete Product");
    s.texts.delete_refused = QStringLiteral("Transaction Alerdy Exist");
    s.texts.delete_refused_icon = ui::Icon::None;
    s.width_twips = 14800;
    s.height_twips = 9345;
    s.list_columns = QStringList{QStringLiteral("ProdCode"), QStringLiteral("ProdName")};
    s.list_headers = QStringList{QStringLiteral("Prod Code"), QStringLiteral("Prod. Name")};
    // Update is reached only through Edit, which needs a product on show; a product gone
    // meanwhile is told by the not-found message.
    s.update_checks_entry_no = false;
    return s;
}
}  // namespace

FrmSupplierProduct::FrmSupplierProduct(QWidget* parent) : MasterForm(supplier_product_settings(), parent)
{
    txtProdENum = entry_box(QStringLiteral("txtProdENum"), QStringLiteral("ProdENum"));
    txtProdCode = text_box(QStringLiteral("txtProdCode"), QStringLiteral("Prod. Code"), QStringLiteral("ProdCode"),
                           {.upper = Upper::Always});
    txtProdName = name_box(QStringLiteral("txtProdName"), QStringLiteral("Prod. Name"), QStringLiteral("ProdName"));
    // The item types replace the designed entry when the window loads; the choice stays
    // when the boxes are emptied.
    cmbProdType = choice_box(QStringLiteral("cmbProdType"), QStringLiteral("Prod. Type"), QStringLiteral("ProdType"),
                             {QStringLiteral("Mechanical")}, {.clear = Clear::Keep});
    txtLocation = text_box(QStringLiteral("txtLocation"), QStringLiteral("Unit"), QStringLiteral("Location"));
    txtNDP = text_box(QStringLiteral("txtNDP"), QStringLiteral("NDP"), QStringLiteral("NDP"), {.kind = Kind::Number, .filter = Filter::Decimal});
    txtMRP = text_box(QStringLiteral("txtMRP"), QStringLiteral("MRP"), QStringLiteral("MRP"), {.kind = Kind::Number, .filter = Filter::Decimal});
    txtCoast = text_box(QStringLiteral("txtCoast"), QStringLiteral("Coast"), QStringLiteral("Coast"),
                        {.kind = Kind::Number, .filter = Filter::Decimal});
    txtOpStock = text_box(QStringLiteral("txtOpStock"), QStringLiteral("Op. Stock"), QStringLiteral("OpStock"),
                          {.kind = Kind::Number, .filter = Filter::Integer});
    txtReOrder = text_box(QStringLiteral("txtReOrder"), QStringLiteral("Re-order"), QStringLiteral("ReOrder"),
                          {.kind = Kind::Number, .filter = Filter::Integer});

    // The search box shows with its caption, above the list, and finds products by name.
    lblSearch = new QLabel(QStringLiteral("Prod. Name"), this);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    lblSearch->setGeometry(ui::rect_twips(9480, 150, 2400, 405));
    lblSearch->setBuddy(txtSearch);

    const std::vector<Check> checks = {{txtProdCode, QStringLiteral("Product Code Can't Be Blank")},
                                       {txtProdName, settings_.texts.name_blank},
                                       {cmbProdType, QStringLiteral("Product Type Can't Be Blank")}};
    save_checks = checks;
    update_checks = checks;
    // The name first, then the code, each within the company.
    settings_.duplicates = {{QStringLiteral("ProdName"), txtProdName, settings_.texts.name_exists},
                            {QStringLiteral("ProdCode"), txtProdCode, QStringLiteral("Product Code already exist")}};

    // Entering the type box refills it from the item types, which drops the choice.
    ui::on_got_focus(cmbProdType, [this] { guarded([this] { fill_product_types(cmbProdType); }); });
    load();
}

void FrmSupplierProduct::load()
{
    guarded([this] { fill_product_types(cmbProdType); });
    MasterForm::load();
}

void FrmSupplierProduct::before_add()
{
    // Add runs the load steps first: the type list, size and place, the list and the
    // company's newest product (whose type stays chosen for the new one).
    fill_product_types(cmbProdType);
    size_master_form();
    disable_ctrl();
    cus_hide();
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
