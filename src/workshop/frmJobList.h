#pragma once
#include "masters/MasterForm.h"

// The workshop's jobs (JobTbl), shared by every company: code, description, job type,
// amount and narration. The estimate offers their codes and descriptions.
class frmJobList : public MasterForm {
    Q_OBJECT
public:
    explicit frmJobList(QWidget* parent = nullptr);

    QLineEdit* txtJobENum;
    QLineEdit* txtJobCode;
    QLineEdit* txtJobDesc;
    QComboBox* cmbJobType;
    QLineEdit* txtAmount;
    QPlainTextEdit* txtNarration;
};
