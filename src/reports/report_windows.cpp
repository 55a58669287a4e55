// What every report window shows and how it is laid out (twips).
#include "reports/report_windows.h"

namespace {

using Box = ReportWindowSetup::Box;
using K = ReportWindowSetup::Box::Kind;

// The two zeros stand where the other kinds give width and height; a label gets no size here.
Box label(const char* name, const char* caption, int left, int top = 150) { return {K::Label, name, caption, left, top, 0, 0}; }
// The default top is 120 against 150 for a label, so a picker sits 30 twips higher than the
// caption beside it.
Box date(const char* name, int left, int top = 120, int width = 1575, int height = 375) { return {K::Date, name, nullptr, left, top, width, height}; }
// The width comes before the top here, while date() takes the top first. So names("cmbProdCode",
// 240, 3615, 600) is 3615 wide at top 600, but date("dtpFromBillDate", 1560, 1080, 1695) is at top
// 1080 and 1695 wide. Swapped numbers would still compile.
Box names(const char* name, int left, int width, int top = 150, int height = 315) { return {K::Names, name, nullptr, left, top, width, height}; }

// "From Date" and "To" with their pickers, from the first label's place.
std::vector<Box> span(int from_label, int from_picker, int to_label, int to_picker)
{
    // The picker names are fixed, and the parameter lists that go with this span refer to them by
    // these names.
    return {label("Label1", "From Date", from_label), date("dtpFromBillDate", from_picker), label("Label2", "To", to_label),
            date("dtpToBillDate", to_picker)};
}
// A name list under its label, then the span of the covering letter window.
std::vector<Box> name_and_span(const char* caption, const char* combo)
{
    // The list runs from 2160 to 2160 + 2655 = 4815, just short of the span's first label at 4920.
    std::vector<Box> b = {label("Label3", caption, 120), names(combo, 2160, 2655)};
    for (const Box& x : span(4920, 6360, 8160, 8640))
        b.push_back(x);
    return b;
}

// A window with no inputs: no strip and no buttons, the company's report shown as it opens,
// the viewer at that place.
ReportWindowSetup shown_at_load(ReportWindowSetup s, int viewer_left, int viewer_top)
{
    s.strip = false;
    s.view_caption = nullptr;
    s.print_caption = nullptr;
    s.viewer_left = viewer_left, s.viewer_top = viewer_top;
    // A parameter with a null second field is tied to no input box. This assignment replaces any
    // parameters the caller had put in s.
    s.params = {{"CompanyCode", nullptr}};
    s.show_at_load = true;
    return s;
}

// Gives one column, each name once, for reports that pick the party by name alone. The ? takes the
// company code.
const char* kCustomers = "select distinct CustName from CustomerTbl where CompanyCode = ? order by CustName";
// Without distinct and with the number as a second column, two customers of the same name both
// stay in the list and can be told apart.
const char* kEveryCustomer = "select CustName, CustENum from CustomerTbl where CompanyCode = ? order by CustName";
const char* kSuppliers = "select distinct SuppName from SupplierTbl where CompanyCode = ? order by SuppName";
const char* kEverySupplier = "select SuppName, SuppENum from SupplierTbl where CompanyCode = ? order by SuppName";

// The ledger of one customer or supplier: the party by name (`column`, offered from `list`)
// and the span of dates.
ReportWindowSetup party_ledger(const char* name, const char* caption, const char* report, const char* party_caption,
                               const char* column, const char* list)
{
    ReportWindowSetup s{name, caption, report, 60, 450, 4680, 3090, QColor()};
    // The list is named cmbCustomerName for suppliers as well; the parameter and the list query
    // below rely on that same name.
    s.boxes = name_and_span(party_caption, "cmbCustomerName");
    s.view_left = 10320, s.print_left = 11520;
    s.viewer_left = 0, s.viewer_top = 720;
    // The ledger reports call their dates FromDate and ToDate, while the pickers keep the names
    // that span() gives them. The left string is the report's parameter, the right one the box
    // that supplies it.
    s.params = {{column, "cmbCustomerName"}, {"CompanyCode", nullptr}, {"FromDate", "dtpFromBillDate"}, {"ToDate", "dtpToBillDate"}};
    // column serves twice: it is the parameter's name above and the query column shown in the
    // list, so the query in `list` has to select a column of that name.
    s.lists = {{"cmbCustomerName", list, column}};
    return s;
}

// Builds the whole table, one setup per window. Parameters and lists point to their boxes by name
// only, and nothing here checks the match, so a box renamed in s.boxes must be renamed in the same
// block's params and lists too.
std::vector<ReportWindowSetup> make_designs()
{
    // A default QColor is invalid, which marks a window without a background colour of its own.
    const QColor none;
    std::vector<ReportWindowSetup> v;
    auto add = [&](ReportWindowSetup s) { v.push_back(std::move(s)); };
    using P = ReportWindowSetup::Param;
    // Shared by the designs that take a company and a span of dates. It fits only boxes made by
    // span(), because it names dtpFromBillDate and dtpToBillDate.
    const std::vector<P> dates = {{"CompanyCode", nullptr}, {"FromBillDate", "dtpFromBillDate"}, {"ToBillDate", "dtpToBillDate"}};

    add(shown_at_load({"frmCryCustomerProductReport", "Customer Product Report", "rptCustomerProduct.rpt", 60, 450, 13680, 7440, QColor(255, 224, 192)}, 0, 120));
    add(shown_at_load({"frmCrySupplierProductReport", "Supplier Wise Product Report", "rptSupplierProduct.rpt", 60, 450, 13920, 6750, none}, 120, 240));
    {
        ReportWindowSetup s{"frmCoveringLetter", "Covering Letter", "rptCoveringLetter.rpt", 60, 450, 14085, 7455, none};
        s.tooltip_back = true;
        s.strip_left = 240, s.strip_top = 240;
        s.boxes = name_and_span("Customer Name", "cmbCustomerName");
        s.view_left = 10320, s.print_left = 11520;
        s.viewer_left = 240, s.viewer_top = 960;
        s.params = {{"CustName", "cmbCustomerName"}, {"CompanyCode", nullptr}, {"FromBillDate", "dtpFromBillDate"}, {"ToBillDate", "dtpToBillDate"}};
        s.lists = {{"cmbCustomerName", kCustomers, "CustName"}};
        add(s);
    }
    {
        ReportWindowSetup s{"frmDateWiseSales", "Date Wise Sales", "rptDateWiseSales.rpt", 60, 450, 13965, 8055, QColor(255, 255, 192)};
        // The viewer shares the strip's left edge and begins 720 twips below its top: 240 + 720 =
        // 960. The other designs that set a strip place keep the same step, except
        // frmCryProductWiseSales with its taller strip, so move both together.
        s.strip_left = -120, s.strip_top = 240;
        s.boxes = span(2040, 3480, 5280, 5760);
        s.view_left = 7440, s.print_left = 8640;
        s.viewer_left = -120, s.viewer_top = 960;
        s.params = dates;
        add(s);
    }
    {
        ReportWindowSetup s{"frmpaymentmodewise", "Sales Register - Payment Mode Wise", "rptPaymentModeWiseReport.rpt", 60, 450, 14700, 8775, none};
        // The only design that turns this off.
        s.maximised = false;
        s.strip_left = 480, s.strip_top = 0;
        // The mode list is written out because no helper makes this kind. It has no entry in
        // s.lists, so no query is given for its choices. It ends at 1920 + 2055 = 3975, before the
        // span's label at 4080.
        s.boxes = {label("Label3", "Payment Mode", 120), {K::Modes, "cmbPaymentMode", nullptr, 1920, 120, 2055, 360}};
        for (const Box& x : span(4080, 5520, 7320, 7800))
            s.boxes.push_back(x);
        s.view_left = 9480, s.print_left = 10680;
        s.viewer_left = 480, s.viewer_top = 720, s.viewer_height = 8295;
        s.params = dates;
        // Adds to this setup's own copy; `dates` itself stays as it is for the designs that
        // follow.
        s.params.push_back({"PaymentMode", "cmbPaymentMode"});
        add(s);
    }
    {
        ReportWindowSetup s{"frmcryDateWisePurchase", "Purchase Report", "rptDateWisePurchase.rpt", 75, 465, 13035, 8145, QColor(255, 192, 192)};
        s.strip_left = 120, s.strip_top = 360;
        s.boxes = span(2040, 3480, 5280, 5760);
        s.view_left = 7440, s.print_left = 8640;
        s.viewer_left = 120, s.viewer_top = 1080;
        s.params = dates;
        add(s);
    }
    {
        ReportWindowSetup s{"frmCrySupplierWisePurchase", "Supplier Wise Purchase Report", "rptSupplierWisePurchase.rpt", 60, 450, 12645, 7155, QColor(255, 224, 192)};
        s.strip_left = 120, s.strip_top = 120;
        s.boxes = name_and_span("Supplier Name", "cmbSupplierName");
        s.view_left = 10320, s.print_left = 11520;
        s.viewer_left = 120, s.viewer_top = 840;
        s.params = {{"SuppName", "cmbSupplierName"}, {"CompanyCode", nullptr}, {"FromBillDate", "dtpFromBillDate"}, {"ToBillDate", "dtpToBillDate"}};
        s.lists = {{"cmbSupplierName", kSuppliers, "SuppName"}};
        add(s);
    }
    {
        ReportWindowSetup s{"frmCryProductWiseSales", "Product Wise Sales Report", "rptSalesProductWiseReport.rpt", 60, 450, 14520, 7845, none};
        // Two rows of input need more height than the usual strip: captions at 120 with their
        // lists at 600, then the dates at about 1100.
        s.strip_left = 360, s.strip_top = 0, s.strip_height = 1575;
        s.boxes = {label("Label1", "Prod. Code", 240, 120), label("Label2", "Or", 3960, 120), label("Label3", "Prod. Name", 4440, 120),
                   label("Label4", "Or", 8160, 120), label("Label5", "Prod. Type", 8760, 120),
                   names("cmbProdCode", 240, 3615, 600), names("cmbProdName", 4440, 3495, 600), names("cmbProdType", 8760, 3015, 600),
                   label("Label6", "From Date ", 240, 1110), date("dtpFromBillDate", 1560, 1080, 1695), label("Label7", "To Date", 3480, 1110),
                   date("dtpToBillDate", 4440, 1080, 1695)};
        // The strip's height leaves room to stack the buttons: same left, tops 240 and 720.
        s.view_left = 12120, s.view_top = 240, s.print_left = 12120, s.print_top = 720;
        // The viewer's top follows the strip's height of 1575 here, not the usual step of 720.
        s.viewer_left = 360, s.viewer_top = 1560, s.viewer_height = 6015;
        s.params = {{"CompanyCode", nullptr}, {"ProdCode", "cmbProdCode"}, {"ProdName", "cmbProdName"}, {"ProdType", "cmbProdType"},
                    {"FromBillDate", "dtpFromBillDate"}, {"ToBillDate", "dtpToBillDate"}};
        // distinct offers each value once: a type shared by twenty products appears as one line.
        s.lists = {{"cmbProdCode", "select distinct ProdCode from CustomerProductList where CompanyCode = ? order by ProdCode", "ProdCode"},
                   {"cmbProdName", "select distinct ProdName from CustomerProductList where CompanyCode = ? order by ProdName", "ProdName"},
                   {"cmbProdType", "select distinct ProdType from CustomerProductList where CompanyCode = ? order by ProdType", "ProdType"}};
        add(s);
    }
    {
        ReportWindowSetup s{"frmCryCustOutStanding", "Customer Wise Out Standing", "RptCustomerWiseOutStanding.rpt", 60, 450, 13215, 7245, none};
        s.strip = false;
        // These pickers are named dtpFromDate and dtpBillToDate, unlike those of span(), so the
        // shared `dates` cannot be used and the parameters are spelled out.
        s.boxes = {names("cmbCustomerName", 120, 3615, 120), label("Label1", "Bill From Date", 4440, 120), date("dtpFromDate", 5880, 120, 1455),
                   label("Label2", "To", 7680, 120), date("dtpBillToDate", 8400, 120, 1695)};
        s.view_caption = "&View", s.view_left = 10320, s.view_width = 1215;
        // A null caption means no button, so this window has View but no Print.
        s.print_caption = nullptr;
        s.viewer_left = 0, s.viewer_top = 600;
        s.params = {{"CompanyCode", nullptr}, {"CustName", "cmbCustomerName"}, {"FromBillDate", "dtpFromDate"}, {"ToBillDate", "dtpBillToDate"}};
        // The fourth field names the number column beside the shown name; it needs a query that
        // selects both, which kCustomers does not.
        s.lists = {{"cmbCustomerName", kEveryCustomer, "CustName", "CustENum"}};
        add(s);
    }
    {
        ReportWindowSetup s{"frmCrySupplierWiseOutStanding", "Supplier Wise Sales Ledger", "RptSupplierWiseOutstanding.rpt", 60, 450, 11100, 7680, none};
        s.strip = false;
        // The box is called cmbCustomerName although it lists suppliers; the SuppName parameter
        // and the list below refer to it by that name.
        s.boxes = {names("cmbCustomerName", 480, 3615, 120)};
        s.view_caption = "&View", s.view_left = 4200, s.view_width = 1215;
        s.print_caption = nullptr;
        s.viewer_left = 0, s.viewer_top = 600;
        s.params = {{"CompanyCode", nullptr}, {"SuppName", "cmbCustomerName"}};
        s.lists = {{"cmbCustomerName", kEverySupplier, "SuppName", "SuppENum"}};
        add(s);
    }
    add(shown_at_load({"frmOnAccount", "On Account Payment", "rptOnAccount.rpt", 60, 450, 4680, 3090, none}, 0, 0));
    {
        ReportWindowSetup s{"frmCryPettyCashRep", "Petty Cash Report", "ClosingPeetyCash.rpt", 60, 450, 13410, 7290, none};
        s.strip = false;
        s.boxes = {label("Label1", "Bill From Date", 480, 120), date("dtpFromDate", 1920, 0, 1455), label("Label2", "To", 3480, 120),
                   date("dtpBillToDate", 4080, 0, 1695)};
        s.view_caption = "&View", s.view_left = 6000, s.view_top = 0, s.view_width = 1215;
        s.print_caption = nullptr;
        s.viewer_left = 0, s.viewer_top = 480;
        // Same picker names as in the customer outstanding window, but this report's parameters
        // are FromDate and ToDate, not FromBillDate and ToBillDate.
        s.params = {{"CompanyCode", nullptr}, {"FromDate", "dtpFromDate"}, {"ToDate", "dtpBillToDate"}};
        add(s);
    }
    add(party_ledger("frmCustomerLedger", "Customer Ledger", "CustomerLedger.rpt", "Customer Name", "CustName", kCustomers));
    add(party_ledger("frmSupplierLedger", "Form1", "SupplierLdger.rpt", "Supplier Name", "SuppName", kSuppliers));
    {
        ReportWindowSetup s{"frmPaymentModeWiseSales", "Sales Payment Mode Wise", "RptcashTrans.rpt", 60, 450, 14805, 9120, none};
        s.strip_left = 120, s.strip_top = 120;
        s.boxes = span(2040, 3480, 5280, 5760);
        s.view_left = 7440, s.print_left = 8640;
        s.viewer_left = 120, s.viewer_top = 840, s.viewer_height = 8295;
        s.params = dates;
        add(s);
    }
    {
        ReportWindowSetup s{"frmSalesProductWiseAll", "Product Wise  Sales", "rptProductSales.rpt", 60, 450, 14625, 8790, none};
        s.boxes = span(2040, 3480, 5280, 5760);
        s.view_left = 7440, s.print_left = 8640;
        s.viewer_left = 0, s.viewer_top = 720, s.viewer_height = 8295;
        s.params = dates;
        add(s);
    }
    {
        ReportWindowSetup s{"frmCryMenuType", "Product Type Wise Sales", "rptProdTypeWise.rpt", 120, 450, 12330, 9765, none};
        // The usual row moved 1920 twips to the left, buttons included: 2040 becomes 120, 5760
        // becomes 3840, and View goes from 7440 to 5520.
        s.boxes = span(120, 1560, 3360, 3840);
        s.view_left = 5520, s.print_left = 6720;
        s.viewer_left = 0, s.viewer_top = 720, s.viewer_height = 8295;
        s.params = dates;
        add(s);
    }
    return v;
}

}  // namespace

// Builds the table on the first call and returns the same one afterwards. It is const and never
// grows, so pointers and references to its elements stay valid until the program's statics are
// destroyed.
const std::vector<ReportWindowSetup>& report_window_designs()
{
    static const std::vector<ReportWindowSetup> designs = make_designs();
    return designs;
}

// Searches from the front with an exact, case-sensitive comparison, so the first of two equal
// names would win. Returns nullptr when no design has the name; the window constructors do not
// test for that.
const ReportWindowSetup* report_window_design(const QString& name)
{
    for (const ReportWindowSetup& s : report_window_designs())
        if (name == QLatin1String(s.name))
            return &s;
    return nullptr;
}
