/*
 * Declares a thin class for each report window, adding only a constructor to ReportWindow. A new
 * window takes four steps that must agree on one name: a class here, its constructor in
 * report_window_classes.cpp, a design in make_designs and a line in register_reports_windows.
 */
#pragma once
// The report windows of the Reports menu, one class each; what each shows and how it looks
// is its ReportWindowDesign (report_windows.cpp).
#include "reports/ReportWindow.h"

// Takes no input: its design shows the report as the window opens.
class frmCryCustomerProductReport : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCryCustomerProductReport(QWidget* parent = nullptr);
};

class frmCrySupplierProductReport : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCrySupplierProductReport(QWidget* parent = nullptr);
};

class frmCoveringLetter : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCoveringLetter(QWidget* parent = nullptr);
};

class frmDateWiseSales : public ReportWindow {
    Q_OBJECT
public:
    explicit frmDateWiseSales(QWidget* parent = nullptr);
};

// Filters by payment mode as well as dates; frmPaymentModeWiseSales takes the dates only.
class frmpaymentmodewise : public ReportWindow {
    Q_OBJECT
public:
    explicit frmpaymentmodewise(QWidget* parent = nullptr);
};

class frmcryDateWisePurchase : public ReportWindow {
    Q_OBJECT
public:
    explicit frmcryDateWisePurchase(QWidget* parent = nullptr);
};

class frmCrySupplierWisePurchase : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCrySupplierWisePurchase(QWidget* parent = nullptr);
};

// The only one with three lists, for product code, name and type, next to its dates.
class frmCryProductWiseSales : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCryProductWiseSales(QWidget* parent = nullptr);
};

class frmCryCustOutStanding : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCryCustOutStanding(QWidget* parent = nullptr);
};

// Asks for a supplier but no dates, unlike its customer counterpart.
class frmCrySupplierWiseOutStanding : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCrySupplierWiseOutStanding(QWidget* parent = nullptr);
};

class frmOnAccount : public ReportWindow {
    Q_OBJECT
public:
    explicit frmOnAccount(QWidget* parent = nullptr);
};

class frmCryPettyCashRep : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCryPettyCashRep(QWidget* parent = nullptr);
};

// Shares its layout with frmSupplierLedger through party_ledger, so a change there moves both.
class frmCustomerLedger : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCustomerLedger(QWidget* parent = nullptr);
};

class frmSupplierLedger : public ReportWindow {
    Q_OBJECT
public:
    explicit frmSupplierLedger(QWidget* parent = nullptr);
};

class frmPaymentModeWiseSales : public ReportWindow {
    Q_OBJECT
public:
    explicit frmPaymentModeWiseSales(QWidget* parent = nullptr);
};

class frmSalesProductWiseAll : public ReportWindow {
    Q_OBJECT
public:
    explicit frmSalesProductWiseAll(QWidget* parent = nullptr);
};

class frmCryMenuType : public ReportWindow {
    Q_OBJECT
public:
    explicit frmCryMenuType(QWidget* parent = nullptr);
};

