#pragma once

#include <QMargins>

#include <functional>
#include <memory>

class QWindow;

namespace vantrel::qt::x11 {

// What a window tells an X11 window manager beyond what Qt's window flags say,
// so that no manager's own policy decides for it.
struct WindowHints {
    bool toolWindow;     // stands over the main window, out of the task bar and pager, never minimised
    bool minimiseButton; // the player may minimise it
};

// Whether the game is an X11 client.
bool running();

// Asks the server, without waiting, for what the game will name to the window
// manager, once the application has its connection.
void prepare();

// Sets the hints on a created window that is not mapped: the functions and
// decorations the manager may offer (never resize or maximise), the window it
// stands over, and for a tool window the states that keep it out of the task
// bar and the pager.
void setHints(const QWindow& window, const WindowHints& hints);

// Asks the manager to publish the frame it will put around a created window
// that was never mapped, without waiting for the answer: watchFrameExtents
// hears it.
void askForFrameExtents(const QWindow& window);

// Calls `changed` with the frame each time the manager publishes it anew for
// `window`, for as long as the watch lives: some managers only tell the frame
// they draw once the window is mapped.
class FrameExtentsWatch {
public:
    virtual ~FrameExtentsWatch() = default;
};
std::unique_ptr<FrameExtentsWatch> watchFrameExtents(const QWindow& window, std::function<void(QMargins)> changed);

} // namespace vantrel::qt::x11
