#include "tables/Dialog_SORetrive.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTreeView>

#include "platform/data/data.h"
#include "platform/ui/events.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/fillers.h"
#include "session/session.h"
#include "tables/frmSalesOrder.h"

using namespace orbisk;
using Kind = RetrieveDialog::Column::Kind;

namespace {

const QString kOrders = QStringLiteral(
    "select SOENum, SONo, SuppName, RegisterName from SO_Header_Tbl where CompanyCode = ?");

RetrieveDialog::Setup options()
{
    RetrieveDialog::Setup o;
    o.name = QStringLiteral("Dialog_SORetrive");
    o.caption = QStringLiteral("Dialog Caption");
    o.columns = {{QStringLiteral("Entry No"), QStringLiteral("SOENum"), Kind::Number, 1095},
                 {QStringLiteral("Doc No"), QStringLiteral("SONo"), Kind::Number, 1095},
                 {QStringLiteral("Bill No"), QString(), Kind::Empty, 1695},
                 {QStringLiteral("Supplier Name"), QStringLiteral("SuppName"), Kind::Text, 3255},
                 {QStringLiteral("Register Name"), QStringLiteral("RegisterName"), Kind::Text, 2175}};
    o.hand_over = [](QString& key) {
        if (auto* w = ui::show_window_as<frmSalesOrder>(QStringLiteral("frmSalesOrder")))
            w->RetriveData(key);
    };
    o.child_window = true;
    o.maximised = false;
    o.fixed_border = true;
    o.geometry_twips = QRect(2760, 3750, 8925, 8700);
    return o;
}

}  // namespace

Dialog_SORetrive::Dialog_SORetrive(QWidget* parent) : RetrieveDialog(options(), parent)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(128, 128, 255));
    setPalette(p);
    setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("Sales Order Register"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setMinimumWidth(Label1->sizeHint().width());
    cmbSORegister = new QComboBox(this);
    cmbSORegister->setObjectName(QStringLiteral("cmbSORegister"));
    cmbSORegister->setMinimumWidth(ui::px(2895));
    Label2 = new QLabel(QStringLiteral("Sales Order No"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cmbSoNo = new QComboBox(this);
    cmbSoNo->setObjectName(QStringLiteral("cmbSoNo"));
    cmbSoNo->setMinimumWidth(ui::px(1500));
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdShowAll = show_all_button([this] { show_all(); });

    filters()->addWidget(Label1);
    filters()->addWidget(cmbSORegister);
    filters()->addWidget(Label2);
    filters()->addWidget(cmbSoNo);
    filters()->addWidget(cmdView);
    filters()->addWidget(cmdShowAll);
    filters()->addStretch(1);

    ui::on_lost_focus(cmbSORegister, [this] { cmbSORegister_LostFocus(); });
    ui::on_lost_focus(cmbSoNo, [this] { cmbSoNo_LostFocus(); });

    load();
}

void Dialog_SORetrive::load()
{
    show_all();
    try {
        fill_combo_from_query(cmbSORegister,
                              QStringLiteral("select distinct RegisterName from SO_Header_Tbl "
                                             "where CompanyCode = ? order by RegisterName"),
                              {company_code});
        cmbSORegister->setCurrentIndex(-1);
    } catch (const data::DbError& e) {
        list_failed(e);
    }
}

void Dialog_SORetrive::show_all() { fill_list(kOrders, {company_code}); }

void Dialog_SORetrive::cmbSORegister_LostFocus()
{
    const QString reg = cmbSORegister->currentText();
    fill_list(kOrders + QStringLiteral(" and RegisterName = ?"), {company_code, reg});
    try {
        fill_combo_from_query(cmbSoNo,
                              QStringLiteral("select distinct SONo from SO_Header_Tbl where CompanyCode = ? and "
                                             "RegisterName = ? and SONo is not null order by SONo"),
                              {company_code, reg});
        cmbSoNo->setCurrentIndex(-1);
    } catch (const data::DbError& e) {
        list_failed(e);
    }
}

void Dialog_SORetrive::cmbSoNo_LostFocus()
{
    fill_list(kOrders + QStringLiteral(" and RegisterName = ? and SONo = ?"),
              {company_code, cmbSORegister->currentText(), number_value(cmbSoNo->currentText())});
}
