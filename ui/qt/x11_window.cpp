#include "ui/qt/x11_window.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vantrel::qt::x11 {

namespace {

// The Motif window manager hints, as every manager reads them.
namespace motif {
constexpr std::uint32_t hasFunctions = 1u << 0, hasDecorations = 1u << 1;
// Functions and decorations are separate words with their own bits: minimising is bit 3 in the one
// and bit 5 in the other. Bit 0 of either would mean all except those listed, so it is not used.
constexpr std::uint32_t move = 1u << 2, minimise = 1u << 3, close = 1u << 5;
constexpr std::uint32_t border = 1u << 1, title = 1u << 3, menu = 1u << 4, minimiseButton = 1u << 5;
} // namespace motif

// xcb allocates its replies with malloc and leaves them to the caller, so they need free, not
// delete.
struct FreeDeleter {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeDeleter>;

// The connection belongs to Qt and must not be closed here. It is null without an application or
// on another platform, which the public functions take to mean that X11 is not running.
xcb_connection_t* connection()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* xcb)
{
    return xcb_setup_roots_iterator(xcb_get_setup(xcb)).data->root;
}

// The atoms the game names, interned once and all together: asked for as
// soon as the connection is open, and their replies read where the first is
// needed, by when the server has long sent them.
enum class Atom : std::uint8_t { MotifHints, State, SkipTaskbar, SkipPager, RequestFrameExtents, FrameExtents, Count };
constexpr std::array<std::string_view, static_cast<std::size_t>(Atom::Count)> atomNames{"_MOTIF_WM_HINTS",
                                                                                        "_NET_WM_STATE",
                                                                                        "_NET_WM_STATE_SKIP_TASKBAR",
                                                                                        "_NET_WM_STATE_SKIP_PAGER",
                                                                                        "_NET_REQUEST_FRAME_EXTENTS",
                                                                                        "_NET_FRAME_EXTENTS"};

struct Atoms {
    std::array<xcb_intern_atom_cookie_t, atomNames.size()> asked{};
    std::optional<std::array<xcb_atom_t, atomNames.size()>> interned;
};

Atoms& askedAtoms(xcb_connection_t* xcb)
{
    static Atoms atoms = [xcb] {
        Atoms sent;
        for (std::size_t i = 0; i < atomNames.size(); ++i)
            sent.asked[i] =
                xcb_intern_atom(xcb, 0, static_cast<std::uint16_t>(atomNames[i].size()), atomNames[i].data());
        xcb_flush(xcb);
        return sent;
    }();
    return atoms;
}

xcb_atom_t atom(xcb_connection_t* xcb, Atom which)
{
    Atoms& atoms = askedAtoms(xcb);
    if (!atoms.interned) {
        std::array<xcb_atom_t, atomNames.size()> replies{};
        for (std::size_t i = 0; i < atomNames.size(); ++i) {
            const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(xcb, atoms.asked[i], nullptr));
            replies[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        }
        atoms.interned = replies;
    }
    return (*atoms.interned)[static_cast<std::size_t>(which)];
}

// Value must be 32 bits wide, to match the format checked below. A failed request, a missing
// property and one of another type or format all give an empty vector, so callers cannot tell them
// apart. At most 4096 values are read.
template <typename Value>
std::vector<Value> property(xcb_connection_t* xcb, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(xcb, xcb_get_property(xcb, 0, window, name, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const Value*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 of them make four values.
    return {values, values + xcb_get_property_value_length(reply.get()) / sizeof(Value)};
}

template <typename Value, std::size_t Count>
void setProperty(xcb_connection_t* xcb, xcb_window_t window, xcb_atom_t name, xcb_atom_t type,
                 const std::array<Value, Count>& values)
{
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, window, name, type, 32, Count, values.data());
}

std::optional<QMargins> publishedExtents(xcb_connection_t* xcb, xcb_window_t window, xcb_atom_t extents)
{
    const std::vector<std::uint32_t> sides = property<std::uint32_t>(xcb, window, extents, XCB_ATOM_CARDINAL);
    if (sides.size() != 4) // left, right, top, bottom
        return std::nullopt;
    // QMargins takes left, top, right, bottom, so the middle two change places: a property of 1,
    // 2, 30, 4 becomes QMargins(1, 30, 2, 4).
    return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]), static_cast<int>(sides[1]),
                    static_cast<int>(sides[3]));
}

