/*
 * Runs the order window for a restaurant table: a table is picked, its newest open order is loaded
 * for editing or a new one is started, and the order is later closed and billed. Control goes from
 * "&Table" through the table box losing the focus to find_open_order(), which leads to either
 * cmdAdd_Click() or RetriveData() and cmdEdit_Click(). Two remembered texts guard the writes:
 * stored_version_ tells whether the database rows changed since the order was read,
 * screen_version_ whether the boxes did. They count only for the order in version_key_, and are
 * taken again after a load, a save, an update and a closing.
 */
#include "tables/frmTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <cmath>

#include "billing/frmSales.h"
#include "billing/invoice_print.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "session/fillers.h"
#include "session/session.h"

using namespace orbisk;
using data::DbError;
using ui::Icon;
using ui::num_str;
using ui::val;

namespace {

const QString kRegister = QStringLiteral("Sales Register");
// These two words are both the entries of the status box and the values compared in TableStatus by
// the queries below. With a word changed here, orders stored under the old one would no longer be
// found as open.
const QString kOpen = QStringLiteral("Open");
const QString kClosed = QStringLiteral("Closed");
const QString kSelectTable = QStringLiteral("Select table number");
const QString kNotClosed = QStringLiteral("order is not Closed...close manually");

// The order grid: serial, menu code, menu name, quantity, rate, amount and narration, rows
// of 360 twips. Amount = quantity x rate; the line discount and tax boxes take no part.
LineGrid::Layout table_layout()
{
    using C = LineGrid::Column;
    LineGrid::Layout s;
    s.main = QRect(0, 600, 15735, 5355);
    auto col = [&](C c, int left, int width, bool en0, bool enN) {
        s.columns[c] = LineGrid::ColumnLayout{true, QRect(left, 120, width, 360), true, en0, enN, false};
    };
    // From the code column on, each box starts where the one before it ends: 1080 + 2400 = 3480,
    // 3480 + 4200 = 7680, and so on to 11995 + 2900 = 14895. Widening a column means moving the
    // left of those after it, here and in the captions and totals below.
    col(C::SrNo, 240, 735, false, false);
    col(C::Code, 1080, 2400, true, true);
    col(C::Name, 3480, 4200, true, true);
    col(C::Qty, 7680, 1215, true, true);
    col(C::Rate, 8895, 1500, true, true);
    col(C::Amt, 10395, 1600, false, false);
    col(C::Narration, 11995, 2900, true, true);
    for (C c : {C::DisPer, C::DisVal, C::TaxPer, C::TaxVal})
        s.columns[c].present = false;
    // Captions above the viewport (left 120) over their columns (the inner frame at -240).
    auto cap = [&](const char* name, const char* text, int left, int width) {
        // The offset follows from the two frames: a box at 1080 in the inner frame (at -240) of
        // the viewport (at 120) stands at 1080 - 240 + 120 = 960, which is 1080 - 120.
        s.captions << LineGrid::Caption{QString::fromLatin1(name), QString::fromLatin1(text),
                                        QRect(left - 120, 360, width, 240), true, false};
    };
    cap("lblSrNo", "Sr.No", 240, 735);
    cap("lblProdCode", "Menu Code", 1080, 2400);
    cap("lblProdName", "Menu Name", 3480, 4200);
    cap("lblQty", "Qty", 7680, 1215);
    cap("lblRate", "Rate", 8895, 1500);
    cap("lblAmt", "Amt", 10395, 1600);
    cap("lblNarration", "Narration", 11995, 2900);
    s.total_label = QRect(6600, 4920, 900, 360);
    // The lefts are the column lefts less 120, like the captions: quantity 7680 gives 7560, amount
    // 10395 gives 10275. The discount total shares its left with the amount total and would lie
    // over it if the constructor did not hide it.
    s.totals = {
        {QStringLiteral("txttotalProdQty"), C::Qty, 7560, 1215},
        {QStringLiteral("txtTotalProdRate"), C::Rate, 8775, 1500},
        {QStringLiteral("txtTotalDis"), C::DisVal, 10275, 100},  // hidden
        {QStringLiteral("txtTotalProdAmt"), C::Amt, 10275, 1600},
    };
    return s;
}

// Every row offers the menu items of every company, in name order, from one list that the
// rows share; it is read again where the rows' lists are filled again.
class TableGrid : public LineGrid {
public:
    TableGrid(QWidget* window, Layout layout)
        : LineGrid(window, std::move(layout)), items(new ItemListModel(ItemListModel::Scope::AllCompanies, this))
    {
    }
    // Public because the window reads the items again through frmTable::items().
    ItemListModel* items;

    // The code box shows column 0 of the shared model and the name box column 1, so both boxes of
    // a row draw on the same records.
    void show_lists(int n)
    {
        for (Column c : {Code, Name})
            show_item_list(qobject_cast<QComboBox*>(box(c, n)), items, c == Code ? 0 : 1);
    }

