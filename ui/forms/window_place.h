#pragma once

// Where a window goes when it is shown, the same in every run time: on its
// first show, if its design asks for it, its frame centred in the room the
// screen's panels leave; after that, its client area back where it was when
// it was hidden, wherever the player had moved it. A client area's place means
// the same to every window manager; a frame's does not.

#include "ui/forms/control_geometry.h"

namespace vantrel {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A rectangle on the screen, in the run time's pixels.
using ScreenRect = PixelRect;

// How far the frame a window manager draws reaches beyond the client area.
struct FrameMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend constexpr bool operator==(const FrameMargins&, const FrameMargins&) = default;
};

// The client area's place that centres its frame in the work area.
constexpr ScreenPoint centredClientPlace(ScreenRect workArea, ScreenRect client, FrameMargins frame)
{
    const int frameWidth = frame.left + client.width + frame.right;
    const int frameHeight = frame.top + client.height + frame.bottom;
    return {workArea.left + (workArea.width - frameWidth) / 2 + frame.left,
            workArea.top + (workArea.height - frameHeight) / 2 + frame.top};
}

static_assert(centredClientPlace({0, 20, 1000, 700}, {0, 0, 300, 200}, {4, 24, 4, 4}) == ScreenPoint{350, 280});

} // namespace vantrel
