#pragma once

#include <memory>

class QWindow;

namespace vantrel::qt::wayland {

// Whether the game is a Wayland client.
bool running();

// Whether the compositor draws the windows' frames when asked to
// (xdg-decoration, server side): then the game draws no title bar of its own.
bool drawsDecorations();

// Keeps a window out of the task manager and the window switcher where the
// compositor takes KDE's plasma-shell protocol for it (kwin): Qt's surface of
// the window is new at each show, and is told anew, before its first frame.
class OutOfTaskList {
public:
    virtual ~OutOfTaskList() = default;
    // At each expose of the window: its surface is told once.
    virtual void exposed() = 0;
    // Once the window is hidden: its surface is gone.
    virtual void hidden() = 0;
};
// Nothing where the game is no Wayland client.
std::unique_ptr<OutOfTaskList> keepOutOfTaskList(QWindow& window);

} // namespace vantrel::qt::wayland