    // The totals sum every row with a menu code.
    bool in_totals(int n) const override { return !text(Code, n).isEmpty(); }

protected:
    void fill_lists(int n) override { fill_item_lists(n, items); }
    void fill_done() override { refresh_deferred_items(); }
};

// Orders go into the sales header and detail tables, keyed by SalesENum; what marks a table order
// there is the table's name in SONo and the state in TableStatus, both added by header_values().
DocumentForm::Setup table_setup()
{
    DocumentForm::Setup s;
    s.name = QStringLiteral("frmTable");
    s.tables = {QStringLiteral("Sales_Header_Tbl"), QStringLiteral("Sales_Details_Tbl"), QStringLiteral("SalesENum")};
    s.grid = table_layout();
    // A line shows by its code; one without a code stays as stored through an update.
    s.tables.keep_unshown_lines = true;
    // An opened order's totals and bill amount follow its lines.
    s.keep_stored_amount = false;
    s.unique_numbers = true;  // one series with the counter bills
    s.list_window = QStringLiteral("Dialog_RetriveTbl");
    s.texts = frmSales::bill_texts();  // the same bills, the same messages
    return s;
}


// A null becomes a control character and an empty text stays empty, so a field that changes from
// null to "" counts as a change when two versions are compared.
QString version_text(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("\x01"); }

}  // namespace

// The cast holds because the factory given to the base constructor creates a TableGrid; the other
// casts of grid() in this window rest on the same thing.
ItemListModel* frmTable::items() const { return static_cast<TableGrid*>(grid())->items; }

