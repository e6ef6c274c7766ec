"""Both windows of the game under one X11 window manager, as an outside client
reads them: their hints, where the manager puts them, and where About comes
back after OK and after the player drags it.
    x11_windows.py GAME_PID   (DISPLAY names the server the manager runs on)
"""
import re
import sys
import time

from Xlib import X, XK, Xatom, display
from Xlib.ext import xtest

import test_data

game_pid = int(sys.argv[1])
d = display.Display()
root = d.screen().root

MAIN_TITLE = re.escape(test_data.MAIN_TITLE)
ABOUT_TITLE = re.escape(test_data.ABOUT_TITLE)
# The Motif bits: functions and decorations.
MWM_FUNC_ALL, MWM_FUNC_RESIZE, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 0x1, 0x2, 0x8, 0x10
MWM_DECOR_ALL, MWM_DECOR_RESIZEH, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x1, 0x4, 0x20, 0x40


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def atom(name):
    return d.intern_atom(name)


def name_of(a):
    return d.get_atom_name(a)


def prop(window, name, kind=X.AnyPropertyType):
    try:
        reply = window.get_full_property(atom(name), kind)
    except Exception:
        return None
    return None if reply is None else list(reply.value) if not isinstance(reply.value, (str, bytes)) else reply.value


def atoms(window, name):
    return {name_of(a) for a in (prop(window, name, Xatom.ATOM) or [])}


def wait_for(what, check, seconds=30):
    end = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            fail(what)
        time.sleep(0.05)


def title(window):
    value = prop(window, "_NET_WM_NAME") or prop(window, "WM_NAME")
    return value.decode() if isinstance(value, bytes) else value


def game_windows():
    """The game's top-level windows that the manager manages, wherever it reparented them."""
    found = []

    def walk(window):
        try:
            children = window.query_tree().children
        except Exception:
            return
        for child in children:
            if prop(child, "_NET_WM_PID", Xatom.CARDINAL) == [game_pid] and prop(child, "WM_STATE") is not None:
                found.append(child)
            else:
                walk(child)

    walk(root)
    return found


def window_titled(name):
    for window in game_windows():
        if re.fullmatch(name, title(window) or ""):
            return window
    return None


def viewable(window):
    try:
        return window.get_attributes().map_state == X.IsViewable
    except Exception:
        return False


def client_rect(window):
    geometry = window.get_geometry()
    place = window.translate_coords(root, 0, 0)
    return (-place.x, -place.y, geometry.width, geometry.height)


def frame_rect(window):
    x, y, w, h = client_rect(window)
    left, right, top, bottom = prop(window, "_NET_FRAME_EXTENTS", Xatom.CARDINAL) or fail(
        "%s: the manager publishes no _NET_FRAME_EXTENTS" % title(window))
    return (x - left, y - top, w + left + right, h + top + bottom)


def work_area():
    """The screen less the panels, as the manager says; the whole screen where it says nothing."""
    areas = prop(root, "_NET_WORKAREA", Xatom.CARDINAL)
    if not areas:
        screen = d.screen()
        return (0, 0, screen.width_in_pixels, screen.height_in_pixels)
    desktop = (prop(root, "_NET_CURRENT_DESKTOP", Xatom.CARDINAL) or [0])[0]
    return tuple(areas[4 * desktop:4 * desktop + 4])


clock = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
ticks = 0


def server_time():
    """The server's clock now, read off a property change on a window of our own: each a property of its own,
    so that no earlier notice passes for it."""
    global ticks
    ticks += 1
    name = atom("CLOCK_%d" % ticks)
    clock.change_property(name, Xatom.STRING, 8, b"now")
    d.flush()
    while True:
        e = d.next_event()
        if e.type == X.PropertyNotify and e.window == clock and e.atom == name:
            return e.time


def user_time(window):
    holder = prop(window, "_NET_WM_USER_TIME_WINDOW", Xatom.WINDOW)
    source = d.create_resource_object("window", holder[0]) if holder else window
    value = prop(source, "_NET_WM_USER_TIME", Xatom.CARDINAL)
    return value[0] if value else None


def check_user_time(window, before, when):
    """The user time a window shows with is that of the key that opened it, or of input since: never older."""
    now = server_time()
    stamp = user_time(window)
    if stamp is None or not before <= stamp <= now:
        fail("%s: About's _NET_WM_USER_TIME is %s, older than the key that opened it (%d to %d)"
             % (when, stamp, before, now))


