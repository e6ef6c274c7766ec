#pragma once

// The start and the end of the program on Qt: the application object, what is
// said when no display can be opened or drawn on, and what is said when the
// game fails.

#include <functional>
#include <string_view>

namespace vantrel::qt {

class QtRuntime;

// Makes the application for the desktop entry `desktopFileName` (which names
// the game's windows to the desktop), then a run time, and runs `game` on it.
// A failure anywhere ends the program with one line on stderr, a message box
// where a display is open, and status 1.
int runApplication(int& argc, char** argv, std::string_view desktopFileName,
                   const std::function<int(QtRuntime&)>& game);

} // namespace vantrel::qt
