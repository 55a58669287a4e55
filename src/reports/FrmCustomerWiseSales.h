#pragma once
// The customer-wise sales search: a customer name (picked from the names on sales bills, or
// typed) and View, which shows the customer's bills in the designer CustomerWiseSalesRpt.
// Only a main-window procedure that no menu entry or control reaches opens it.
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

class FrmCustomerWiseSales : public QWidget {
    Q_OBJECT
public:
    explicit FrmCustomerWiseSales(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* cmbCustomerName;
    QPushButton* CmdView;

protected:
    bool event(QEvent* e) override;

private:
    void CmdView_Click();
};
