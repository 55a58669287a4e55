/*
 * Gives each report window class its constructor, which finds the design stored under the class's
 * own name and hands it to ReportWindow. No class adds behaviour of its own here, so a change to a
 * window's inputs, query or layout belongs in its design.
 */
#include "reports/report_windows.h"

// The lookup returns nullptr for an unknown name and the result is dereferenced at once, so the
// string must match a design name exactly. The reference passed on points into a table that is
// built once and not changed afterwards, so it stays valid while the window lives.
frmCryCustomerProductReport::frmCryCustomerProductReport(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmCryCustomerProductReport")), parent) {}
frmCrySupplierProductReport::frmCrySupplierProductReport(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmCrySupplierProductReport")), parent) {}
frmCoveringLetter::frmCoveringLetter(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmCoveringLetter")), parent) {}
frmDateWiseSales::frmDateWiseSales(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmDateWiseSales")), parent) {}
// The lookup is case-sensitive: this name is all lower case, while frmPaymentModeWiseSales below
// is a different window with its own design.
frmpaymentmodewise::frmpaymentmodewise(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmpaymentmodewise")), parent) {}
frmcryDateWisePurchase::frmcryDateWisePurchase(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmcryDateWisePurchase")), parent) {}
frmCrySupplierWisePurchase::frmCrySupplierWisePurchase(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmCrySupplierWisePurchase")), parent) {}
frmCryProductWiseSales::frmCryProductWiseSales(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmCryProductWiseSales")), parent) {}
frmCryCustOutStanding::frmCryCustOutStanding(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmCryCustOutStanding")), parent) {}
frmCrySupplierWiseOutStanding::frmCrySupplierWiseOutStanding(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmCrySupplierWiseOutStanding")), parent) {}
frmOnAccount::frmOnAccount(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmOnAccount")), parent) {}
frmCryPettyCashRep::frmCryPettyCashRep(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmCryPettyCashRep")), parent) {}
frmCustomerLedger::frmCustomerLedger(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmCustomerLedger")), parent) {}
frmSupplierLedger::frmSupplierLedger(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmSupplierLedger")), parent) {}
frmPaymentModeWiseSales::frmPaymentModeWiseSales(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmPaymentModeWiseSales")), parent) {}
frmSalesProductWiseAll::frmSalesProductWiseAll(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmSalesProductWiseAll")), parent) {}
frmCryMenuType::frmCryMenuType(QWidget* parent) : ReportWindow(*report_window_design(QStringLiteral("frmCryMenuType")), parent) {}
