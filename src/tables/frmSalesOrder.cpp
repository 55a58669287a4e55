#include "tables/frmSalesOrder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringListModel>

#include "platform/data/paged_model.h"
#include "platform/ui/events.h"
#include "platform/ui/list_box.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"
#include "session/session.h"
#include "tables/OrderLineGrid.h"

using namespace orbisk;

namespace {

constexpr int kWidth = 15180;
constexpr int kHeight = 7560;

// The order grid with the supplier order's differences: the supplier's products in the
// lists, look-ups among the session company's products, a row added once its code and name
// are filled, a rate of "0" refused, no focus move after the rate.
class SupplierOrderGrid : public OrderLineGrid {
public:
    SupplierOrderGrid(QWidget* window, Layout layout, QComboBox* const* supplier)
        : OrderLineGrid(window, std::move(layout)), supplier_(supplier), products_(new data::PagedModel(this, kPageRows)),
          company_products_(new data::PagedModel(this, kPageRows))
    {
        // Every row shows them: a box emptying its list leaves them alone.
        products_->set_shared(true);
        company_products_->set_shared(true);
    }

    // Row n shows the rows' one list of the supplier's products; the list is read when the
    // supplier differs from the one it was read for (not again for each row).
    void show_lists(int n, bool refresh) override
    {
        if (refresh && (!read_ || read_for_ != supplier()))
            read_products();
        show(n, products_);
    }
    // Row n offers the products of the session's company that carry the supplier's name,
    // read afresh (the supplier box was left); the other rows keep their lists.
    void show_company_lists(int n)
    {
        read(company_products_, QStringLiteral(" and CompanyCode = ?"), {supplier(), company_code});
        show(n, company_products_);
    }
    void drop_lists(int n) override { show(n, nullptr); }

protected:
    bool row_is_filled(int n) const override { return !text(Code, n).isEmpty() && !text(Name, n).isEmpty(); }
    void rate_lost_focus(int n) override
    {
        if (text(Rate, n) == QStringLiteral("0")) {
            ui::msg_box(QStringLiteral("Product Rate can not be zero"));
            focus_box(Rate, n);
        }
    }
    void code_lost_focus(int n) override
    {
        const QString code = text(Code, n);
        if (code.isEmpty())
            return;
        const auto found = db_connection->rows(
            QStringLiteral("select ProdName from ProductTbl where CompanyCode = ? and ProdCode = ? order by ProdENum"),
            {company_code, code}, 1);
        if (!found.isEmpty())
            set_text(Name, n, found[0][0].toString());
    }
    void name_lost_focus(int n) override
    {
        const QString name = text(Name, n);
        if (name.isEmpty())
            return;
        const auto found = db_connection->rows(
            QStringLiteral("select ProdCode, MRP from ProductTbl where CompanyCode = ? and ProdName = ? order by ProdENum"),
            {company_code, name}, 1);
        if (found.isEmpty())
            return;
        set_text(Code, n, found[0][0].toString());
        const QVariant mrp = found[0][1];
        set_text(Rate, n, mrp.isValid() && !mrp.isNull() ? ui::num_str(mrp.toDouble()) : QString());
    }

private:
    void refresh_lists() override { read_products(); }

    QString supplier() const { return *supplier_ ? (*supplier_)->currentText() : QString(); }

    void show(int n, data::PagedModel* list)
    {
        ui::show_list(qobject_cast<QComboBox*>(box(Code, n)), list, 0, nullptr);
        ui::show_list(qobject_cast<QComboBox*>(box(Name, n)), list, 1, nullptr);
    }

    // The products that carry the supplier's name, of every company, in the order they come;
    // the first rows read again (the rest as a list is scrolled). What the boxes that show
    // them hold stays.
    void read_products()
    {
        read_for_ = supplier();
        read_ = true;
        read(products_, QString(), {read_for_});
    }

