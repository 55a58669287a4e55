/*
 * Declares the one call that registers the master windows by name.
 */
#pragma once
void register_masters_windows();
