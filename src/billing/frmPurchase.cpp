#include "billing/frmPurchase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"
#include "session/session.h"

using namespace orbisk;

namespace {

const QString kRegister = QStringLiteral("Purchase Register");
constexpr int kWidth = 17670;
constexpr int kHeight = 8670;

// The purchase grid: every column shown, rows of 360 twips from the inner frame's top with
// no margin below them, seven rows in view, and a tax total.
LineGrid::Layout purchase_layout()
{
    LineGrid::Layout s;
    using C = LineGrid::Column;
    s.main = QRect(120, 1920, 17280, 3600);
    s.viewport = QRect(120, 480, 17040, 2520);
    s.scrollbar = QRect(16665, 0, 375, 2520);
    s.inner = QRect(0, 0, 16665, 360);
    s.frame_margin = 0;
    s.frame_top_at_row0 = false;
    auto col = [&](C c, int left, int width, bool en0, bool enN) {
        s.columns[c] = LineGrid::ColumnLayout{true, QRect(left, 0, width, 360), true, en0, enN, false};
    };
    col(C::SrNo, 0, 600, false, false);
    col(C::Code, 600, 2400, true, true);
    col(C::Name, 3000, 3600, true, true);
    col(C::Qty, 6600, 1000, true, true);
    col(C::Rate, 7600, 1290, true, true);
    col(C::DisPer, 8900, 800, true, true);
    col(C::DisVal, 9700, 1100, true, true);
    col(C::TaxPer, 10800, 800, true, true);
    col(C::TaxVal, 11600, 1100, true, true);
    col(C::Amt, 12700, 1500, false, false);
    col(C::Narration, 14200, 2400, true, false);
    // Captions above the viewport, over their columns.
    auto cap = [&](const char* name, const char* text, int left, int width) {
        s.captions << LineGrid::Caption{QString::fromLatin1(name), QString::fromLatin1(text),
                                        QRect(120 + left, 200, width, 240), true, false};
    };
    cap("lblSrNo", "Sr.No", 0, 600);
    cap("lblProdCode", "Product Code", 600, 2400);
    cap("lblProdName", "Product Name", 3000, 3600);
    cap("lblQty", "Qty", 6600, 1000);
    cap("lblRate", "Rate", 7600, 1300);
    cap("lblDis", "Dis% |  Value", 8900, 1900);
    cap("lblTax", "Tax %| Value", 10800, 1900);
    cap("lblAmt", "Amt", 12700, 1500);
    cap("lblNarration", "Narration", 14200, 2400);
    s.totals_top = 3120;
    s.totals_height = 360;
    s.total_label = QRect(5520, 3120, 1000, 360);
    s.totals = {
        {QStringLiteral("txttotalProdQty"), C::Qty, 6720, 1000},
        {QStringLiteral("txtTotalProdRate"), C::Rate, 7720, 1300},
        {QStringLiteral("txtTotalDis"), C::DisVal, 9820, 1100},
        {QStringLiteral("txtTotaProdTax"), C::TaxVal, 11720, 1100},
        {QStringLiteral("txtTotalProdAmt"), C::Amt, 12820, 1500},
    };
    // Look-ups in the session company's items: the code trimmed, the name as typed; only the
    // code brings the item's rate. Both run at every focus loss.
    s.code_lookup = LineGrid::LookupRule{true, false, true, true};
    s.name_lookup = LineGrid::LookupRule{true, false, false, false};
    s.trim_name_for_new_row = false;
    return s;
}

class PurchaseGrid : public LineGrid {
public:
    PurchaseGrid(QWidget* window, Layout layout)
        : LineGrid(window, std::move(layout)),
          all_items(new ItemListModel(ItemListModel::Scope::AllCompanies, this)),
          company_items(new ItemListModel(ItemListModel::Scope::SessionCompany, this))
    {
    }

    // Row 0 offers the items of every company, the rows added later the session company's:
    // one list of each for the whole window, read again where the lists are filled again.
    ItemListModel* all_items;
    ItemListModel* company_items;

    // A row with an item code counts and is stored, whatever its quantity and rate.
    bool counts(int n) const override { return !text(Code, n).isEmpty(); }

protected:
    void qty_lost_focus(int n) override
    {
        if (ui::val(text(Qty, n)) == 0) {
            ui::msg_box(QStringLiteral("Product Quantity can not be zero"));
            focus_box(Qty, n);
        }
    }
    void rate_lost_focus(int n) override
    {
        if (text(Qty, n).isEmpty()) {
            focus_box(Qty, n);
        } else if (text(Rate, n).isEmpty()) {
            ui::msg_box(QStringLiteral("Product rate can not be zero"));
            focus_box(Rate, n);
        }
    }
    // Added rows offer the session company's items; while a bill is being filled the list is
    // read again once, when the rows are written.
    void fill_lists(int n) override { fill_item_lists(n, company_items); }
    void fill_done() override { refresh_deferred_items(); }
};

DocumentForm::Setup purchase_setup()
{
    DocumentForm::Setup s;
    s.name = QStringLiteral("frmPurchase");
    s.tables = DocumentStore::Tables{QStringLiteral("Purchase_Header_Tbl"), QStringLiteral("Purchase_Details_Tbl"),
                                     QStringLiteral("PurchaseENum")};
    s.grid = purchase_layout();
    s.texts.saved = QStringLiteral("Purchase Entry Done succussfully");
    s.texts.ask_delete = QStringLiteral("Are you sure  you want to delete Purchase Entry ");
    s.texts.deleted = QStringLiteral(" Data deleted successfully");
    s.texts.delete_failed = QStringLiteral("Transaction  Exist Against This Purchase Entry");
    s.texts.select_edit = QStringLiteral("Select Data  To Edit");
    s.texts.select_delete = QStringLiteral("Select Data  To Delete");
    s.texts.not_found = QStringLiteral("Data Not Found");
    // No update message; purchase numbers are not kept unique.
    s.unique_numbers = false;
    s.list_window = QStringLiteral("Dialog_PurchaseRetrive");
    return s;
}


}  // namespace