// Reads the events Qt reads, and lets every one of them through.
class PropertyWatch final : public FrameExtentsWatch, private QAbstractNativeEventFilter {
public:
    PropertyWatch(xcb_connection_t* xcb, xcb_window_t window, std::function<void(QMargins)> changed)
        : m_xcb(xcb), m_window(window), m_extents(atom(xcb, Atom::FrameExtents)), m_changed(std::move(changed))
    {
        qGuiApp->installNativeEventFilter(this);
    }
    PropertyWatch(const PropertyWatch&) = delete;
    PropertyWatch& operator=(const PropertyWatch&) = delete;
    ~PropertyWatch() override { qGuiApp->removeNativeEventFilter(this); }

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit only marks events sent by another client; it is masked off so that those
        // match too.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notice = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // Deletions are passed over, such as the one frameExtents makes itself. The event carries
        // no value, so the property is read afresh. The callback runs inside this filter and must
        // not destroy the watch there; WindowPlace puts that off with a zero timer.
        if (notice->window == m_window && notice->atom == m_extents && notice->state == XCB_PROPERTY_NEW_VALUE)
            if (const std::optional<QMargins> frame = publishedExtents(m_xcb, m_window, m_extents))
                m_changed(*frame);
        return false;
    }

    xcb_connection_t* m_xcb;
    xcb_window_t m_window;
    xcb_atom_t m_extents;
    std::function<void(QMargins)> m_changed;
};

} // namespace

bool running()
{
    return connection() != nullptr;
}

void prepare()
{
    if (xcb_connection_t* xcb = connection())
        askedAtoms(xcb);
}

void setHints(const QWindow& window, const WindowHints& hints)
{
    xcb_connection_t* xcb = connection();
    if (!xcb)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());

    // Neither resize nor maximise, whatever a manager would make of the size hints alone.
    std::uint32_t functions = motif::move | motif::close;
    std::uint32_t decorations = motif::border | motif::title;
    if (!hints.toolWindow)
        decorations |= motif::menu;
    if (hints.minimiseButton && !hints.toolWindow) {
        functions |= motif::minimise;
        decorations |= motif::minimiseButton;
    }
    const xcb_atom_t motifHints = atom(xcb, Atom::MotifHints);
    setProperty<std::uint32_t, 5>(xcb, id, motifHints, motifHints,
                                  {motif::hasFunctions | motif::hasDecorations, functions, decorations, 0, 0});

    // Qt names the owner only as it maps the window; the manager sizes the frame by it before then.
    if (const QWindow* owner = window.transientParent()) {
        const auto ownerId = static_cast<xcb_window_t>(owner->winId());
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerId);
    }

    if (hints.toolWindow) {
        // A withdrawn window's states are its own to set; Qt adds its own to them when it maps the window.
        const xcb_atom_t state = atom(xcb, Atom::State);
        std::vector<xcb_atom_t> states = property<xcb_atom_t>(xcb, id, state, XCB_ATOM_ATOM);
        for (const xcb_atom_t wanted : {atom(xcb, Atom::SkipTaskbar), atom(xcb, Atom::SkipPager)})
            if (std::find(states.begin(), states.end(), wanted) == states.end())
                states.push_back(wanted);
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                            static_cast<std::uint32_t>(states.size()), states.data());
    }
    xcb_flush(xcb);
}

void askForFrameExtents(const QWindow& window)
{
    xcb_connection_t* xcb = connection();
    if (!xcb)
        return;
    // Asked, a manager publishes the frame on the window, which the watch
    // hears of; one that does not know the request, or has none, ignores it.
    // Nothing is read first: a window never mapped has no frame published,
    // and the game waits for no answer of the manager's before its map.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = atom(xcb, Atom::RequestFrameExtents);
    xcb_send_event(xcb, 0, rootOf(xcb), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(xcb);
}

// The caller owns the watch: calls to changed last as long as it is kept, and it must be dropped
// before the application goes.
std::unique_ptr<FrameExtentsWatch> watchFrameExtents(const QWindow& window, std::function<void(QMargins)> changed)
{
    xcb_connection_t* xcb = connection();
    if (!xcb)
        return nullptr;
    return std::make_unique<PropertyWatch>(xcb, static_cast<xcb_window_t>(window.winId()), std::move(changed));
}

} // namespace vantrel::qt::x11
