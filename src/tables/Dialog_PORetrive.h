#pragma once
// The kitchen order ticket list: the session company's tickets, with a number filter that
// narrows the list when it is left; a double-click opens a ticket in the ticket window.
// A maximised RetrieveDialog.
#include "session/RetrieveDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

class Dialog_PORetrive : public RetrieveDialog {
    Q_OBJECT
public:
    explicit Dialog_PORetrive(QWidget* parent = nullptr);

    QLabel* Label1;
    QComboBox* cmbPoRegister;  // nothing fills it
    QLabel* Label2;
    QComboBox* cmbPoNo;
    QPushButton* cmdView;      // no action
    QPushButton* cmdShowAll;

private:
    void show_all();
    void cmbPoNo_LostFocus();
};