frmPurchase::frmPurchase(QWidget* parent)
    : DocumentForm(purchase_setup(), parent,
                   [this](QWidget* window, LineGrid::Layout layout) -> LineGrid* {
                       return new PurchaseGrid(window, std::move(layout));
                   })
{
    setWindowTitle(QStringLiteral("Purchase Entry"));
    setFixedSize(ui::px(kWidth), ui::px(kHeight));

    place(Frame1, 120, 0, 17280, 1800);
    place(Frame2, 120, 5640, 17280, 975);

    label(Frame1, "Label1", QStringLiteral("Purchase Register"), 240, 240, 1680);
    cmbPurchaseReg = list_box(Frame1, "cmbPurchaseReg", 1980, 240, 2595, 315);
    label(Frame1, "Label2", QStringLiteral("Supplier Name"), 4920, 240, 1380);
    cmbSuppName = list_box(Frame1, "cmbSuppName", 6300, 240, 4095, 315);
    label(Frame1, "Label3", QStringLiteral("Sales Order No"), 10740, 240, 1380);
    cmbSoNo = entry_combo(Frame1, "cmbSoNo", 12180, 240, 1935, 315);

    label(Frame1, "Label4", QStringLiteral("Purchase Bill No"), 240, 840, 1680);
    txtBillN0 = text_box(Frame1, "txtBillN0", 1980, 840, 2595, 315);
    label(Frame1, "Label5", QStringLiteral("Bill Date"), 4920, 840, 1320);
    DtpBillDate = date_box(Frame1, "DtpBillDate");
    place(DtpBillDate, 6300, 840, 1695, 315);
    label(Frame1, "Label6", QStringLiteral("Bill Amt"), 10740, 840, 1380);
    txtBillAmt = text_box(Frame1, "txtBillAmt", 12180, 840, 1935, 315, false);

    // Boxes the window writes and stores but never shows.
    label(Frame1, "Label7", QStringLiteral("Doc No."), 240, 1320, 1500, false);
    txtDocNo = new QLineEdit(Frame1);
    txtDocNo->setObjectName(QStringLiteral("txtDocNo"));
    txtDocNo->setEnabled(false);
    txtDocNo->hide();
    label(Frame1, "Label8", QStringLiteral("Entry Date"), 4920, 1320, 1320, false);
    DtpEntryDate = date_box(Frame1, "DtpEntryDate");
    DtpEntryDate->hide();
    label(Frame1, "Label9", QStringLiteral("Challan No."), 8040, 1320, 1320, false);
    txtChallanNo = new QLineEdit(Frame1);
    txtChallanNo->setObjectName(QStringLiteral("txtChallanNo"));
    txtChallanNo->hide();
    label(Frame1, "Label10", QStringLiteral("Challan Date"), 10740, 1320, 1380, false);
    DtpChallanDate = date_box(Frame1, "DtpChallanDate");
    DtpChallanDate->hide();
    label(Frame1, "Label11", QStringLiteral("Entry No."), 14280, 1320, 1000, false);

    // Add, Save and Update share one place; Edit and Cancel another.
    place(cmdAdd, 240, 240, 1215, 495);
    place(cmdSave, 240, 240, 1215, 495);
    place(cmdUpdate, 240, 240, 1215, 495);
    place(cmdEdit, 1575, 240, 1215, 495);
    place(cmdCancel, 1575, 240, 1215, 495);
    place(cmdDelete, 2910, 240, 1215, 495);
    place(cmdRetrive, 4245, 240, 1215, 495);
    place(cmdClose, 5580, 240, 1215, 495);

    number_box_ = txtDocNo;
    register_box_ = cmbPurchaseReg;
    grid()->set_header_boxes(txtBillAmt, nullptr, nullptr, nullptr);

    setTabOrder(cmbPurchaseReg, cmbSuppName);
    setTabOrder(cmbSuppName, cmbSoNo);
    setTabOrder(cmbSoNo, txtBillN0);
    setTabOrder(txtBillN0, DtpBillDate);

    load();
}

bool frmPurchase::event(QEvent* e)
{
    keep_top_left(e);
    return DocumentForm::event(e);
}

void frmPurchase::opening_layout()
{
    disable_ctrl();
    grid()->setup();
}

