/*
 * Maintains the items in CustomerProductList with the shared product boxes, a label quantity, a
 * button that opens the DialogViewProducts window and one that prints labels. item_setup() and
 * item_words() supply what the ProductMaster constructor needs; the constructor here then places
 * its own controls and runs load() last.
 */
#include "masters/frmCustomerProductList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "masters/label_print.h"
#include "platform/ui/events.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"

using namespace orbisk;

namespace {
MasterForm::Setup item_setup()
{
    MasterForm::Setup s;
    s.name = QStringLiteral("frmCustomerProductList");
    s.caption = QStringLiteral("Customer Product List");
    s.title = QStringLiteral("Product Master");
    s.table = QStringLiteral("CustomerProductList");
    // Also sets the window size and Update's entry number option, so a different value for those
    // must be set after this call.
    ProductMaster::set_texts(s);
    s.has_list = false;
    s.show_newest_on_load = false;
    return s;
}

// type_items stays empty because load() fills the categories from the item types.
ProductMaster::Words item_words()
{
    // The barcode is stored without outer blanks, as a scanner sends it and as the bill
    // window looks it up; the code is unique over every company's items.
    return {.code_caption = QStringLiteral("Bar CODE"),
            .code_box = {.upper = MasterForm::Upper::Always, .trim = true},
            .name_caption = QStringLiteral("Prod Name"),
            .type_caption = QStringLiteral("Category"),
            .type_items = {},
            .cost_caption = QStringLiteral("Sale Rate"),
            .code_whole_table = true};
}
}  // namespace

frmCustomerProductList::frmCustomerProductList(QWidget* parent) : ProductMaster(item_setup(), item_words(), parent)
{
    // The number of labels to print: enabled in every mode, never emptied.
    txtLblQty = new QLineEdit;
    txtLblQty->setObjectName(QStringLiteral("txtLblQty"));
    place(txtLblQty, QStringLiteral("Barcode Lable Qty"));

    cmdList = new QPushButton(QStringLiteral("&View List"), this);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdList->setGeometry(ui::rect_twips(9480, 600, 2175, 495));
    cmdPrintLable = new QPushButton(QStringLiteral("Print Label"), this);
    cmdPrintLable->setObjectName(QStringLiteral("cmdPrintLable"));
    // The box's geometry is relative to frame_main while the button's parent is the window, so the
    // frame's position is added: a box at left 140 in a frame at 10 gives 150. This must follow
    // place(), which positions the box.
    const QRect qty = txtLblQty->geometry().translated(frame_main->pos());
    cmdPrintLable->setGeometry(qty.right() + ui::px(240), qty.top(), ui::px(1695), qty.height() + ui::px(60));

    ui::on_click(cmdList, [this] { guarded([] { ui::show_window(QStringLiteral("DialogViewProducts")); }); });
    ui::on_click(cmdPrintLable, [this] { cmdPrintLable_Click(); });
    load();
}

void frmCustomerProductList::cmdPrintLable_Click()
{
    // The texts go as they stand in the boxes, stored or not.
    print_item_labels(this, txtProdCode->text(), txtProdName->text(), txtMRP->text(), txtLblQty->text());
}
