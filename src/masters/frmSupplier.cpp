#include "masters/frmSupplier.h"

namespace {
MasterForm::Setup supplier_setup()
{
    MasterForm::Setup s;
    s.name = QStringLiteral("frmSupplier");
    s.caption = QStringLiteral("Supplier Details");
    s.title = s.caption;
    s.table = QStringLiteral("SupplierTbl");
    s.texts = MasterForm::texts_for(QStringLiteral("Supplier"));
    s.width_twips = 13590;
    s.height_twips = 9345;
    s.list_headers = QStringList{QStringLiteral("Supplier Name")};
    return s;
}
}  // namespace

frmSupplier::frmSupplier(QWidget* parent) : MasterForm(supplier_setup(), parent)
{
    txtSuppENum = entry_box(QStringLiteral("txtSuppENum"), QStringLiteral("SuppENum"));
    txtSuppName = name_box(QStringLiteral("txtSuppName"), QStringLiteral("Supp. Name"), QStringLiteral("SuppName"));
    txtAddress = memo_box(QStringLiteral("txtAddress"), QStringLiteral("Address"), QStringLiteral("Address"));
    txtCity = text_box(QStringLiteral("txtCity"), QStringLiteral("City"), QStringLiteral("City"));
    txtPhoneNo = text_box(QStringLiteral("txtPhoneNo"), QStringLiteral("Phone No."), QStringLiteral("PhoneNo"));
    txtFaxNo = text_box(QStringLiteral("txtFaxNo"), QStringLiteral("Fax No."), QStringLiteral("FaxNo"));
    txtEmail = text_box(QStringLiteral("txtEmail"), QStringLiteral("E-mail"), QStringLiteral("EmailId"));
    txtRefName = text_box(QStringLiteral("txtRefName"), QStringLiteral("Ref. Name"), QStringLiteral("RefName"));
    txtMobileNo = text_box(QStringLiteral("txtMobileNo"), QStringLiteral("Mobile no."), QStringLiteral("MobileNo"));
    txtSTNo = text_box(QStringLiteral("txtSTNo"), QStringLiteral("S.T.No."), QStringLiteral("STNo"));
    TxtVATNo = text_box(QStringLiteral("TxtVATNo"), QStringLiteral("VAT No."), QStringLiteral("VATNo"));
    txtBankNo = text_box(QStringLiteral("txtBankNo"), QStringLiteral("Bank No."), QStringLiteral("BankACNO"));
    // Takes any text; the leading number is stored.
    txtOpBal = text_box(QStringLiteral("txtOpBal"), QStringLiteral("Op. Bal."), QStringLiteral("OpBal"), {.kind = Kind::Number});
    load();
}
