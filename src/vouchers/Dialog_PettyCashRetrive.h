#pragma once
// The petty-cash list "Petty Cash": a RetrieveDialog over the company's PettyCashTbl rows.
// View narrows it to one register ("Cash In" the receipts, "Cash Out" the payments), Show All
// lists every entry again, and a double-click hands the entry to the petty-cash window
// frmPettyCash through its FillPageData.
#include "session/RetrieveDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

class Dialog_PettyCashRetrive : public RetrieveDialog {
    Q_OBJECT
public:
    explicit Dialog_PettyCashRetrive(QWidget* parent = nullptr);

    QLabel* Label1;  // "PO Register"
    QComboBox* cmbRegister;
    QPushButton* cmdView;
    QPushButton* cmdShowAll;

    // The stored register a choice of the register box stands for ("Cash In": "Cash
    // Receipt", "Cash Out": "Cash Payment"); no choice: entries saved without a register.
    static QString stored_register(const QString& choice);

private:
    void cmdView_Click();
    void cmdShowAll_Click();
};
