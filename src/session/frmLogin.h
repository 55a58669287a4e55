#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;

// The sign-in window: the program's first window.
class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

private:
    void load();
    void cmdLogin_Click();

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* txtUserCode;
    QLabel* Label3;
    QLineEdit* txtPassword;
    QLabel* Label4;
    QComboBox* cmbDept;
    QPushButton* cmdLogin;
    QPushButton* CmdQuit;
    QLabel* Label6;
};
