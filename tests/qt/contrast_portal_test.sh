#!/usr/bin/env bash
# The desktop portal's contrast setting, read from a portal of the test's own on
# a session bus of its own: the windows take the high-contrast look.
#   contrast_portal_test.sh CONTRAST_TEST
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/fail.sh"
source "$here/../support/private_session.sh"
enter_private_session "$@"

/usr/bin/python3 "$here/fake_portal.py" &
portal=$!
trap 'kill "$portal" 2>/dev/null || true' EXIT
portal_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null | grep -q 'boolean true'
}
wait_until 20 portal_up || fail "the test's portal did not come on the bus"
QT_QPA_PLATFORM=offscreen VANTREL_PORTAL_TEST=1 "$1" highContrastFromThePortal ||
    fail "the windows did not take the high-contrast look the portal asked for"
echo "the portal's contrast setting gives the high-contrast look"