// The boxes are created and handed to the base members before load(), since the load steps fill
// and disable them. A box added to load_steps(), init_lists() or clear_data() must be created
// above that call.
frmTable::frmTable(QWidget* parent)
    : DocumentForm(table_setup(), parent,
                   [](QWidget* window, LineGrid::Layout layout) -> LineGrid* { return new TableGrid(window, std::move(layout)); })
{
    setWindowTitle(QStringLiteral("Table Sales"));
    setMinimumSize(ui::px(15855), ui::px(9000));

    // Top line.
    label(this, "lblPoNo", QStringLiteral("Table NO."), 120, 120, 1000);
    cmbPoNo = entry_combo(this, "cmbPoNo", 1200, 120, 2400, 315);
    label(this, "lblBillAmt", QStringLiteral("Bill Amt"), 3840, 120, 900);
    txtBillAmt = text_box(this, "txtBillAmt", 4800, 120, 1800, 315, false);
    label(this, "lblDocNo", QStringLiteral("Bill No"), 6840, 120, 900);
    txtDocNo = text_box(this, "txtDocNo", 7800, 120, 1335, 315, false);
    label(this, "lblTableStatus", QStringLiteral("Table Status"), 9360, 120, 1200);
    cmbTableStatus = new QComboBox(this);
    cmbTableStatus->setObjectName(QStringLiteral("cmbTableStatus"));
    cmbTableStatus->addItems({kOpen, kClosed});
    // The user does not choose the status: it is set to Open by a new or cleared order, to the
    // stored value by show_header() and to Closed by close_order().
    cmbTableStatus->setEnabled(false);
    place(cmbTableStatus, 10560, 120, 1800, 315);

    // The grid's hidden discount total, and row 0's line discount and tax boxes, which are
    // emptied with the order and take no part in it.
    if (QLineEdit* dis = grid()->total_box(LineGrid::DisVal))
        dis->hide();
    for (const char* n : {"txtProdDisPer(0)", "txtProdDisVal(0)", "txtProdTaxPer(0)", "txtProdTaxVal(0)"}) {
        auto* e = new QLineEdit(grid()->frame_in_prod);
        e->setObjectName(QString::fromLatin1(n));
        e->hide();
        ui::on_key_press(e, [](int& key) { decimal_key_filter(key); });
        hidden_line_boxes_ << e;
    }

    // Buttons: Save, Update and Add in one place, Edit and Cancel in another.
    place(Frame2, 0, 6000, 15735, 855);
    cmdViewTable = new QPushButton(QStringLiteral("&Table"), Frame2);
    cmdViewTable->setObjectName(QStringLiteral("cmdViewTable"));
    cmdDirectPrint = new QPushButton(QStringLiteral("&Bill"), Frame2);
    cmdDirectPrint->setObjectName(QStringLiteral("cmdDirectPrint"));
    cmdPrint = new QPushButton(QStringLiteral("Pre&view"), Frame2);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    // Save and Update share one place and one caption, so the user sees a single Save button.
    // Which of the two lies behind it depends on the mode: cmdAdd_Click() hides Update and
    // cmdEdit_Click() hides Save.
    cmdUpdate->setText(QStringLiteral("&Save"));
    // Places are 1455 twips apart for buttons 1335 wide, which leaves 120 between them: place 0
    // starts at 120, place 3 at 120 + 3 * 1455 = 4485.
    auto slot = [this](QPushButton* b, int i) { place(b, 120 + i * 1455, 240, 1335, 435); };
    slot(cmdViewTable, 0);
    for (QPushButton* b : {cmdSave, cmdUpdate, cmdAdd})
        slot(b, 1);
    for (QPushButton* b : {cmdEdit, cmdCancel})
        slot(b, 2);
    slot(cmdDelete, 3);
    slot(cmdClose, 4);
    slot(cmdDirectPrint, 5);
    slot(cmdPrint, 6);
    slot(cmdRetrive, 7);
    setTabOrder(cmdViewTable, cmdSave);

    chkShowAdv = new QCheckBox(QStringLiteral("ShowAdvance"), this);
    chkShowAdv->setObjectName(QStringLiteral("chkShowAdv"));
    place(chkShowAdv, 120, 6960, 1800, 315);

    // Advanced frame, shown while "ShowAdvance" is ticked.
    place(Frame1, 0, 7320, 15735, 1335);
    label(Frame1, "lblSalesReg", QStringLiteral("Sales Register"), 120, 240, 1335);
    cmbSalesReg = list_box(Frame1, "cmbSalesReg", 1560, 240, 2400, 315);
    label(Frame1, "lblBillDate", QStringLiteral("Bill Date"), 4200, 240, 855);
    DtpBillDate = new QDateTimeEdit(Frame1);
    DtpBillDate->setObjectName(QStringLiteral("DtpBillDate"));
    DtpBillDate->setCalendarPopup(true);
    DtpBillDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DtpBillDate->setDateTime(QDateTime::currentDateTime());
    place(DtpBillDate, 5160, 240, 2000, 315);
    label(Frame1, "lblCustName", QStringLiteral("Cust. Name"), 7440, 240, 1100);
    cmbCustName = entry_combo(Frame1, "cmbCustName", 8640, 240, 4000, 315);
    label(Frame1, "lblPaymentMode", QStringLiteral("Payment Mode"), 120, 780, 1335);
    cmbPaymentMode = payment_mode_box(Frame1);
    place(cmbPaymentMode, 1560, 780, 2400, 315);
    label(Frame1, "lblHDiscount", QStringLiteral("Discount"), 4200, 780, 855);
    txtHDiscount = text_box(Frame1, "txtHDiscount", 5160, 780, 1200, 315);
    label(Frame1, "lblDicPer", QStringLiteral("Disc%"), 6600, 780, 700);
    txtDicPer = text_box(Frame1, "txtDicPer", 7440, 780, 1000, 315);
    Frame1->hide();

    // Hidden boxes, written with the order.
    place(txtEntryNo, 120, 9000, 1095, 315);
    DtpEntryDate = date_box(this, "DtpEntryDate", false);
    DtpEntryDate->hide();
    txtChallanNo = new QLineEdit(this);
    txtChallanNo->setObjectName(QStringLiteral("txtChallanNo"));
    txtChallanNo->hide();
    DtpChallanDate = date_box(this, "DtpChallanDate", false);
    DtpChallanDate->hide();
    txtBillN0 = new QLineEdit(this);
    txtBillN0->setObjectName(QStringLiteral("txtBillN0"));
    txtBillN0->hide();
    cmbSalesRemark = sales_remark_box(this);
    cmbSalesRemark->hide();

    number_box_ = txtDocNo;
    register_box_ = cmbSalesReg;
    grid()->set_header_boxes(txtBillAmt, txtHDiscount, nullptr, nullptr);

    ui::on_click(cmdViewTable, [this] { guarded([this] { cmdViewTable_Click(); }); });
    ui::on_click(cmdDirectPrint, [this] { guarded([this] { cmdDirectPrint_Click(); }); });
    ui::on_click(cmdPrint, [this] { guarded([this] { cmdPrint_Click(); }); });
    ui::on_click(chkShowAdv, [this] { Frame1->setVisible(chkShowAdv->isChecked()); });
    ui::on_lost_focus(cmbPoNo, [this] { guarded([this] { table_lost_focus(); }); });
    // The percentage and the discount amount fill each other in, each when its own box is left;
    // only the amount is stored with the order.
    ui::on_lost_focus(txtDicPer, [this] { guarded([this] { discount_per_lost_focus(); }); });
    ui::on_lost_focus(txtHDiscount, [this] { guarded([this] { discount_lost_focus(); }); });
    for (QLineEdit* e : {txtHDiscount, txtDicPer}) {
        ui::on_key_press(e, [](int& key) { decimal_key_filter(key); });
        ui::on_insert(e, [](int& key) { decimal_key_filter(key); });
    }

    load();
    // Add and Edit have no place in the layout: picking a table runs them.
    cmdAdd->hide();
    cmdEdit->hide();
    cmdPrint->hide();
}

