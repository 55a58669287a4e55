#pragma once
// The purchase bill list: the session company's purchase bills, narrowed by register and by
// number as the user leaves those boxes; a double-click opens a bill in the purchase bill
// window. A RetrieveDialog of fixed size that is never maximised.
#include "platform/data/data.h"
#include "session/RetrieveDialog.h"

class QComboBox;
class QLabel;
class QPushButton;
namespace orbisk::data {
class PagedModel;
}

class Dialog_PurchaseRetrive : public RetrieveDialog {
    Q_OBJECT
public:
    explicit Dialog_PurchaseRetrive(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* cmbPurchaseRegister;
    QLabel* Label2;
    QComboBox* cmbDocNo;
    QPushButton* cmdView;
    QPushButton* cmdShowAll;

private:
    void load();
    void show_all();
    void cmbPurchaseRegister_LostFocus();
    void cmbDocNo_LostFocus();
    void cmdView_Click();

    orbisk::data::PagedModel* numbers_;
};
