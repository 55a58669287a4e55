#pragma once
// The receipt and payment vouchers and their lists.
void register_receipt_windows();