def check_hints(window, tool, when):
    name = "%s (%s)" % (title(window), when)
    _, _, width, height = client_rect(window)
    hints = window.get_wm_normal_hints()
    if not hints or not (hints.flags & 0x10 and hints.flags & 0x20):
        fail("%s: WM_NORMAL_HINTS have no minimum and maximum size" % name)
    if (hints.min_width, hints.min_height) != (width, height) or (hints.max_width, hints.max_height) != (width, height):
        fail("%s: minimum %dx%d and maximum %dx%d, not its size %dx%d" % (
            name, hints.min_width, hints.min_height, hints.max_width, hints.max_height, width, height))
    if "WM_DELETE_WINDOW" not in atoms(window, "WM_PROTOCOLS"):
        fail("%s: WM_PROTOCOLS lack WM_DELETE_WINDOW" % name)
    motif = prop(window, "_MOTIF_WM_HINTS") or fail("%s: no _MOTIF_WM_HINTS" % name)
    flags, functions, decorations = motif[0], motif[1], motif[2]
    if not flags & 1 or functions & (MWM_FUNC_ALL | MWM_FUNC_RESIZE | MWM_FUNC_MAXIMIZE):
        fail("%s: the Motif functions 0x%x offer resize or maximise" % (name, functions))
    if not flags & 2 or decorations & (MWM_DECOR_ALL | MWM_DECOR_RESIZEH | MWM_DECOR_MAXIMIZE):
        fail("%s: the Motif decorations 0x%x have a resize handle or a maximise button" % (name, decorations))
    allowed = atoms(window, "_NET_WM_ALLOWED_ACTIONS")
    offered = allowed & {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}
    if offered:
        fail("%s: the manager offers %s" % (name, ", ".join(sorted(offered))))
    types = prop(window, "_NET_WM_WINDOW_TYPE", Xatom.ATOM) or []
    state = atoms(window, "_NET_WM_STATE")
    if tool:
        if functions & MWM_FUNC_MINIMIZE or decorations & MWM_DECOR_MINIMIZE:
            fail("%s: the Motif hints offer minimise (0x%x, 0x%x)" % (name, functions, decorations))
        if not types or name_of(types[0]) != "_NET_WM_WINDOW_TYPE_UTILITY":
            fail("%s: window type %s, not a utility window" % (name, [name_of(t) for t in types]))
        if not {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"} <= state:
            fail("%s: in the task bar or pager: _NET_WM_STATE is %s" % (name, sorted(state)))
        owner = prop(window, "WM_TRANSIENT_FOR", Xatom.WINDOW)
        if owner != [main.id]:
            fail("%s: transient for %s, not the main window 0x%x" % (name, owner, main.id))
    else:
        if not functions & MWM_FUNC_MINIMIZE:
            fail("%s: the Motif functions 0x%x do not offer minimise" % (name, functions))
        if state & {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}:
            fail("%s: kept out of the task bar: %s" % (name, sorted(state)))


def check_centred(window, what):
    fx, fy, fw, fh = frame_rect(window)
    ax, ay, aw, ah = work_area()
    gaps = (fx - ax, ax + aw - fx - fw, fy - ay, ay + ah - fy - fh)
    if abs(gaps[0] - gaps[1]) > 1 or abs(gaps[2] - gaps[3]) > 1 or min(gaps) < 0:
        fail("%s: frame %dx%d+%d+%d is not centred in the work area %dx%d+%d+%d (gaps left, right, top, bottom %s)"
             % (what, fw, fh, fx, fy, aw, ah, ax, ay, gaps))


def key(name, modifier=None):
    """A key, with a modifier held around it, pressed at a person's pace."""
    code = d.keysym_to_keycode(XK.string_to_keysym(name))
    mod = d.keysym_to_keycode(XK.string_to_keysym(modifier)) if modifier else None
    steps = ([(X.KeyPress, mod)] if mod else []) + [(X.KeyPress, code), (X.KeyRelease, code)] + \
        ([(X.KeyRelease, mod)] if mod else [])
    for kind, keycode in steps:
        xtest.fake_input(d, kind, keycode)
        d.sync()
        time.sleep(0.03)


def pointer_to(x, y):
    xtest.fake_input(d, X.MotionNotify, x=x, y=y)
    d.sync()


def click(x, y):
    pointer_to(x, y)
    time.sleep(0.05)
    xtest.fake_input(d, X.ButtonPress, 1)
    xtest.fake_input(d, X.ButtonRelease, 1)
    d.sync()


def active():
    value = prop(root, "_NET_ACTIVE_WINDOW", Xatom.WINDOW)
    return value[0] if value else None


def has_focus(window):
    """The X input focus is on the window or inside it, so that keys go to it."""
    focus = d.get_input_focus().focus
    try:
        while not isinstance(focus, int) and focus.id != root.id:
            if focus.id == window.id:
                return True
            focus = focus.query_tree().parent
    except Exception:
        pass
    return False


def pointer_free():
    """No client holds the pointer: a manager holds it, and takes the keys, until it has taken a drag's release."""
    if root.grab_pointer(False, 0, X.GrabModeAsync, X.GrabModeAsync, X.NONE, X.NONE, X.CurrentTime) != X.GrabSuccess:
        return False
    d.ungrab_pointer(X.CurrentTime)
    d.sync()
    return True


def ready_for_keys(window):
    """The whole state a key needs to reach the window: active, with the input focus, and no grab in the way."""
    return active() == window.id and has_focus(window) and pointer_free()


def menu_open():
    """The game's menu is an override-redirect window of its own, mapped."""
    for child in root.query_tree().children:
        try:
            attributes = child.get_attributes()
        except Exception:
            continue
        if attributes.override_redirect and attributes.map_state == X.IsViewable and \
                prop(child, "_NET_WM_PID", Xatom.CARDINAL) == [game_pid]:
            return True
    return False


def open_about(when):
    """Alt+O, A on the main window, as a player does; returns the server's clock before and after."""
    x, y, _, _ = client_rect(main)
    # A click on the olive client area, clear of the menu bar and the board, hands the main window the keyboard.
    click(x + 20, y + 100)
    wait_for("%s: the main window did not become active with the input focus" % when, lambda: ready_for_keys(main))
    before = server_time()
    key("o", "Alt_L")
    wait_for("%s: Alt+O did not open the menu" % when, menu_open)
    key("a")
    about = wait_for("%s: About did not appear" % when,
                     lambda: (lambda w: w if w is not None and viewable(w) else None)(window_titled(ABOUT_TITLE)))
    wait_for("%s: About did not become active with the input focus" % when, lambda: ready_for_keys(about))
    return about, before, server_time()


def press_ok(about, when):
    wait_for("%s: About lost the input focus before Enter" % when, lambda: ready_for_keys(about))
    key("Return")
    wait_for("%s: Enter did not hide About" % when, lambda: not viewable(about))


def settled(window):
    """A window's place once the manager has stopped moving it."""
    last = None
    for _ in range(200):
        now = client_rect(window), prop(window, "_NET_FRAME_EXTENTS", Xatom.CARDINAL)
        if now == last and now[1]:
            return now[0]
        last = now
        time.sleep(0.1)
    fail("%s keeps moving" % title(window))


main = wait_for("the main window did not appear",
                lambda: (lambda w: w if w is not None and viewable(w) else None)(window_titled(MAIN_TITLE)), 60)
wait_for("the main window is not active", lambda: active() == main.id)
settled(main)
check_hints(main, False, "first show")
check_centred(main, "the main window")

about, before, _ = open_about("the first time")
first = settled(about)
check_hints(about, True, "first show")
check_centred(about, "About on first show")
check_user_time(about, before, "the first time")
press_ok(about, "the first time")

expected = first
for round in range(1, 6):
    about, before, _ = open_about("round %d" % round)
    place = settled(about)
    if place[:2] != expected[:2]:
        fail("round %d: About came back at %s, not %s" % (round, place[:2], expected[:2]))
    check_hints(about, True, "round %d" % round)
    check_user_time(about, before, "round %d" % round)
    press_ok(about, "round %d" % round)

# The player drags About by its title bar; it comes back where it was dropped.
about, _, _ = open_about("before the drag")
x, y, w, _ = settled(about)
top = (prop(about, "_NET_FRAME_EXTENTS", Xatom.CARDINAL) or [0, 0, 0, 0])[2]
grab_x, grab_y = x + w // 3, y - max(top // 2, 1)
pointer_to(grab_x, grab_y)
time.sleep(0.1)
xtest.fake_input(d, X.ButtonPress, 1)
d.sync()
for step in range(1, 21):
    pointer_to(grab_x - 6 * step, grab_y - 4 * step)
    time.sleep(0.02)
xtest.fake_input(d, X.ButtonRelease, 1)
d.sync()
wait_for("the drag did not move About", lambda: client_rect(about)[:2] != (x, y))
dropped = settled(about)
press_ok(about, "after the drag")
about, _, _ = open_about("after the drag")
place = settled(about)
if place[:2] != dropped[:2]:
    fail("after a drag to %s About came back at %s" % (dropped[:2], place[:2]))
check_hints(about, True, "after the drag")
press_ok(about, "the last time")
check_hints(main, False, "at the end")
print("PASS: both windows' hints, the main window and About centred, About back in place five times and after a drag")
