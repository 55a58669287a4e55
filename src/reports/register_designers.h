#pragma once
// The report designers' windows, the customer-wise sales window, and the main window's
// "CustomerRpt" and "SupplierRpt" actions (the hidden Master Reports entries).
void register_designer_windows();
