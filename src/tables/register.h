#pragma once
// Registers the table order windows (frmTable, Dialog_RetriveTbl).
void register_tables_windows();
