/*
 * Builds two plain windows whose controls are created, named and placed but connected to no slots.
 * Both constructors work in twips through the ui helpers, parent each control to the window or to
 * a frame inside it, and end with the same load step. Qt parents own their children, so the
 * control pointers kept as fields are never deleted here.
 */
#include "reports/placeholders.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/session.h"

using namespace orbisk;

namespace {

// Load of both windows: a fresh shared connection, and the hourglass shown and taken
// away again at once.
void load_placeholder()
{
    open_connection();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::restoreOverrideCursor();
}

void grey(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    w->setPalette(pal);
    // A plain child widget does not paint its Window colour by itself; without this the frame
    // would keep its parent's look.
    w->setAutoFillBackground(true);
}

// Recolours the widget's text as a side effect but only returns the font, so the caller still has
// to set it. Three palette roles are changed because label, entry and button text are drawn with
// different ones.
QFont blue_bold(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    pal.setColor(QPalette::Text, QColor(0, 0, 255));
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    w->setPalette(pal);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

}  // namespace

rptStockReport::rptStockReport(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("rptStockReport"));
    setProperty(ui::kStandaloneProperty, true);
    setWindowTitle(QStringLiteral("Stock Report"));
    resize(ui::px(4680), ui::px(3090));
    grey(this);

    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdView->setGeometry(ui::rect_twips(8040, 240, 2055, 495));

    CmbStockType = new QComboBox(this);
    CmbStockType->setObjectName(QStringLiteral("CmbStockType"));
    CmbStockType->setFont(blue_bold(CmbStockType));
    CmbStockType->addItem(QStringLiteral("Stock Statement"));
    CmbStockType->setGeometry(ui::rect_twips(240, 240, 2775, 420));

    FrmProdWise = new QFrame(this);
    FrmProdWise->setObjectName(QStringLiteral("FrmProdWise"));
    FrmProdWise->setGeometry(ui::rect_twips(3360, 120, 4455, 615));
    grey(FrmProdWise);
    // Both options are children of the frame, so picking one clears the other, and their places
    // count from the frame's corner: left 120 here is 3360 + 120 = 3480 twips from the window's
    // edge.
    OptNameWise = new QRadioButton(QStringLiteral("Name Wise"), FrmProdWise);
    OptNameWise->setObjectName(QStringLiteral("OptNameWise"));
    OptNameWise->setFont(blue_bold(OptNameWise));
    OptNameWise->setGeometry(ui::rect_twips(120, 240, 1935, 255));
    OptCodeWise = new QRadioButton(QStringLiteral("Code Wise"), FrmProdWise);
    OptCodeWise->setObjectName(QStringLiteral("OptCodeWise"));
    OptCodeWise->setFont(blue_bold(OptCodeWise));
    OptCodeWise->setGeometry(ui::rect_twips(2280, 240, 1935, 255));

    CRV_StockRpt = new QWidget(this);
    CRV_StockRpt->setObjectName(QStringLiteral("CRV_StockRpt"));
    CRV_StockRpt->setGeometry(ui::rect_twips(0, 1200, 11805, 7965));

    load_placeholder();
}

// Unloading it leaves the shared connection open: every other window reads through it.
frmPurchaseSlip::frmPurchaseSlip(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPurchaseSlip"));
    setProperty(ui::kStandaloneProperty, true);
    setWindowTitle(QStringLiteral("Purchase Slip"));
    resize(ui::px(4680), ui::px(3090));
    CRViewer1 = new QWidget(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    CRViewer1->setGeometry(ui::rect_twips(0, 0, 16845, 8205));
    load_placeholder();
}
