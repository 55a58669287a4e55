/*
 * Builds the supplier window on PartyMaster. supplier_setup describes the window and its table for
 * the base constructor; the constructor then adds the supplier's own boxes around the inherited
 * contact boxes and calls load.
 */
#include "masters/frmSupplier.h"

namespace {
MasterForm::Setup supplier_setup()
{
    MasterForm::Setup s;
    s.name = QStringLiteral("frmSupplier");
    s.caption = QStringLiteral("Supplier Details");
    // Needs the caption set first.
    s.title = s.caption;
    s.table = QStringLiteral("SupplierTbl");
    s.texts = MasterForm::texts_for(QStringLiteral("Supplier"));
    s.width_twips = 13590;
    s.height_twips = 9345;
    s.list_headers = QStringList{QStringLiteral("Supplier Name")};
    return s;
}
}  // namespace

frmSupplier::frmSupplier(QWidget* parent) : PartyMaster(supplier_setup(), parent)
{
    txtSuppENum = entry_box(QStringLiteral("txtSuppENum"), QStringLiteral("SuppENum"));
    txtSuppName = name_box(QStringLiteral("txtSuppName"), QStringLiteral("Supp. Name"), QStringLiteral("SuppName"));
    contact_boxes();
    txtSTNo = text_box(QStringLiteral("txtSTNo"), QStringLiteral("S.T.No."), QStringLiteral("STNo"));
    TxtVATNo = text_box(QStringLiteral("TxtVATNo"), QStringLiteral("VAT No."), QStringLiteral("VATNo"));
    txtBankNo = text_box(QStringLiteral("txtBankNo"), QStringLiteral("Bank No."), QStringLiteral("BankACNO"));
    // Takes any text; the leading number is stored.
    txtOpBal = text_box(QStringLiteral("txtOpBal"), QStringLiteral("Op. Bal."), QStringLiteral("OpBal"), {.kind = Kind::Number});
    // Comes after the last box is made, so that load finds them all. Unlike frmEmployee, this
    // constructor sets no save or update checks itself.
    load();
}
