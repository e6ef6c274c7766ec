/*
 * Finds out whether the compositor will frame the windows, by asking it over a short-lived second
 * connection. A first round trip collects the interfaces on offer in Offers; a second, after an
 * unshown window has requested server-side decoration, brings the mode chosen. Callbacks write to
 * Offers through their data pointer, so it must outlive both trips. The answer is worked out once
 * and kept.
 */
#include "ui/qt/wayland_compositor.h"

#include <QGuiApplication>

#include <wayland-client.h>

#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace vantrel::qt::wayland {

namespace {

// The destroy function is part of the type, so an Owned pointer stores nothing beside the proxy.
template <typename Proxy, void (*destroy)(Proxy*)>
struct Destroyer {
    void operator()(Proxy* proxy) const { destroy(proxy); }
};
template <typename Proxy, void (*destroy)(Proxy*)>
using Owned = std::unique_ptr<Proxy, Destroyer<Proxy, destroy>>;

// What the compositor announces and answers, on a connection of the game's own.
struct Offers {
    Owned<wl_compositor, wl_compositor_destroy> compositor;
    Owned<xdg_wm_base, xdg_wm_base_destroy> shell;
    Owned<zxdg_decoration_manager_v1, zxdg_decoration_manager_v1_destroy> decorations;
    // Zero is neither of the protocol's modes, so it stands for no answer yet.
    std::uint32_t mode = 0;
};

// Runs once for each global during the first round trip. Binding at version 1 works with whatever
// higher version is announced and keeps later events, for which the listeners have no handler,
// from being sent.
void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto& offers = *static_cast<Offers*>(data);
    const std::string_view offered(interface);
    if (offered == wl_compositor_interface.name)
        offers.compositor.reset(
            static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1)));
    else if (offered == xdg_wm_base_interface.name)
        offers.shell.reset(static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1)));
    else if (offered == zxdg_decoration_manager_v1_interface.name)
        offers.decorations.reset(static_cast<zxdg_decoration_manager_v1*>(
            wl_registry_bind(registry, name, &zxdg_decoration_manager_v1_interface, 1)));
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

void pinged(void*, xdg_wm_base* shell, std::uint32_t serial)
{
    xdg_wm_base_pong(shell, serial);
}

// Needs no acknowledgement here, because no buffer is ever attached to the surface.
void configured(void*, xdg_surface*, std::uint32_t) {}

void decorationMode(void* data, zxdg_toplevel_decoration_v1*, std::uint32_t mode)
{
    static_cast<Offers*>(data)->mode = mode;
}

constexpr wl_registry_listener registryListener{announced, withdrawn};
constexpr xdg_wm_base_listener shellListener{pinged};
constexpr xdg_surface_listener surfaceListener{configured};
constexpr zxdg_toplevel_decoration_v1_listener decorationListener{decorationMode};

// Asks the compositor, for a window that is never shown, whether it will draw
// the window's frame: a compositor may offer decorations and still leave them
// to the client. Qt's own connection is not in reach of the game.
bool decoratesWindows()
{
    // Declared first so that it is destroyed last: every proxy below must be gone before the
    // connection closes.
    const Owned<wl_display, wl_display_disconnect> display(wl_display_connect(nullptr));
    if (!display)
        return false;
    Offers offers;
    const Owned<wl_registry, wl_registry_destroy> registry(wl_display_get_registry(display.get()));
    wl_registry_add_listener(registry.get(), &registryListener, &offers);
    // Returns once the compositor has handled the registry request, so its globals have all been
    // through announced().
    wl_display_roundtrip(display.get());
    if (!offers.compositor || !offers.shell || !offers.decorations)
        return false;
    xdg_wm_base_add_listener(offers.shell.get(), &shellListener, nullptr);

    // The order of these declarations matters. Destruction runs backwards, and the protocol wants
    // the decoration gone before its toplevel, that before the shell surface, and that before the
    // surface.
    const Owned<wl_surface, wl_surface_destroy> surface(wl_compositor_create_surface(offers.compositor.get()));
    const Owned<xdg_surface, xdg_surface_destroy> shellSurface(
        xdg_wm_base_get_xdg_surface(offers.shell.get(), surface.get()));
    xdg_surface_add_listener(shellSurface.get(), &surfaceListener, nullptr);
    const Owned<xdg_toplevel, xdg_toplevel_destroy> toplevel(xdg_surface_get_toplevel(shellSurface.get()));
    const Owned<zxdg_toplevel_decoration_v1, zxdg_toplevel_decoration_v1_destroy> decoration(
        zxdg_decoration_manager_v1_get_toplevel_decoration(offers.decorations.get(), toplevel.get()));
    zxdg_toplevel_decoration_v1_add_listener(decoration.get(), &decorationListener, &offers);
    zxdg_toplevel_decoration_v1_set_mode(decoration.get(), ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    // The first commit, without a buffer, asks the compositor to configure the window; the round
    // trip after it delivers the decoration mode.
    wl_surface_commit(surface.get());
    wl_display_roundtrip(display.get());
    return offers.mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
}

} // namespace

bool running()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool drawsDecorations()
{
    // Evaluated on the first call only, which must come after the QGuiApplication is made: before
    // that the platform name is empty and the answer would stay false. Off Wayland no connection
    // is tried.
    static const bool decorates = running() && decoratesWindows();
    return decorates;
}

} // namespace vantrel::qt::wayland
