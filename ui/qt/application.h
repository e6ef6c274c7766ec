#pragma once

// The start and the end of the program on Qt: the application object, what is
// said when no display can be opened or drawn on, and what is said when the
// game fails.

#include <QTranslator>

#include <functional>
#include <memory>
#include <string_view>

namespace vantrel::qt {

class QtRuntime;

// Makes the application for the desktop entry `desktopFileName` (which names
// the game's windows to the desktop), with Qt's own texts in `language` (as
// po/LINGUAS names it; empty for English), then a run time, and runs `game`
// on it. A failure anywhere ends the program with one line on stderr, a
// message box where a display is open, and status 1.
int runApplication(int& argc, char** argv, std::string_view desktopFileName, std::string_view language,
                   const std::function<int(QtRuntime&)>& game);

// Installs Qt's own translations for `language` (its names of keys in the
// menus' shortcuts: "Strg+N"), as long as what it returns lives; none when
// Qt has none for it.
std::unique_ptr<QTranslator> translateQt(std::string_view language);

} // namespace vantrel::qt
