#pragma once

// What the screen shows: a picture of it, taken on the X server under Wine
// (which cannot read another program's pixels itself) or through the screen's
// device context on Windows.

#include "tests/win32/files.h"
#include "tests/win32/harness.h"

#include <functional>
#include <optional>

namespace vantrel::win32test {

class ScreenShot {
public:
    explicit ScreenShot(Picture picture) : m_picture(std::move(picture)) {}

    int width() const { return m_picture.width; }
    int height() const { return m_picture.height; }
    Rgb at(int x, int y) const;
    // The pixel at a point of a window's client area.
    Rgb at(HWND window, POINT client) const;
    // How many pixels of a window's client rectangle are of that colour.
    int count(HWND window, RECT client, const std::function<bool(Rgb)>& matches) const;

private:
    Picture m_picture;
};

std::optional<ScreenShot> grabScreen(const Options& options);

// Everything a test says about one picture of the screen.
using Verdict = std::function<void(Checks&, const ScreenShot&)>;

// Takes pictures until one passes the whole verdict, or the time is up, and
// returns the last. The program paints its controls one after another, so a
// picture is judged whole or not at all: when none passes, the failures of the
// last picture are recorded.
std::optional<ScreenShot> waitForScreen(Context& context, const Verdict& verdict, std::string_view what);

} // namespace vantrel::win32test
