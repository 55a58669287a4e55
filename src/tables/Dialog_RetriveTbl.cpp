/*
 * Finds a sales order by its table or its bill number and opens it in frmTable. There are two
 * routes: the option buttons and Show All refill the list, whose chosen row goes to hand_over,
 * while View Table and View Bill query for a single SalesENum and give it to open_found. The
 * constructor builds both filter frames, connects the buttons and only then loads the list and the
 * boxes.
 */
#include "tables/Dialog_RetriveTbl.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <cmath>

#include "platform/data/data.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/window_frame.h"
#include "session/fillers.h"
#include "session/session.h"
#include "tables/frmTable.h"

using namespace orbisk;
using Kind = RetrieveDialog::Column::Kind;

namespace {

// The list's columns take SalesENum, SONo, DocNo and BillDate from these rows, so each query must
// return all four. The last two return the same rows and differ only in order: All Table sorts by
// table, Show All by bill number.
const QString kOpenOrders = QStringLiteral("select * from Sales_Header_Tbl where TableStatus='Open' order by SONO");
const QString kAllOrders = QStringLiteral("select * from Sales_Header_Tbl order by SONO");
const QString kAllByNumber = QStringLiteral("select * from Sales_Header_Tbl  order by DocNo");

void hand_over(QString& key)
{
    // The window pointer can be null, and the key is then not handed on.
    if (auto* w = ui::show_window_as<frmTable>(QStringLiteral("frmTable")))
        w->RetriveData(key);
}

}  // namespace

// The designated initialisers must stay in the order in which Setup declares its members, or this
// does not compile.
Dialog_RetriveTbl::Dialog_RetriveTbl(QWidget* parent)
    : RetrieveDialog({.name = QStringLiteral("Dialog_RetriveTbl"),
                      .caption = QStringLiteral("Dialog Caption"),
                      .columns = {{QStringLiteral("Entry No"), QStringLiteral("SalesENum"), Kind::Number, 1200},
                                  {QStringLiteral("Table No"), QStringLiteral("SONo"), Kind::Text, 2000},
                                  {QStringLiteral("Bill No"), QStringLiteral("DocNo"), Kind::Number, 1500},
                                  {QStringLiteral("Bill Date"), QStringLiteral("BillDate"), Kind::Date, 3000}},
                      .hand_over = hand_over,
                      .child_window = true,
                      .maximised = true,
                      .geometry_twips = QRect(0, 0, 9855, 7965)},
                     parent)
{
    // A fixed tool-window border: a close button only.
    ui::set_border(this, ui::Border::FixedDialog);
    // Left frame: the table and its open order, and which orders the list shows.
    auto* left = new QFrame(this);
    left->setObjectName(QStringLiteral("Frame1"));
    left->setFrameShape(QFrame::Box);
    auto* left_lay = new QHBoxLayout(left);
    lblTableNo = filter_label(QStringLiteral("lblTableNo"), QStringLiteral("Table No"), left);
    cmbTableNo = filter_box(QStringLiteral("cmbTableNo"), 0, left);
    cmbTableNo->setEditable(true);
    // Without this, pressing Enter on a typed table would add the text to the list of open tables.
    cmbTableNo->setInsertPolicy(QComboBox::NoInsert);
    // Must come after setEditable(true), which creates the line edit that holds the completer. The
    // default one completes inline, so typing "1" could turn into "10" when that table is listed.
    cmbTableNo->setCompleter(nullptr);  // a table typed is looked up as typed
    cmbTableNo->setMinimumWidth(180);
    lblTableNo->setBuddy(cmbTableNo);
    cmdViewTable = new QPushButton(QStringLiteral("&View Table"), left);
    cmdViewTable->setObjectName(QStringLiteral("cmdViewTable"));
    // The two option buttons share this frame as parent, and that makes them exclude each other
    // without a button group.
    auto* options = new QFrame(left);
    options->setObjectName(QStringLiteral("Frame3"));
    options->setFrameShape(QFrame::NoFrame);
    auto* options_lay = new QHBoxLayout(options);
    options_lay->setContentsMargins(0, 0, 0, 0);
    OptTableOpenStatus = new QRadioButton(QStringLiteral("Open Table"), options);
    OptTableOpenStatus->setObjectName(QStringLiteral("OptTableOpenStatus"));
    optAllStatus = new QRadioButton(QStringLiteral("All Table"), options);
    optAllStatus->setObjectName(QStringLiteral("optAllStatus"));
    // Marks the choice that the first fill below shows. Setting it in code is not a click, so the
    // list has to be filled explicitly.
    OptTableOpenStatus->setChecked(true);
    options_lay->addWidget(OptTableOpenStatus);
    options_lay->addWidget(optAllStatus);
    left_lay->addWidget(lblTableNo);
    left_lay->addWidget(cmbTableNo);
    left_lay->addWidget(cmdViewTable);
    left_lay->addWidget(options);

    // Right frame: a bill by its number, and every bill.
    auto* right = new QFrame(this);
    right->setObjectName(QStringLiteral("Frame2"));
    right->setFrameShape(QFrame::Box);
    auto* right_lay = new QHBoxLayout(right);
    lblDocNo = filter_label(QStringLiteral("lblDocNo"), QStringLiteral("Bill No"), right);
    cmbDocNo = filter_box(QStringLiteral("cmbDocNo"), 0, right);
    cmbDocNo->setEditable(true);
    cmbDocNo->setInsertPolicy(QComboBox::NoInsert);
    cmbDocNo->setMinimumWidth(140);
    // The company's bill numbers, a page at a time as the list scrolls; no completer walks it.
    number_list(cmbDocNo, QStringLiteral("DocNo"), QStringLiteral("The bill numbers could not be read:\n"));
    lblDocNo->setBuddy(cmbDocNo);
    cmdView = view_button(QStringLiteral("View &Bill"), right);
    cmdShowAll = show_all_button([this] { fill_list(kAllByNumber); }, right);
    right_lay->addWidget(lblDocNo);
    right_lay->addWidget(cmbDocNo);
    right_lay->addWidget(cmdView);
    right_lay->addWidget(cmdShowAll);

    lblSalesRegister = filter_label(QStringLiteral("lblSalesRegister"), QStringLiteral("Purchase Register"));
    cmbSalesRegister = filter_box(QStringLiteral("cmbSalesRegister"));
    lblSalesRegister->hide();
    cmbSalesRegister->hide();
    add_filters({left, right});

    ui::on_click(cmdViewTable, [this] { cmdViewTable_Click(); });
    ui::on_click(cmdView, [this] { cmdView_Click(); });
    ui::on_click(OptTableOpenStatus, [this] { fill_list(kOpenOrders); });
    ui::on_click(optAllStatus, [this] { fill_list(kAllOrders); });

    // Load.
    cmbSalesRegister->addItems({QStringLiteral("Sales Register"), QStringLiteral("Non-Chargable")});
    fill_doc_numbers();
    fill_list(kOpenOrders);
    // A failure here is reported and goes no further, so the window still opens and a table number
    // can be typed by hand. Let out of the constructor, the exception would leave no window at
    // all.
    try {
        fill_combo_from_query(cmbTableNo, QStringLiteral("select distinct(SONO) from Sales_Header_Tbl where "
                                                         "TableStatus='Open' order by sono"));
    } catch (const data::DbError& e) {
        ui::msg_box(QStringLiteral("The tables could not be read:\n") + e.text(), ui::Icon::Exclamation);
    }
}

