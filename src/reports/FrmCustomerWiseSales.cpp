#include "reports/FrmCustomerWiseSales.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include "platform/ui/twips.h"
#include "reports/designer_reports.h"
#include "session/fillers.h"

using namespace orbisk;

FrmCustomerWiseSales::FrmCustomerWiseSales(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCustomerWiseSales"));
    setWindowTitle(QStringLiteral("Customer Wise Sales Search"));
    setFixedSize(ui::px(6060), ui::px(2565));

    Label1 = new QLabel(QStringLiteral("Customer Name"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::rect_twips(240, 480, 1695, 375));

    cmbCustomerName = new QComboBox(this);
    cmbCustomerName->setObjectName(QStringLiteral("cmbCustomerName"));
    cmbCustomerName->setEditable(true);
    cmbCustomerName->setInsertPolicy(QComboBox::NoInsert);
    cmbCustomerName->setGeometry(ui::rect_twips(2160, 480, 3135, 315));
    Label1->setBuddy(cmbCustomerName);

    CmdView = new QPushButton(QStringLiteral("&View"), this);
    CmdView->setObjectName(QStringLiteral("CmdView"));
    CmdView->setGeometry(ui::rect_twips(2280, 1080, 1575, 615));
    connect(CmdView, &QPushButton::clicked, this, [this] { CmdView_Click(); });

    // Load: the customer names of every sales bill, of all companies, each once.
    fill_combo_paged(cmbCustomerName, QStringLiteral("Select distinct(CustName) From Sales_Header_Tbl order by CustName"), {},
                     QStringLiteral("CustName"), false, QStringLiteral("CustName"));
    cmbCustomerName->setFocus();
}

bool FrmCustomerWiseSales::event(QEvent* e)
{
    // A fixed single border: no minimise or maximise button in the main window.
    if (e->type() == QEvent::ParentChange)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    return QWidget::event(e);
}

// The name as it stands in the box, typed or picked; the window stays open.
void FrmCustomerWiseSales::CmdView_Click() { launch_designer(QStringLiteral("CustomerWiseSalesRpt"), cmbCustomerName->currentText()); }
