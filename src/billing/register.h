/*
 * Declares the call that registers the billing windows by name.
 */
#pragma once
void register_billing_windows();