// Orders without a bill number are left out, and a number that several orders carry is offered
// once. The company is bound at the time of the call, so the session must be set before the window
// is made.
void Dialog_RetriveTbl::fill_doc_numbers()
{
    fill_numbers(cmbDocNo,
                 QStringLiteral("select distinct DocNo from Sales_Header_Tbl where CompanyCode = ? "
                                "and DocNo is not null order by DocNo"),
                 {company_code}, QStringLiteral("DocNo"), QStringLiteral("The bill numbers could not be read:\n"));
}

void Dialog_RetriveTbl::cmdViewTable_Click()
{
    const QString table = cmbTableNo->currentText();
    // Only an entirely empty box is stopped here; any other text is looked up exactly as it
    // stands, spaces included.
    if (table.isEmpty()) {
        ui::msg_box(QStringLiteral("Select table number"));
        return;
    }
    QVariant key;
    // If several open orders carry the same table, the highest entry number wins: with 7 and 12
    // both open, 12 is opened.
    if (!look_up(QStringLiteral("select SalesENum from Sales_Header_Tbl where SONo = ? and TableStatus = ? "
                                "order by SalesENum desc limit 1"),
                 {table, QStringLiteral("Open")}, QStringLiteral("The table's order could not be looked up:\n"), key))
        return;
    open_found(key);
}

void Dialog_RetriveTbl::cmdView_Click()
{
    // The number the text begins with ("4x" is bill 4); a text that begins with none, or a
    // number no bill can have (a fraction), finds nothing.
    static const QRegularExpression leading(QStringLiteral("^[ \\t]*[+-]?(\\d|\\.\\d)"));
    const QString text = cmbDocNo->currentText();
    // The number alone does not show whether the text began with one, so the pattern is tested
    // beside it.
    const double number = ui::val(text);
    QVariant key;
    // The tests run from left to right and look_up comes last, so the conversion to qlonglong sees
    // only whole numbers within the signed 32-bit range. "4x" gives 4 and is looked up; "4.5"
    // differs from its floor, 4, and skips the query. Only a look_up that returns false leaves the
    // method here; text that fails an earlier test goes on with the key still unset.
    if (leading.match(text).hasMatch() && number == std::floor(number) && std::fabs(number) <= 2147483647.0 &&
        !look_up(QStringLiteral("select SalesENum from Sales_Header_Tbl where DocNo = ? limit 1"), {qlonglong(number)},
                 QStringLiteral("The bill could not be looked up:\n"), key))
        return;
    // Gets an unset key when the text named no possible bill, so open_found has to deal with that
    // case as well as with a found order.
    open_found(key);
}
