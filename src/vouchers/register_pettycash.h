#pragma once
// Registers the petty-cash window, its list and its voucher print.
void register_pettycash_windows();
