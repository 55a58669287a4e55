#pragma once
// Two report windows that stand on their own and have no working commands yet: the stock
// report (its list, options and View do nothing) and the purchase slip (an empty area
// kept for a viewer). The main window's ShowStockReport opens the first; nothing opens the
// second.
#include <QWidget>

class QComboBox;
class QFrame;
class QPushButton;
class QRadioButton;

class rptStockReport : public QWidget {
    Q_OBJECT
public:
    explicit rptStockReport(QWidget* parent = nullptr);

    QPushButton* cmdView;
    QComboBox* CmbStockType;
    QFrame* FrmProdWise;
    QRadioButton* OptNameWise;
    QRadioButton* OptCodeWise;
    QWidget* CRV_StockRpt;
};

class frmPurchaseSlip : public QWidget {
    Q_OBJECT
public:
    explicit frmPurchaseSlip(QWidget* parent = nullptr);

    QWidget* CRViewer1;
};
