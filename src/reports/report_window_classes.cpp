#include "reports/report_windows.h"

frmCryCustomerProductReport::frmCryCustomerProductReport(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmCryCustomerProductReport")), parent) {}
frmCrySupplierProductReport::frmCrySupplierProductReport(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmCrySupplierProductReport")), parent) {}
frmCoveringLetter::frmCoveringLetter(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmCoveringLetter")), parent) {}
frmDateWiseSales::frmDateWiseSales(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmDateWiseSales")), parent) {}
frmpaymentmodewise::frmpaymentmodewise(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmpaymentmodewise")), parent) {}
frmcryDateWisePurchase::frmcryDateWisePurchase(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmcryDateWisePurchase")), parent) {}
frmCrySupplierWisePurchase::frmCrySupplierWisePurchase(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmCrySupplierWisePurchase")), parent) {}
frmCryProductWiseSales::frmCryProductWiseSales(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmCryProductWiseSales")), parent) {}
frmCryCustOutStanding::frmCryCustOutStanding(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmCryCustOutStanding")), parent) {}
frmCrySupplierWiseOutStanding::frmCrySupplierWiseOutStanding(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmCrySupplierWiseOutStanding")), parent) {}
frmOnAccount::frmOnAccount(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmOnAccount")), parent) {}
frmCryPettyCashRep::frmCryPettyCashRep(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmCryPettyCashRep")), parent) {}
frmCustomerLedger::frmCustomerLedger(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmCustomerLedger")), parent) {}
frmSupplierLedger::frmSupplierLedger(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmSupplierLedger")), parent) {}
frmPaymentModeWiseSales::frmPaymentModeWiseSales(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmPaymentModeWiseSales")), parent) {}
frmSalesProductWiseAll::frmSalesProductWiseAll(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmSalesProductWiseAll")), parent) {}
frmCryMenuType::frmCryMenuType(QWidget* parent) : ReportWindow(*report_window_spec(QStringLiteral("frmCryMenuType")), parent) {}
