#pragma once
#include <QDeadlineTimer>
#include <QWidget>
#include <chrono>

#include "platform/data/data.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QTimer;

// Failed sign-ins in a row. From the third on, each failure makes the next try wait: one
// unit (a second), then twice as long each time, at most 30 units.
class SignInThrottle {
public:
    // Counts a failed try; returns how long the next one has to wait (zero for none).
    std::chrono::milliseconds failed(std::chrono::milliseconds unit);
    void succeeded() { failures_ = 0; }
    int failures_in_a_row() const { return failures_; }

private:
    int failures_ = 0;
};

// The sign-in window: the program's first window.
class frmLogin : public QWidget {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // The unit of the waits after failed sign-ins (one second; tests make it shorter).
    static void set_wait_unit(std::chrono::milliseconds unit);

private:
    void load();
    void cmdLogin_Click();
    void start_wait(std::chrono::milliseconds wait);
    void show_wait();
    void end_wait();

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

    // The wait after failed sign-ins: the Login button is off until tmrWait fires, and
    // lblWait counts the seconds down (tmrTick).
    QLabel* lblWait;
    QTimer* tmrWait;
    QTimer* tmrTick;
    QDeadlineTimer wait_until_;
    SignInThrottle throttle_;
};
