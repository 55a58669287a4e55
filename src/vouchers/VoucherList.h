#pragma once
// The receipt and payment lists: a RetrieveDialog over a voucher header table with the
// columns "Entry No", "Mode", "Voucher No", "Voucher Date" and an always empty "Bill No",
// listing the session company's vouchers. A double-click opens the voucher in its window
// (RetriveData) and closes the list. The register box "PO Register" and View are there but
// do nothing.
//
// DialogREList lists REHeaderTbl for frmReceipt, in a window of its own; Dialoag_PYList
// lists PYHeaderTbl for frmPayment, as a child of the main window.
#include "session/RetrieveDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

class VoucherList : public RetrieveDialog {
    Q_OBJECT
public:
    QLabel* lblRegisterName;
    QComboBox* cmbRegisterName;
    QPushButton* cmdView;

protected:
    struct Setup {
        QString name, caption;
        QString header_table;   // REHeaderTbl
        QString voucher_window;  // frmReceipt
        bool child_window = true;
        QRect geometry_twips;
    };
    explicit VoucherList(const Setup& setup, QWidget* parent = nullptr);
};

class DialogREList : public VoucherList {
    Q_OBJECT
public:
    explicit DialogREList(QWidget* parent = nullptr);
};

class Dialoag_PYList : public VoucherList {
    Q_OBJECT
public:
    explicit Dialoag_PYList(QWidget* parent = nullptr);
};
