/*
 * Builds the boxes, checks and duplicate tests of a product window on top of MasterForm's modes
 * and row handling. A member prepares a Setup with set_texts(), passes it with its Words to the
 * constructor, adds its own controls and then calls load(), which the constructor here leaves to
 * it. The type list comes from the item types and is refilled at load, before each Add and
 * whenever its box gets the focus.
 */
#include "masters/ProductMaster.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/events.h"
#include "session/fillers.h"

using namespace orbisk;

void ProductMaster::set_texts(Setup& s)
{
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
    // Update is reached only through Edit, which needs a product on show; a product gone
    // meanwhile is told by the not-found message.
    s.update_checks_entry_no = false;
}

ProductMaster::ProductMaster(Setup setup, const Words& words, QWidget* parent) : MasterForm(std::move(setup), parent)
{
    txtProdENum = entry_box(QStringLiteral("txtProdENum"), QStringLiteral("ProdENum"));
    txtProdCode = text_box(QStringLiteral("txtProdCode"), words.code_caption, QStringLiteral("ProdCode"), words.code_box);
    txtProdName = name_box(QStringLiteral("txtProdName"), words.name_caption, QStringLiteral("ProdName"));
    // The type keeps its choice when the boxes are emptied.
    cmbProdType = choice_box(QStringLiteral("cmbProdType"), words.type_caption, QStringLiteral("ProdType"), words.type_items,
                             {.clear = Clear::Keep});
    txtLocation = text_box(QStringLiteral("txtLocation"), QStringLiteral("Unit"), QStringLiteral("Location"));
    txtNDP = text_box(QStringLiteral("txtNDP"), QStringLiteral("NDP"), QStringLiteral("NDP"), {.kind = Kind::Number, .filter = Filter::Decimal});
    txtMRP = text_box(QStringLiteral("txtMRP"), QStringLiteral("MRP"), QStringLiteral("MRP"), {.kind = Kind::Number, .filter = Filter::Decimal});
    txtCoast = text_box(QStringLiteral("txtCoast"), words.cost_caption, QStringLiteral("Coast"),
                        {.kind = Kind::Number, .filter = Filter::Decimal});
    txtOpStock = text_box(QStringLiteral("txtOpStock"), QStringLiteral("Op. Stock"), QStringLiteral("OpStock"),
                          {.kind = Kind::Number, .filter = Filter::Integer});
    txtReOrder = text_box(QStringLiteral("txtReOrder"), QStringLiteral("Re-order"), QStringLiteral("ReOrder"),
                          {.kind = Kind::Number, .filter = Filter::Integer});

    // The blank-name text is read from setup_ because the setup argument has been moved from by
    // now. It is copied, so changing setup_.texts later does not reach these checks.
    const std::vector<Check> checks = {{txtProdCode, QStringLiteral("Product Code Can't Be Blank")},
                                       {txtProdName, setup_.texts.name_blank},
                                       {cmbProdType, QStringLiteral("Product Type Can't Be Blank")}};
    // Replaces the default checks from name_box(), which test the name alone, so this has to come
    // after that call.
    save_checks = checks;
    update_checks = checks;
    // The name within the company first, then the code.
    setup_.duplicates = {{QStringLiteral("ProdName"), txtProdName, setup_.texts.name_exists, false},
                         {QStringLiteral("ProdCode"), txtProdCode, QStringLiteral("Product Code already exist"),
                          words.code_whole_table}};

    // Entering the type box refills it from the item types, which drops the choice.
    ui::on_got_focus(cmbProdType, [this] { guarded([this] { fill_product_types(cmbProdType); }); });
}

// The types are filled before the base load, which may show the newest row: a Choice box can only
// pick an entry it already holds. A failed fill is reported and the base load still runs.
void ProductMaster::load()
{
    guarded([this] { fill_product_types(cmbProdType); });
    MasterForm::load();
}

void ProductMaster::before_add()
{
    // The clear_data that follows in Add keeps this box as it is, so the dropped choice stays
    // empty until the user picks a type.
    fill_product_types(cmbProdType);
    size_master_form();
    disable_ctrl();
    cus_hide();
}