    static void read(data::PagedModel* list, const QString& condition, const QVariantList& params)
    {
        // No supplier: no products.
        const QString sql = params.value(0).toString().isEmpty()
                                ? QStringLiteral("select ProdCode, ProdName, ProdENum from ProductTbl where 1 = 0")
                                : QStringLiteral("select ProdCode, ProdName, ProdENum from ProductTbl where Narration = ?%1 "
                                                 "order by ProdENum")
                                      .arg(condition);
        list->refresh(db_connection, kRefreshRows, sql, params.value(0).toString().isEmpty() ? QVariantList{} : params,
                      QStringLiteral("ProdENum"), true);
    }

    static constexpr int kPageRows = 100;    // rows read at a time as a list is scrolled
    static constexpr int kRefreshRows = 20;  // rows read again: more than an opened list shows

    QComboBox* const* supplier_;
    data::PagedModel* products_;
    data::PagedModel* company_products_;  // row 0's list once the supplier box was left
    QString read_for_;                    // the supplier products_ was read for
    bool read_ = false;
};

LineGrid::Layout supplier_order_layout()
{
    using C = LineGrid::Column;
    // Caption lefts are given in the grid area; the viewport starts at 120.
    LineGrid::Layout s = OrderLineGrid::make_layout(
        QRect(0, 1800, 14895, 4155), QRect(120, 600, 14775, 3360), QRect(14400, 0, 375, 3360), 14400,
        {{C::SrNo, QStringLiteral("lblSrNo"), QStringLiteral("Sr.No"), 120, 735, 360, 120},
         {C::Name, QStringLiteral("lblProdName"), QStringLiteral("Product Name"), 960, 3735, 360, 1200},
         {C::Code, QStringLiteral("lblProdCode"), QStringLiteral("Product Code"), 4800, 2895, 360, 5160},
         {C::Qty, QStringLiteral("lblQty"), QStringLiteral("Quantity"), 7800, 1935, 420, 7920},
         {C::Rate, QStringLiteral("lblRate"), QStringLiteral("Rate"), 9840, 2055, 420, 10080},
         {C::Amt, QStringLiteral("lblAmt"), QStringLiteral("Amount"), 12000, 2295, 420, 12600}});
    return s;
}

}  // namespace

frmSalesOrder::frmSalesOrder(QWidget* parent)
    : OrderForm(shared_setup(QStringLiteral("frmSalesOrder"),
                             DocumentStore::Tables{QStringLiteral("SO_Header_Tbl"), QStringLiteral("SO_Details_Tbl"),
                                                   QStringLiteral("SOENum"), QStringLiteral("RegisterName"),
                                                   QStringLiteral("SONo")},
                             supplier_order_layout(), QStringLiteral("Sales Entry Done succussfully"),
                             QStringLiteral("Transaction  Exist Against This sales Entry"),
                             QStringLiteral("Dialog_SORetrive")),
                QStringLiteral("rptSalesOrder"), parent,
                   [this](QWidget* window, LineGrid::Layout layout) -> LineGrid* {
                       return new SupplierOrderGrid(window, std::move(layout), &cmbSuppName);
                   })
{
    setWindowTitle(QStringLiteral("Sales Order"));
    setFixedSize(ui::px(kWidth), ui::px(kHeight));
    place(Frame1, 0, 120, 14895, 1575);
    place(Frame2, 0, 6000, 14895, 975);

    label(Frame1, "lblSOReg", QStringLiteral(" Register"), 600, 120, 1400);
    cmbSOReg = list_box(Frame1, "cmbSOReg", 2040, 120, 3375, 360);
    label(Frame1, "lblSONo", QStringLiteral("SO No."), 6240, 240, 1400);
    txtSONo = text_box(Frame1, "txtSONo", 7680, 240, 2175, 360);
    label(Frame1, "lblSODate", QStringLiteral("S.O.Date"), 10680, 240, 1400);
    DtpSODate = date_box(Frame1, "DtpSODate");
    place(DtpSODate, 12480, 240, 1815, 360);
    label(Frame1, "lblSuppName", QStringLiteral("Supp. Name"), 600, 840, 1400);
    cmbSuppName = entry_combo(Frame1, "cmbSuppName", 2040, 840, 3375, 360);
    label(Frame1, "lblEntryNo", QStringLiteral("Entry No."), 6240, 840, 1400);
    // The entry number shows, and takes no typing.
    txtEntryNo->setParent(Frame1);
    txtEntryNo->setEnabled(false);
    place(txtEntryNo, 7680, 840, 2175, 360);
    txtEntryNo->show();
    label(Frame1, "lblSOAmt", QStringLiteral("Sales Order Amt"), 10680, 840, 1700);
    txtSOAmt = text_box(Frame1, "txtSOAmt", 12480, 840, 2175, 360, false);

    add_order_buttons();
    paint_window();
    place(cmdSave, 360, 240, 1695, 495);
    place(cmdUpdate, 360, 240, 1695, 495);
    place(cmdAdd, 360, 240, 1695, 495);
    place(cmdCancel, 2040, 240, 1695, 495);
    place(cmdEdit, 2040, 240, 1695, 495);
    place(cmdDelete, 3720, 240, 1695, 495);
    setTabOrder(cmbSOReg, txtSONo);
    setTabOrder(txtSONo, DtpSODate);
    setTabOrder(DtpSODate, cmbSuppName);
    ui::on_lost_focus(cmbSuppName, [this] { guarded([this] { cmbSuppName_LostFocus(); }); });

    number_box_ = txtSONo;
    register_box_ = cmbSOReg;
    lines()->set_total_box(txtSOAmt);

    load();
    // The window opens without a mode: every button shows, Add and Edit uppermost in their places.
    cmdSave->show();
    cmdUpdate->show();
    cmdCancel->show();
    cmdAdd->raise();
    cmdEdit->raise();
}

