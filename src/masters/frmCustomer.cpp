#include "masters/frmCustomer.h"

#include <QLineEdit>

#include "platform/ui/events.h"

namespace {
MasterForm::Setup customer_setup()
{
    MasterForm::Setup s;
    s.name = QStringLiteral("frmCustomer");
    s.caption = QStringLiteral("Customer Details");
    s.table = QStringLiteral("CustomerTbl");
    s.texts = MasterForm::texts_for(QStringLiteral("Customer"));
    s.width_twips = 13590;
    s.height_twips = 9345;
    s.placement = MasterForm::Placement::TopLeft;
    s.list_headers = QStringList{QStringLiteral("Customer Name")};
    s.list_in_name_order = true;
    return s;
}
}  // namespace

frmCustomer::frmCustomer(QWidget* parent) : PartyMaster(customer_setup(), parent)
{
    txtCustENum = entry_box(QStringLiteral("txtCustENum"), QStringLiteral("CustENum"));
    txtCustName = name_box(QStringLiteral("txtCustName"), QStringLiteral("Cust. Name"), QStringLiteral("CustName"));
    // Upper-cased when the customer is added, written as it stands on update.
    txtBillTo = text_box(QStringLiteral("txtBillTo"), QStringLiteral("Bill To"), QStringLiteral("BillTo"), {.upper = Upper::OnInsert});
    contact_boxes();
    txtOpBal = text_box(QStringLiteral("txtOpBal"), QStringLiteral("Op. Bal"), QStringLiteral("OpBal"), {.kind = Kind::Number});
    // Add leaves the birth date as it was.
    dtBirthDate = date_box(QStringLiteral("dtBirthDate"), QStringLiteral("Birth Date"), QStringLiteral("BirthDate"),
                           {.clear = Clear::Keep});
    // Two percentages kept hidden beside "City" and "Phone No.".
    txtServiceTax = text_box(QStringLiteral("txtServiceTax"), QStringLiteral("D.S.T."), QStringLiteral("ServiceTax"),
                             {.kind = Kind::Number, .filter = Filter::Decimal, .hidden = true, .suffix = QStringLiteral("%"),
                              .beside = txtCity});
    txtdiscount = text_box(QStringLiteral("txtdiscount"), QStringLiteral("Discount"), QStringLiteral("Discount"),
                           {.kind = Kind::Number, .filter = Filter::Decimal, .hidden = true, .suffix = QStringLiteral("%"),
                            .beside = txtPhoneNo});

    // "Bill To" follows the name each time the name box is left while adding or editing.
    orbisk::ui::on_lost_focus(txtCustName, [this] {
        if (mode() != Mode::Browse)
            txtBillTo->setText(txtCustName->text());
    });
    load();
}
