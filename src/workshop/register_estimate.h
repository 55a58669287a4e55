#pragma once
// The estimate and job card windows (no menu entry reaches them; the main window's
// procedures open the estimate and the first job card).
void register_estimate_windows();