// ------------------------------------------------------------------------------------ load

void frmTable::showEvent(QShowEvent* e)
{
    DocumentForm::showEvent(e);
    if (shown_once_)
        return;
    // Set before the window is maximised, so a show event raised during that call returns early.
    // Later shows leave the window at the size the user gave it.
    shown_once_ = true;
    // Opened maximised.
    ui::maximise_in_main_window(this);
}

// Brings the window to its idle state: table box, grid and controls disabled, and "&Table" as the
// way in. Saving, updating, cancelling and a failed Add end in the same state, so a control added
// here usually needs the same care there.
void frmTable::load_steps()
{
    cmbPoNo->setEnabled(false);
    fill_combo_from_query(cmbPoNo, QStringLiteral("select TableName from tableTbl order by TableName"));
    grid()->frame_main_prod->setEnabled(false);
    disable_ctrl();
    init_lists();
    grid()->setup();
    cus_hide();
    cmdViewTable->show();
}

// Runs at load and again for each new order, after clear_data() has emptied the customer list. The
// menu items are read again each time, so an item stored meanwhile is offered in the next new
// order. A failed read throws DbError, which cmdAdd_Click() turns back into the idle state.
void frmTable::init_lists()
{
    cmbSalesReg->clear();
    cmbSalesReg->addItem(kRegister);
    grid()->set_text(LineGrid::SrNo, 0, QStringLiteral("1"));
    fill_customer_names(cmbCustName);
    items()->refresh(db_connection, company_code);
    static_cast<TableGrid*>(grid())->show_lists(0);
}

// Empties the order's boxes and row 0, but neither removes the other rows (clear_rows() does that)
// nor touches the table and payment mode boxes. It enables the controls, so a caller that wants
// the window idle must disable them afterwards.
void frmTable::clear_data()
{
    enable_ctrl();
    txtHDiscount->clear();
    txtDicPer->clear();
    txtEntryNo->clear();
    DtpBillDate->setDateTime(QDateTime::currentDateTime());
    DtpEntryDate->setDate(QDate::currentDate());
    DtpChallanDate->setDate(QDate::currentDate());
    cmbCustName->clear();
    cmbCustName->setEditText(QString());
    txtChallanNo->clear();
    txtBillN0->clear();
    txtBillAmt->clear();
    grid()->clear_row0();
    for (QLineEdit* e : hidden_line_boxes_)
        e->clear();
    txtDocNo->clear();
    cmbSalesRemark->setEditText(QString());
    cmbTableStatus->setCurrentIndex(cmbTableStatus->findText(kOpen));
    // Without an order on screen there is nothing to compare with; a version kept from the
    // previous order must not vouch for the next one.
    forget_versions();
}

// ------------------------------------------------------------------------------------ picking a table

void frmTable::cmdViewTable_Click()
{
    // Raised before the focus moves in: the search for the order starts when the table box loses
    // the focus again, and runs only while this flag is set.
    picking_ = true;
    cmbPoNo->setEnabled(true);
    cmbPoNo->setFocus(Qt::OtherFocusReason);
}

void frmTable::table_lost_focus()
{
    // Only the pick that "&Table" began; the box losing the focus as it is disabled is none.
    if (!picking_)
        return;
    // Lowered before the search, because the message boxes and focus moves that follow can make
    // the table box lose the focus again, and a second pass would start a second search.
    picking_ = false;
    grid()->clear_rows();
    find_open_order();
    LineGrid* g = grid();
    // One row means a new order or an order with one line. In a new order the code is still empty
    // and the focus stays on the code box, where cmdAdd_Click() put it. An order with a filled
    // first row goes to its quantity, and a longer order to the quantity of its last row.
    if (g->row_count() == 1) {
        if (!g->text(LineGrid::Code, 0).isEmpty())
            g->focus_box(LineGrid::Qty, 0);
    } else {
        g->focus_box(LineGrid::Qty, g->last_row());
    }
    // Disabled after the search has read the name, whatever was found, so the table cannot be
    // switched under an order being entered. Another pick starts with "&Table".
    cmbPoNo->setEnabled(false);
}

