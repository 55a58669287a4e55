/*
 * Describes the receipt voucher to VoucherForm as data, with captions, tables, queries and sizes
 * gathered in one Setup that is passed to the base constructor.
 */
#include "vouchers/frmReceipt.h"

namespace {

VoucherForm::Setup receipt_setup()
{
    VoucherForm::Setup s;
    s.name = QStringLiteral("frmReceipt");
    s.caption = QStringLiteral("Receipt Entry");
    s.header_table = QStringLiteral("REHeaderTbl");
    s.bank_table = QStringLiteral("REBankDetailsTbl");
    s.bill_table = QStringLiteral("REDetailsTbl");
    s.party_caption = QStringLiteral("Customer Name");
    s.party_list_sql = QStringLiteral("select CustName, CustENum from CustomerTbl where CompanyCode = ? order by CustName");
    s.party_key = QStringLiteral("CustENum");
    s.party_column = QStringLiteral("CustName");
    // Sales bills are matched by the customer's name, not by CustENum, and DocNo serves as the
    // bill number, so no separate BillNo column is read.
    s.bill_list_sql = QStringLiteral(
        "select DocNo, SalesENum from Sales_Header_Tbl where CompanyCode = ? and CustName = ? order by DocNo");
    s.bill_key = QStringLiteral("SalesENum");
    s.bill_column = QStringLiteral("DocNo");
    // A sales bill by its number, whatever its register or customer.
    s.bill_amount_sql = QStringLiteral(
        "select BillAmt from Sales_Header_Tbl where CompanyCode = ? and DocNo = ? order by SalesENum");
    s.bill_number_is_number = true;
    // Keeps step with bill_amount_sql, which has two placeholders, company and number, and no
    // place for a customer name.
    s.bill_amount_by_party = false;
    s.list_window = QStringLiteral("DialogREList");
    s.size_twips = QSize(12780, 7230);
    s.fixed_size = true;
    s.maximised = false;
    return s;
}

}  // namespace

frmReceipt::frmReceipt(QWidget* parent) : VoucherForm(receipt_setup(), parent) {}