void frmPurchase::init_lists()
{
    // Nothing is picked until the user picks the register.
    cmbPurchaseReg->addItem(kRegister);
    cmbPurchaseReg->setCurrentIndex(-1);
    grid()->set_text(LineGrid::SrNo, 0, QStringLiteral("1"));
    fill_supplier_names(cmbSuppName);
    fill_combo_from_query(cmbSoNo, QStringLiteral("select SONo from SO_Header_Tbl order by SONo"));
    // Row 0's lists: every item's name and code, in name order.
    auto* items = static_cast<PurchaseGrid*>(grid())->all_items;
    items->refresh(db_connection, company_code);
    for (LineGrid::Column c : {LineGrid::Name, LineGrid::Code}) {
        show_item_list(qobject_cast<QComboBox*>(grid()->box(c, 0)), items, c == LineGrid::Code ? 0 : 1);
        grid()->set_text(c, 0, QString());
    }
}

void frmPurchase::clear_data()
{
    // The opening steps' lists are emptied again right below, so only their layout runs here;
    // Add and the delete fill the lists afresh.
    opening_layout();
    enable_ctrl();
    txtEntryNo->clear();
    DtpEntryDate->setDate(QDate::currentDate());
    cmbPurchaseReg->clear();
    cmbSuppName->clear();
    txtChallanNo->clear();
    DtpChallanDate->setDate(QDate::currentDate());
    txtBillN0->clear();
    DtpBillDate->setDate(QDate::currentDate());
    txtBillAmt->clear();
    grid()->clear_row0();
    txtDocNo->clear();
}

bool frmPurchase::check_header(bool)
{
    // The number box is hidden: leaving the register list fills it.
    return filled(txtDocNo->text(), QStringLiteral("Document Number Can Not Blank"), cmbPurchaseReg,
                  ui::Icon::Information) &&
           filled(cmbPurchaseReg->currentText(), QStringLiteral("Select Purchase Register"), cmbPurchaseReg) &&
           filled(cmbSuppName->currentText(), QStringLiteral("Select Supplier From Supplier List"), cmbSuppName);
}

DocumentStore::Values frmPurchase::header_values() const
{
    return {
        {QStringLiteral("PurchaseEDate"), DtpEntryDate->date()},
        {QStringLiteral("CompanyCode"), company_code},
        {QStringLiteral("RegisterName"), cmbPurchaseReg->currentText()},
        {QStringLiteral("SuppName"), cmbSuppName->currentText()},
        {QStringLiteral("ChallanNo"), txtChallanNo->text()},
        {QStringLiteral("ChallanDate"), DtpChallanDate->date()},
        {QStringLiteral("BillNo"), txtBillN0->text()},
        {QStringLiteral("BillDate"), DtpBillDate->date()},
        {QStringLiteral("BillAmt"), ui::val(txtBillAmt->text())},
        {QStringLiteral("DocNo"), number_value()},
    };
}

void frmPurchase::show_header(const data::Recordset& h)
{
    auto set_date = [](QDateEdit* d, const QVariant& v) {
        const QDate date = data::to_date(v);
        if (date.isValid())
            d->setDate(date);
    };
    txtEntryNo->setText(number_text(h.field(QStringLiteral("PurchaseENum"))));
    set_date(DtpEntryDate, h.field(QStringLiteral("PurchaseEDate")));
    set_combo_text(cmbPurchaseReg, h.text(QStringLiteral("RegisterName")));
    set_combo_text(cmbSuppName, h.text(QStringLiteral("SuppName")));
    txtChallanNo->setText(h.text(QStringLiteral("ChallanNo")));
    set_date(DtpChallanDate, h.field(QStringLiteral("ChallanDate")));
    txtBillN0->setText(h.text(QStringLiteral("BillNo")));
    set_date(DtpBillDate, h.field(QStringLiteral("BillDate")));
    txtBillAmt->setText(number_text(h.field(QStringLiteral("BillAmt"))));
    txtDocNo->setText(number_text(h.field(QStringLiteral("DocNo"))));
}

void frmPurchase::RetriveData(const QString& entry_no)
{
    ui::msg_box(entry_no);
    DocumentForm::RetriveData(entry_no);
}

void frmPurchase::cmdAdd_Click()
{
    try {
        grid()->clear_rows();
        clear_data();
        init_lists();
        ade_hide();
        cus_show();
        cmdUpdate->hide();
        enable_ctrl();
        cmbSuppName->setEnabled(true);
        set_mode(Mode::Adding);
        // The bill is numbered when the register list is left.
        cmbPurchaseReg->setFocus();
    } catch (const data::DbError&) {
        // The lists could not be filled: back to browse mode; the failure is reported.
        disable_ctrl();
        ade_show();
        cus_hide();
        set_mode(Mode::Browse);
        throw;
    }
}

void frmPurchase::cmdEdit_Click()
{
    // The supplier of a stored bill stays as stored; Add frees the list again.
    cmbSuppName->setEnabled(false);
    DocumentForm::cmdEdit_Click();
    if (mode() == Mode::Editing)
        cmbPurchaseReg->setFocus();
}
