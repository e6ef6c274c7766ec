"""A stand-in for the desktop portal's settings on the session bus, whose
appearance asks for high contrast; it ends by itself after a minute.
fake_portal.py"""
import gi

gi.require_version('Gio', '2.0')
from gi.repository import Gio, GLib  # noqa: E402

SETTINGS = '''<node><interface name="org.freedesktop.portal.Settings">
<method name="Read"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
</interface></node>'''


def on_call(_connection, _sender, _path, _interface, _method, parameters, invocation):
    # The portal's Read answers a variant holding the value's variant.
    if parameters.unpack() == ('org.freedesktop.appearance', 'contrast'):
        invocation.return_value(GLib.Variant('(v)', (GLib.Variant('v', GLib.Variant('u', 1)),)))
    else:
        invocation.return_dbus_error('org.freedesktop.portal.Error.NotFound', 'no such setting')


def on_bus(connection, _name):
    interface = Gio.DBusNodeInfo.new_for_xml(SETTINGS).interfaces[0]
    connection.register_object('/org/freedesktop/portal/desktop', interface, on_call, None, None)


loop = GLib.MainLoop()
Gio.bus_own_name(Gio.BusType.SESSION, 'org.freedesktop.portal.Desktop', Gio.BusNameOwnerFlags.NONE, on_bus, None,
                 lambda *_: loop.quit())
GLib.timeout_add_seconds(60, loop.quit)
loop.run()
