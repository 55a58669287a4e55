#pragma once
// Registers every window and menu procedure of the program with the window registry.
void register_all_windows();
