#pragma once

#include <memory>

class QWindow;

namespace vantrel::qt::wayland {

// Whether the game is a Wayland client.
bool running();

// Whether the compositor draws the windows' frames when asked to
// (xdg-decoration, server side): then the game draws no title bar of its own.
bool drawsDecorations();

// What the game tells the compositor of one window on Qt's own connection,
// beyond what Qt tells: Qt makes the window's surface anew at each show, and
// it is told anew, before its first frame.
struct SurfaceHints {
    // Out of the task manager and the window switcher, where the compositor
    // takes KDE's plasma-shell protocol for it (kwin).
    bool outOfTaskList;
    // A maximum size the same as the minimum, where Qt declares none: Qt 6.4
    // sizes the surface by the window's own maximum, which stays open, so
    // that a state the compositor insists on is still filled.
    bool fixedSize;
};
class SurfaceTeller {
public:
    virtual ~SurfaceTeller() = default;
    // At each expose of the window: its surface is told once.
    virtual void exposed() = 0;
    // Once the window is hidden: its surface is gone.
    virtual void hidden() = 0;
};
// Nothing where the game is no Wayland client, or has nothing to tell.
std::unique_ptr<SurfaceTeller> tellSurface(QWindow& window, SurfaceHints hints);

} // namespace vantrel::qt::wayland