void frmSalesOrder::paint_window()
{
    // A dark grey window, light blue frames, pale yellow buttons in Arial 12 bold.
    auto fill = [](QWidget* w, const QColor& c) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, c);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    };
    fill(this, QColor(64, 64, 64));
    for (QFrame* f : {Frame1, Frame2, grid()->frame_main_prod, grid()->frame_out_prod, grid()->frame_in_prod})
        fill(f, QColor(128, 128, 255));
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    for (QPushButton* b : Frame2->findChildren<QPushButton*>()) {
        QPalette p = b->palette();
        p.setColor(QPalette::Button, QColor(255, 255, 192));
        b->setPalette(p);
        b->setFont(font);
    }
}

void frmSalesOrder::init_lists()
{
    for (const char* r : {"Sales Register", "SO Reg 14-15", "SO Reg 15-16", "SO Reg 16-17"})
        cmbSOReg->addItem(QString::fromLatin1(r));
    cmbSOReg->setCurrentIndex(-1);
    grid()->set_text(LineGrid::SrNo, 0, QStringLiteral("1"));
    fill_supplier_names(cmbSuppName);
    fill_row0_lists();
}

void frmSalesOrder::clear_data()
{
    txtEntryNo->clear();
    txtSOAmt->clear();
    txtSONo->clear();
    DtpSODate->setDate(QDate::currentDate());
    cmbSOReg->clear();
    cmbSuppName->clear();
    cmbSuppName->setEditText(QString());
    grid()->clear_row0();
    lines()->drop_lists(0);
    grid()->clear_rows();
    grid()->setup();
    stored_register_.clear();
    stored_number_.clear();
    numbered_register_.clear();
    enable_ctrl();
}

void frmSalesOrder::register_lost_focus()
{
    // A new order is numbered in its register. A stored order being edited keeps its number
    // while it stays in its register; moved to another one it is numbered there, and moved
    // back it takes its own number again.
    if (mode() == Mode::Adding) {
        next_doc_no();
        return;
    }
    if (mode() != Mode::Editing)
        return;
    const QString reg = cmbSOReg->currentText();
    if (reg == numbered_register_)
        return;
    numbered_register_ = reg;
    if (reg == stored_register_)
        txtSONo->setText(stored_number_);
    else
        next_doc_no();
}

