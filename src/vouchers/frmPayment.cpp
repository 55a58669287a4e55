/*
 * Describes the payment voucher to VoucherForm as data: captions, tables, queries and sizes go
 * into one Setup, which is complete before the base constructor receives it.
 */
#include "vouchers/frmPayment.h"

namespace {

VoucherForm::Setup payment_setup()
{
    VoucherForm::Setup s;
    s.name = QStringLiteral("frmPayment");
    s.caption = QStringLiteral("Payment");
    s.header_table = QStringLiteral("PYHeaderTbl");
    s.bank_table = QStringLiteral("PYBankDetailsTbl");
    s.bill_table = QStringLiteral("PYDetailsTbl");
    s.party_caption = QStringLiteral("Supplier Name");
    s.party_list_sql = QStringLiteral("select SuppName, SuppENum from SupplierTbl where CompanyCode = ? order by SuppName");
    s.party_key = QStringLiteral("SuppENum");
    s.party_column = QStringLiteral("SuppName");
    // Bills are matched by the supplier's name, not by SuppENum, so the name bound here has to
    // equal the one in the bill header.
    s.bill_list_sql = QStringLiteral(
        "select BillNo, DocNo, PurchaseENum from Purchase_Header_Tbl where CompanyCode = ? and SuppName = ? order by DocNo");
    s.bill_key = QStringLiteral("PurchaseENum");
    s.bill_column = QStringLiteral("BillNo");
    // Suppliers number their own bills: two of them can both have bill 101.
    s.bill_amount_sql = QStringLiteral("select BillAmt from Purchase_Header_Tbl where CompanyCode = ? and BillNo = ? "
                                       "and SuppName = ? order by PurchaseENum");
    s.bill_number_is_number = false;
    // Belongs with the third placeholder of bill_amount_sql: company and bill number alone would
    // leave the supplier name without a value.
    s.bill_amount_by_party = true;
    s.list_window = QStringLiteral("Dialoag_PYList");
    s.size_twips = QSize(11400, 6825);
    s.fixed_size = false;
    s.maximised = true;
    return s;
}

}  // namespace

frmPayment::frmPayment(QWidget* parent) : VoucherForm(payment_setup(), parent) {}
