#pragma once
// The supplier order list: the session company's orders, narrowed by register and by order
// number as the user leaves those boxes; a double-click opens an order in the supplier order
// window. A RetrieveDialog of fixed size.
#include "session/RetrieveDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

class Dialog_SORetrive : public RetrieveDialog {
    Q_OBJECT
public:
    explicit Dialog_SORetrive(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* cmbSORegister;
    QLabel* Label2;
    QComboBox* cmbSoNo;
    QPushButton* cmdView;  // no action
    QPushButton* cmdShowAll;

private:
    void load();
    void show_all();
    void cmbSORegister_LostFocus();
    void cmbSoNo_LostFocus();
};
