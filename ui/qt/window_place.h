#pragma once

#include "ui/qt/x11_window.h"

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <memory>
#include <optional>

namespace vantrel::qt {

class FormFrame;

// Where a window goes when it is shown: on its first show its frame, as the
// window manager draws it, centred in the room the panels leave; after that,
// its client area back where it was hidden, wherever the player had moved it.
// A client area's place means the same to every manager, a frame's does not.
class WindowPlace {
public:
    explicit WindowPlace(FormFrame& window) : m_window(window) {}

    // Before the window's first show.
    void centre();
    // As the window is hidden.
    void remember();
    // Before the window is shown again.
    void restore();

private:
    void centreIn(QMargins frame);

    FormFrame& m_window;
    QRect m_workArea;
    QMargins m_frame; // the frame the window was centred with
    std::unique_ptr<x11::FrameExtentsWatch> m_watch;
    std::optional<QPoint> m_hiddenAt;
};

} // namespace vantrel::qt