void frmTable::find_open_order()
{
    grid()->clear_rows();
    const QString table = cmbPoNo->currentText();
    if (table.isEmpty()) {
        ui::msg_box(kSelectTable);
        return;
    }
    data::Recordset rs;
    // SONo holds the table's name here. Should a table have two open orders, say 101 and 107, the
    // descending order takes 107. Closed orders do not match, so a billed table starts a new
    // order.
    rs.open(QStringLiteral("select SalesENum from Sales_Header_Tbl where SONo = ? and TableStatus = ? "
                           "order by SalesENum desc limit 1"),
            db_connection, {table, kOpen}, data::CursorType::ForwardOnly);
    if (rs.eof()) {
        rs.close();
        ui::msg_box(QStringLiteral("New Table"));
        cmdAdd_Click();
        // The name read before Add is put back, so that the new order is stored under the table
        // that was picked.
        cmbPoNo->setEditText(table);
        return;
    }
    const QString key = num_str(rs.field(0).toDouble());
    rs.close();
    // Edit relies on the load: show_header() fills the entry number, and with that box empty
    // cmdEdit_Click() only shows its message and does not enter the editing mode.
    RetriveData(key);
    cmdEdit_Click();
}

void frmTable::cmdAdd_Click()
{
    try {
        cmdViewTable->hide();
        grid()->frame_main_prod->setEnabled(true);
        enable_ctrl();
        cmbTableStatus->setCurrentIndex(cmbTableStatus->findText(kOpen));
        // Register, payment mode and customer get defaults because their boxes sit in the advanced
        // frame, hidden until "ShowAdvance" is ticked, while check_header() requires all three on
        // saving. The payment mode can be set this early because clear_data() leaves that box
        // alone.
        cmbPaymentMode->setCurrentIndex(cmbPaymentMode->findText(QStringLiteral("Cash")));
        ade_hide();
        cus_show();
        cmdUpdate->hide();
        cmbSalesReg->setEnabled(true);
        // Clearing comes before filling: the other way round, clear_data() would empty the
        // customer list that init_lists() has just read. The register and "WALK INN" are put in
        // after both for the same reason.
        clear_data();
        init_lists();
        set_mode(Mode::Adding);
        grid()->focus_box(LineGrid::Code, 0);
        set_combo_text(cmbSalesReg, kRegister);
        cmbCustName->setEditText(QStringLiteral("WALK INN"));
        next_doc_no();
    } catch (const DbError&) {
        // The lists could not be filled: back to idle; the failure is reported.
        disable_ctrl();
        cus_hide();
        cmdViewTable->show();
        set_mode(Mode::Browse);
        throw;
    }
}

void frmTable::cmdEdit_Click()
{
    cmdViewTable->hide();
    grid()->frame_main_prod->setEnabled(true);
    enable_ctrl();
    if (txtEntryNo->text().isEmpty()) {
        ui::msg_box(setup_.texts.select_edit, Icon::Information);
        return;
    }
    ade_hide();
    cus_show();
    // Hidden after cus_show(), so that of the two buttons in the shared place Update is the one
    // left.
    cmdSave->hide();
    set_mode(Mode::Editing);
}

// ------------------------------------------------------------------------------------ retrieval

void frmTable::RetriveData(const QString& entry_no)
{
    // The key asked for is kept to tell afterwards whether that order really is on screen. Text
    // without a number gives 0, which the test below excludes.
    const qint64 key = std::llround(val(entry_no));
    DocumentForm::RetriveData(entry_no);
    // Row 0 keeps offering the menu items.
    static_cast<TableGrid*>(grid())->show_lists(0);
    if (entry_key() == key && key != 0) {
        try {
            remember_versions();
        } catch (const DbError& e) {
            // Without a version the order can be looked at, but update_data() and the bill button
            // refuse it, as version_key_ is then 0. That is better than writing over rows that
            // could not be compared.
            forget_versions();
            report_failure(QStringLiteral("The order could not be read"), e);
        }
    }
}

void frmTable::show_header(const data::Recordset& h)
{
    // The match ignores case, so a stored "open" selects "Open". A status that is neither entry
    // gives index -1, an empty box, and check_header() then refuses to write the order.
    cmbTableStatus->setCurrentIndex(cmbTableStatus->findText(h.text(QStringLiteral("TableStatus")), Qt::MatchFixedString));
    txtEntryNo->setText(number_text(h.field(QStringLiteral("SalesENum"))));
    frmSales::show_bill_header(bill_header(), h);
    txtHDiscount->setText(number_text(h.field(QStringLiteral("HDiscount"))));
    set_combo_text(cmbPaymentMode, h.text(QStringLiteral("PaymentMode")));
    // An order stored without a table name leaves the name already in the box.
    if (const QString table = h.text(QStringLiteral("SONo")); !table.isEmpty())
        cmbPoNo->setEditText(table);
}

// ------------------------------------------------------------------------------------ versions

