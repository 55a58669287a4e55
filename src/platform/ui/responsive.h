#pragma once
// Work that may have to wait for another program (the print service) runs on a thread of its
// own, while the windows go on painting themselves: what the user types or clicks meanwhile
// waits until the work has ended.
#include <functional>

namespace orbisk::ui {

// Runs work on a thread of its own and returns when it has ended; meanwhile this thread keeps
// handling its windows' events (input excepted) and shows the busy cursor. Off the program's
// main thread, or without an application object, the work simply runs here. An exception of
// the work is kept and raised here once it has ended.
void run_responsive(const std::function<void()>& work);

}  // namespace orbisk::ui