void frmSalesOrder::save_data()
{
    OrderForm::save_data();
    if (mode() == Mode::Browse && !txtEntryNo->text().isEmpty())
        remember_stored();
}

void frmSalesOrder::update_data()
{
    OrderForm::update_data();
    if (mode() == Mode::Browse)
        remember_stored();
}

void frmSalesOrder::remember_stored()
{
    stored_register_ = cmbSOReg->currentText();
    stored_number_ = number_text(number_value());
}

void frmSalesOrder::new_document() { cmbSuppName->setEnabled(true); }

void frmSalesOrder::cmdAdd_Click()
{
    DocumentForm::cmdAdd_Click();
    // The number comes when the register is left.
    txtSONo->clear();
    cmbSOReg->setFocus();
}

void frmSalesOrder::cmdEdit_Click()
{
    // The supplier of an order is not changed; Add frees the box again.
    cmbSuppName->setEnabled(false);
    DocumentForm::cmdEdit_Click();
    if (mode() == Mode::Editing) {
        numbered_register_ = stored_register_;
        cmbSOReg->setFocus();
    }
}

bool frmSalesOrder::check_header(bool)
{
    return filled(txtSONo->text(), QStringLiteral("Document Number Can Not Blank"), txtSONo, ui::Icon::Information) &&
           filled(cmbSOReg->currentText(), QStringLiteral("Select Sales Register"), cmbSOReg) &&
           filled(cmbSuppName->currentText(), QStringLiteral("Select Supplier From Supplier List"), cmbSuppName);
}

DocumentStore::Values frmSalesOrder::header_values() const
{
    return {
        {QStringLiteral("CompanyCode"), company_code},
        {QStringLiteral("SODate"), DtpSODate->date()},
        {QStringLiteral("RegisterName"), non_null(cmbSOReg->currentText())},
        {QStringLiteral("SuppName"), non_null(cmbSuppName->currentText())},
        {QStringLiteral("SOAmt"), ui::val(txtSOAmt->text())},
        {QStringLiteral("SONo"), number_value()},
    };
}

void frmSalesOrder::show_header(const data::Recordset& h)
{
    txtEntryNo->setText(number_text(h.field(QStringLiteral("SOENum"))));
    const QDate date = data::to_date(h.field(QStringLiteral("SODate")));
    if (date.isValid())
        DtpSODate->setDate(date);
    stored_register_ = h.text(QStringLiteral("RegisterName"));
    stored_number_ = number_text(h.field(QStringLiteral("stored_number")));
    set_combo_text(cmbSOReg, stored_register_);
    set_combo_text(cmbSuppName, h.text(QStringLiteral("SuppName")));
    txtSOAmt->setText(number_text(h.field(QStringLiteral("SOAmt"))));
}

void frmSalesOrder::cmbSuppName_LostFocus()
{
    // Row 0 offers the supplier's products of this company; what its boxes show stays.
    static_cast<SupplierOrderGrid*>(grid())->show_company_lists(0);
    const QString name = cmbSuppName->currentText();
    if (name.isEmpty())
        return;
    const QVariant known =
        db_connection->scalar(QStringLiteral("select SuppENum from SupplierTbl where SuppName = ?"), {name});
    if (known.isValid() && !known.isNull())
        return;
    if (!ui::ask_yes_no(QStringLiteral("Supplier Name is not exits. Do you want to add")))
        return;
    const QString blank = QStringLiteral("");
    db_connection->insert(QStringLiteral("SupplierTbl"),
                          {QStringLiteral("SuppName"), QStringLiteral("BillTo"), QStringLiteral("Address"),
                           QStringLiteral("City"), QStringLiteral("PhoneNo"), QStringLiteral("FaxNo"),
                           QStringLiteral("EmailId"), QStringLiteral("RefName"), QStringLiteral("MobileNo"),
                           QStringLiteral("ServiceTax"), QStringLiteral("Discount"), QStringLiteral("CompanyCode")},
                          {name.toUpper(), blank, blank, blank, blank, blank, blank, blank, blank, 0.0, 0.0,
                           company_code});
}
