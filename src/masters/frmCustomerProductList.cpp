#include "masters/frmCustomerProductList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "masters/label_print.h"
#include "platform/ui/events.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"

using namespace orbisk;

namespace {
MasterForm::Setup item_setup()
{
    MasterForm::Setup s;
    s.name = QStringLiteral("frmCustomerProductList");
    s.caption = QStringLiteral("Customer Product List");
    s.title = QStringLiteral("Product Master");
    s.table = QStringLiteral("CustomerProductList");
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
    s.has_list = false;
    s.show_newest_on_load = false;
    // Update is reached only through Edit, which needs an item on show.
    s.update_checks_entry_no = false;
    return s;
}
}  // namespace

frmCustomerProductList::frmCustomerProductList(QWidget* parent) : MasterForm(item_setup(), parent)
{
    txtProdENum = entry_box(QStringLiteral("txtProdENum"), QStringLiteral("ProdENum"));
    // The barcode is stored without outer blanks, as a scanner sends it and as the bill
    // window looks it up.
    txtProdCode = text_box(QStringLiteral("txtProdCode"), QStringLiteral("Bar CODE"), QStringLiteral("ProdCode"),
                           {.upper = Upper::Always, .trim = true});
    txtProdName = name_box(QStringLiteral("txtProdName"), QStringLiteral("Prod Name"), QStringLiteral("ProdName"));
    // The category keeps its choice when the boxes are emptied.
    cmbProdType = choice_box(QStringLiteral("cmbProdType"), QStringLiteral("Category"), QStringLiteral("ProdType"), {},
                             {.clear = Clear::Keep});
    txtLocation = text_box(QStringLiteral("txtLocation"), QStringLiteral("Unit"), QStringLiteral("Location"));
    txtNDP = text_box(QStringLiteral("txtNDP"), QStringLiteral("NDP"), QStringLiteral("NDP"), {.kind = Kind::Number, .filter = Filter::Decimal});
    txtMRP = text_box(QStringLiteral("txtMRP"), QStringLiteral("MRP"), QStringLiteral("MRP"), {.kind = Kind::Number, .filter = Filter::Decimal});
    txtCoast = text_box(QStringLiteral("txtCoast"), QStringLiteral("Sale Rate"), QStringLiteral("Coast"),
                        {.kind = Kind::Number, .filter = Filter::Decimal});
    txtOpStock = text_box(QStringLiteral("txtOpStock"), QStringLiteral("Op. Stock"), QStringLiteral("OpStock"),
                          {.kind = Kind::Number, .filter = Filter::Integer});
    txtReOrder = text_box(QStringLiteral("txtReOrder"), QStringLiteral("Re-order"), QStringLiteral("ReOrder"),
                          {.kind = Kind::Number, .filter = Filter::Integer});
    // The number of labels to print: enabled in every mode, never emptied.
    txtLblQty = new QLineEdit;
    txtLblQty->setObjectName(QStringLiteral("txtLblQty"));
    place(txtLblQty, QStringLiteral("Barcode Lable Qty"));

    cmdList = new QPushButton(QStringLiteral("&View List"), this);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdList->setGeometry(ui::rect_twips(9480, 600, 2175, 495));
    cmdPrintLable = new QPushButton(QStringLiteral("Print Label"), this);
    cmdPrintLable->setObjectName(QStringLiteral("cmdPrintLable"));
    const QRect qty = txtLblQty->geometry().translated(frame_main->pos());
    cmdPrintLable->setGeometry(qty.right() + ui::px(240), qty.top(), ui::px(1695), qty.height() + ui::px(60));

    const std::vector<Check> checks = {{txtProdCode, QStringLiteral("Product Code Can't Be Blank")},
                                       {txtProdName, setup_.texts.name_blank},
                                       {cmbProdType, QStringLiteral("Product Type Can't Be Blank")}};
    save_checks = checks;
    update_checks = checks;
    // The name within the company first, then the code over every company's items.
    setup_.duplicates = {{QStringLiteral("ProdName"), txtProdName, setup_.texts.name_exists, false},
                            {QStringLiteral("ProdCode"), txtProdCode, QStringLiteral("Product Code already exist"), true}};

    // Entering the category box refills it from the item types, which drops the choice.
    ui::on_got_focus(cmbProdType, [this] { guarded([this] { fill_product_types(cmbProdType); }); });
    ui::on_click(cmdList, [this] { guarded([] { ui::show_window(QStringLiteral("DialogViewProducts")); }); });
    ui::on_click(cmdPrintLable, [this] { cmdPrintLable_Click(); });
    load();
}

void frmCustomerProductList::load()
{
    guarded([this] { fill_product_types(cmbProdType); });
    MasterForm::load();
}

void frmCustomerProductList::before_add()
{
    // Add runs the load steps again: the category list refilled without a choice, the
    // window back at its size and place, the boxes disabled.
    fill_product_types(cmbProdType);
    size_master_form();
    disable_ctrl();
    cus_hide();
}

void frmCustomerProductList::cmdPrintLable_Click()
{
    print_item_labels(this, txtProdCode->text(), txtProdName->text(), txtMRP->text(), txtLblQty->text());
}
