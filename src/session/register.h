#pragma once
// Each subsystem registers its windows and menu procedures with the window registry.
void register_session_windows();
