#pragma once

namespace vantrel::qt::wayland {

// Whether the game is a Wayland client.
bool running();

// Whether the compositor draws the windows' frames when asked to
// (xdg-decoration, server side): then the game draws no title bar of its own.
bool drawsDecorations();

} // namespace vantrel::qt::wayland
