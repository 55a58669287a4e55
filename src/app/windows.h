#pragma once
// Registers every window and menu procedure of the program with the window registry.
void register_all_windows();

// The program's names as settings and windows use them. No display name is set: the window
// manager would append it to every window's caption.
void set_program_names();