QString frmTable::stored_version(qint64 key) const
{
    // Flattens the stored header and its lines into one text, so that two states of an order can
    // be compared with a single test. A column left out of these queries can change at another
    // workstation without being noticed.
    QStringList parts;
    data::Recordset h;
    h.open(QStringLiteral("select SalesEDate, CompanyCode, RegisterName, CustName, ChallanNo, ChallanDate, BillNo, "
                          "BillDate, BillAmt, DocNo, SalesRemark, HDiscount, PaymentMode, SONo, TableStatus "
                          "from Sales_Header_Tbl where SalesENum = ?"),
           db_connection, {key}, data::CursorType::ForwardOnly);
    // No header gives an empty text, which differs from that of a stored order.
    if (h.eof())
        return {};
    for (int i = 0; i < h.field_count(); ++i)
        parts << version_text(h.field(i));
    h.close();
    data::Recordset l;
    // The fixed order by DetailENum matters: the same lines returned in another order would read
    // as a change.
    l.open(QStringLiteral("select ProdSrNo, ProdCode, ProdName, ProdQty, ProdRate, ProdDisVal, ProdTaxVal, ProdAmt, "
                          "Narration from Sales_Details_Tbl where SalesENum = ? order by DetailENum"),
           db_connection, {key}, data::CursorType::ForwardOnly);
    for (; !l.eof(); l.move_next()) {
        // Marks the start of a line, so that values moving from one line to the next change the
        // text.
        parts << QStringLiteral("\x02");
        for (int i = 0; i < l.field_count(); ++i)
            parts << version_text(l.field(i));
    }
    // The separator keeps neighbouring values apart: "1" and "23" do not read the same as "12" and
    // "3".
    return parts.join(QChar(0x1f));
}

QString frmTable::screen_version() const
{
    // Built like stored_version() but from the boxes, whose texts and formats can differ from the
    // stored ones. The two are therefore not compared with each other: a screen version is
    // compared with an earlier screen version, a stored one with an earlier stored one.
    QStringList parts;
    // The bill amount follows the lines and the discount; a stored amount that differs from
    // them (an order stored before its lines were summed) is no change of the waiter's.
    for (const auto& [c, v] : header_values())
        if (c != QLatin1String("BillAmt"))
            parts << version_text(v);
    const DocumentStore::Lines lines = line_values();
    for (const QVariantList& row : lines.rows) {
        parts << QStringLiteral("\x02");
        for (const QVariant& v : row)
            parts << version_text(v);
    }
    return parts.join(QChar(0x1f));
}

// Takes both versions of the order whose number is in the entry box, so that box must be filled
// first. If the read throws, the key is already set while the stored text is still the old one; a
// caller must catch the DbError and call forget_versions(), as the callers here do.
void frmTable::remember_versions()
{
    version_key_ = entry_key();
    stored_version_ = stored_version(version_key_);
    screen_version_ = screen_version();
}

void frmTable::forget_versions()
{
    version_key_ = 0;
    stored_version_.clear();
    screen_version_.clear();
}

// ------------------------------------------------------------------------------------ checks

void frmTable::focus_if_possible(QWidget* box)
{
    // The message has already been shown; a box that cannot take the focus, such as one in the
    // hidden advanced frame, leaves it where it is.
    if (ui::can_take_focus(box, this))
        box->setFocus(Qt::OtherFocusReason);
}

// Tests one box after another and stops at the first that is empty, so the user gets one message
// at a time. The payment mode is required only for a new order; a stored order without one can
// still be updated.
bool frmTable::check_header(bool updating)
{
    auto fail = [this](const QString& text, Icon icon, QWidget* box) {
        ui::msg_box(text, icon);
        focus_if_possible(box);
        return false;
    };
    if (txtDocNo->text().isEmpty())
        return fail(QStringLiteral("Document Number Can Not Blank"), Icon::Information, txtDocNo);
    if (!updating && cmbPaymentMode->currentText().isEmpty())
        return fail(QStringLiteral("Select Payment Mode"), Icon::None, cmbPaymentMode);
    if (cmbSalesReg->currentText().isEmpty())
        return fail(QStringLiteral("Select Purchase Register"), Icon::None, cmbSalesReg);
    if (cmbCustName->currentText().isEmpty())
        return fail(QStringLiteral("Select Customer"), Icon::None, cmbCustName);
    if (cmbTableStatus->currentText().isEmpty())
        return fail(QStringLiteral("Select TableStatus"), Icon::None, cmbTableStatus);
    if (cmbPoNo->currentText().isEmpty())
        return fail(kSelectTable, Icon::None, cmbPoNo);
    return true;
}

frmSales::BillHeader frmTable::bill_header() const
{
    // The boxes go in by position and several are of the same kind, so two swapped entries can
    // still compile and exchange their columns. show_header() reads through this same list and
    // header_values() writes through it.
    return {DtpEntryDate, cmbSalesReg, cmbCustName, txtChallanNo, DtpChallanDate,
            txtBillN0,    DtpBillDate, txtBillAmt,  txtDocNo,     cmbSalesRemark};
}

