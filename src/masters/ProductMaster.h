#pragma once
#include "masters/MasterForm.h"

// The boxes, checks and load steps the two product masters share: the items on sale
// (frmCustomerProductList) and the supplier products (FrmSupplierProduct). Each member
// gives its captions and options as Words and adds its own controls after these boxes.
class ProductMaster : public MasterForm {
    Q_OBJECT
public:
    QLineEdit* txtProdENum;
    QLineEdit* txtProdCode;
    QLineEdit* txtProdName;
    QComboBox* cmbProdType;
    QLineEdit* txtLocation;
    QLineEdit* txtNDP;
    QLineEdit* txtMRP;
    QLineEdit* txtCoast;
    QLineEdit* txtOpStock;
    QLineEdit* txtReOrder;

    // What differs between the two members' boxes.
    struct Words {
        QString code_caption;
        Box code_box;
        QString name_caption;
        QString type_caption;
        QStringList type_items;
        QString cost_caption;
        // The code's duplicate test runs over every company's rows.
        bool code_whole_table = false;
    };
    // The messages every product master shows.
    static void set_texts(Setup& s);

protected:
    ProductMaster(Setup setup, const Words& words, QWidget* parent);

    void load() override;
    // Add runs the load steps first: the type list refilled without a choice, size and
    // place, the boxes disabled.
    void before_add() override;
};
