#pragma once
#include "session/SingleListMaster.h"

class QComboBox;

// The login users of the company: user name, password and user type. A password is
// stored only as its salted hash and never shown; every Update needs it typed again.
class frmUserTbl : public SingleListMaster {
    Q_OBJECT
public:
    explicit frmUserTbl(QWidget* parent = nullptr);

protected:
    void show_further(const orbisk::data::Recordset* rs) override;
    bool check_further(bool updating) override;
    void write_further(MasterStore::Row& row) override;

private:
    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QComboBox* cmbUserType;
};