DocumentStore::Values frmTable::header_values() const
{
    // screen_version() is built from these pairs, so a value added here also counts as an unsaved
    // change when it is edited, and should then be added to the query in stored_version() too.
    return frmSales::bill_header_values(bill_header(), number_value()) +
           DocumentStore::Values{{QStringLiteral("HDiscount"), val(txtHDiscount->text())},
                                 {QStringLiteral("PaymentMode"), cmbPaymentMode->currentText()},
                                 {QStringLiteral("SONo"), cmbPoNo->currentText()},
                                 {QStringLiteral("TableStatus"), cmbTableStatus->currentText()}};
}

// ------------------------------------------------------------------------------------ writing

void frmTable::save_data()
{
    if (!check_header(false) || !check_number_and_amounts())
        return;
    const Texts& t = setup_.texts;
    const QString table = cmbPoNo->currentText();
    qint64 key = 0;
    // What the waiter is told when the order is refused: said once the unit has ended, so
    // that no other workstation waits on the box.
    QString refusal;
    Icon refusal_icon = Icon::None;
    try {
        data::Transaction tx(db_connection);
        // Two waiters on one table: the table is held for this unit before its open order is
        // looked for, so that of two saves at once the later finds the earlier's order,
        // whatever numbers the two were given.
        if (cmbTableStatus->currentText().compare(kOpen, Qt::CaseInsensitive) == 0) {
            db_connection->lock_name(QStringLiteral("Sales_Header_Tbl"), table);
            data::Recordset open;
            open.open(QStringLiteral("select DocNo from Sales_Header_Tbl where SONo = ? and TableStatus = ? "
                                     "order by SalesENum desc limit 1"),
                      db_connection, {table, kOpen}, data::CursorType::ForwardOnly);
            if (!open.eof())
                refusal = QStringLiteral("Table %1 already has an open order (Bill No %2): nothing was saved. "
                                         "Cancel and pick the table again to add to that order.")
                              .arg(table, number_text(open.field(0)));
        }
        // Tested only when the table raised no refusal, so the first reason is the one told. No
        // key is passed, as the new order has none yet; update_data() passes its own, so that an
        // order does not clash with itself.
        if (refusal.isEmpty() && store().number_owner(register_text(), number_value())) {
            refusal = t.duplicate;
            refusal_icon = t.duplicate_icon;
        }
        if (refusal.isEmpty()) {
            key = insert_document();
            // The only way to a stored order: with a refusal the block ends without an insert and
            // without a commit.
            tx.commit();
        }
    } catch (const DbError& e) {
        // Another workstation stored the same number between the test and the insert.
        if (e.kind() == DbError::Kind::Duplicate)
            ui::msg_box(t.duplicate, t.duplicate_icon);
        else
            report_failure(QStringLiteral("Nothing was saved"), e);
        return;
    }
    if (!refusal.isEmpty()) {
        ui::msg_box(refusal, refusal_icon);
        return;
    }
    // Comes before remember_versions(), which takes the key from this box.
    txtEntryNo->setText(QString::number(key));
    try {
        remember_versions();
    } catch (const DbError&) {
        // The order is already committed, so a failure here must not be reported as a failed save.
        forget_versions();  // read again when the order is next opened
    }
    ui::msg_box(t.saved, t.saved_icon);
    disable_ctrl();
    cus_hide();
    cmdViewTable->show();
    cmbPoNo->setEnabled(false);
    // The saved order stays on screen, and out of the adding mode "&Bill" accepts it at once: the
    // entry number is filled and the versions match.
    set_mode(Mode::Browse);
}

void frmTable::update_data()
{
    if (!check_header(true) || !check_number_and_amounts())
        return;
    const Texts& t = setup_.texts;
    const qint64 key = entry_key();
    // As on save: a refusal is said once the unit (and the header's lock) has ended.
    QString refusal;
    Icon refusal_icon = Icon::Exclamation;
    try {
        data::Transaction tx(db_connection);
        // The header is held for this unit first, so no other workstation writes it between
        // the comparison below and the writes.
        const int held = db_connection->execute(
            QStringLiteral("update Sales_Header_Tbl set TableStatus = TableStatus where SalesENum = ?"), {key});
        // The update sets the status to itself, so the row count serves as a test: 0 means that no
        // header has this key any more.
        if (held == 0) {
            refusal = QStringLiteral("This order is no longer stored (it was deleted at another workstation): "
                                     "nothing was written.");
        } else if (key != version_key_ || stored_version(key) != stored_version_) {
            // Also reached when no version could be taken after the last load or write:
            // version_key_ is then 0 and does not equal the order's key.
            refusal = QStringLiteral("This order was changed at another workstation after it was opened here: "
                                     "nothing was written. Cancel and pick the table again to see the order as "
                                     "it is now.");
        } else if (store().number_owner(register_text(), number_value(), key)) {
            refusal = t.duplicate;
            refusal_icon = t.duplicate_icon;
        } else {
            update_document(key);
            tx.commit();
        }
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::Duplicate)
            ui::msg_box(t.duplicate, t.duplicate_icon);
        else
            report_failure(QStringLiteral("Nothing was changed"), e);
        return;
    }
    if (!refusal.isEmpty()) {
        ui::msg_box(refusal, refusal_icon);
        return;
    }
    try {
        // The order's own write changed the stored rows; with the old version kept, the next
        // update would be refused as another workstation's change.
        remember_versions();
    } catch (const DbError&) {
        forget_versions();
    }
    disable_ctrl();
    cus_hide();
    cmbPoNo->setEnabled(false);
    cmdViewTable->show();
    set_mode(Mode::Browse);
    ui::msg_box(t.updated, t.updated_icon);
}

void frmTable::delete_data()
{
    // The pattern's deletion (one unit, also of an order without lines), then this window's
    // load steps; Add and Edit stay out of the layout.
    DocumentForm::delete_data();
    cmdAdd->hide();
    cmdEdit->hide();
}

void frmTable::cmdCancel_Click()
{
    cmdViewTable->show();
    clear_data();
    grid()->clear_rows();
    // Must follow clear_data(), which enables the controls.
    disable_ctrl();
    cus_hide();
    cmbPoNo->setEnabled(false);
    set_mode(Mode::Browse);
}

// ------------------------------------------------------------------------------------ discount

void frmTable::discount_per_lost_focus()
{
    // With a total of 500, 10 percent puts 50 in the discount box. When the percentage or the
    // total is 0 the discount stays as typed, so an amount entered directly survives a pass
    // through an empty percentage box.
    const double per = val(txtDicPer->text());
    const double total = val(grid()->total_box(LineGrid::Amt)->text());
    if (per != 0 && total != 0)
        txtHDiscount->setText(num_str(total * per / 100));
    // Runs in either case, so that the bill amount follows the discount.
    grid()->header_changed();
}

void frmTable::discount_lost_focus()
{
    // The reverse of the percentage: 50 on a total of 500 gives 50 * 100 / 500 = 10. The test for
    // a total of 0 also keeps the division from failing on an order without amounts.
    const double dis = val(txtHDiscount->text());
    const double total = val(grid()->total_box(LineGrid::Amt)->text());
    if (dis != 0 && total != 0)
        txtDicPer->setText(num_str(dis * 100 / total));
    grid()->header_changed();
}

// ------------------------------------------------------------------------------------ bill and print

void frmTable::cmdDirectPrint_Click()
{
    // Brings the last row's amount up to date before the comparison below, so that a quantity or
    // rate just typed there is seen as an unsaved change.
    grid()->calc_line(grid()->last_row());
    // Only a stored order is closed, and only as it is stored: lines typed and not saved
    // would not be on the bill.
    if (txtEntryNo->text().isEmpty() || mode() == Mode::Adding) {
        ui::msg_box(kNotClosed);
        return;
    }
    // The key test refuses an order whose versions were forgotten, the text test one whose boxes
    // were edited since it was loaded or last written.
    if (entry_key() != version_key_ || screen_version() != screen_version_) {
        ui::msg_box(QStringLiteral("The order has changes that are not saved: save them before billing."));
        return;
    }
    close_order();
}

void frmTable::close_order()
{
    const qint64 key = entry_key();
    int n = 0;
    try {
        n = db_connection->execute(QStringLiteral("update Sales_Header_Tbl set TableStatus = ? where SalesENum = ?"),
                                   {kClosed, key});
    } catch (const DbError& e) {
        report_failure(QStringLiteral("The order was not closed"), e);
        return;
    }
    // No row was changed, so no header has this key; the status box keeps its old value.
    if (n == 0) {
        ui::msg_box(kNotClosed);
        return;
    }
    // The box changes only after the write went through, so the screen does not show Closed for an
    // order that is still open.
    cmbTableStatus->setCurrentIndex(cmbTableStatus->findText(kClosed));
    try {
        // The status is part of both versions. Without taking them again, a second press of
        // "&Bill", for instance to print after answering no, would be refused as having unsaved
        // changes.
        remember_versions();
    } catch (const DbError&) {
        forget_versions();
    }
    // Asked after the closing is stored: answering no skips the print, and the order stays closed.
    if (ui::ask_yes_no(QStringLiteral("Bill is Genrated...Do want to take Print")))
        print_bill();
}

void frmTable::print_bill() { print_invoice(num_str(val(txtEntryNo->text()))); }

void frmTable::cmdPrint_Click()
{
    // An empty entry box is passed on as an empty text; put through val() it would become "0",
    // which reads like an order number.
    preview_invoice(txtEntryNo->text().isEmpty() ? QString() : num_str(val(txtEntryNo->text())));
}
