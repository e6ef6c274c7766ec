#!/usr/bin/env bash
# Installs the game from the build tree and starts it from its menu entry the
# way a desktop does: the entry is looked up by its id in the XDG folders and
# launched through GLib, on a private X server, with the PATH of a fresh
# account and with root's.
#   install_test.sh BUILD-DIR
set -euo pipefail
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/../support/xvfb.sh"
source "$(dirname "$0")/../support/test_data.sh"

build=$1
app_id=example.tolmar.Vantrel
require_tools cmake Xvfb xdotool jq /usr/bin/python3
load_test_data "$build/vantrel" || fail "no test data"
main_title=$(exactly "$(test_data .mainWindow.title)")

# Where each prefix puts the executable; the menu entry names it in full.
while read -r prefix bindir; do
    prefix=${prefix//@/$scratch}
    DESTDIR=$scratch/stage cmake --install "$build" --prefix "$prefix" >/dev/null
    root=$scratch/stage$prefix
    [ -x "$root/$bindir/vantrel" ] || fail "prefix $prefix: no $bindir/vantrel; installed: $(cd "$root" && find . -name vantrel)"
    exec_keys=$(sed -n 's/^Exec=//p' "$root/share/applications/$app_id.desktop")
    game_path="$prefix/$bindir/vantrel"
    # The entry, then its actions.
    [ "$exec_keys" = "$game_path"$'\n'"$game_path --computer"$'\n'"$game_path --computer=perfect" ] ||
        fail "prefix $prefix: the menu entry runs $exec_keys"
done <<'PREFIXES'
/usr games
/usr/local bin
/opt/vantrel bin
@/home/.local bin
PREFIXES

start_xvfb "$scratch" || fail "no X server"
end_on_exit "$xvfb_pid"
# A fresh account with the PATH /etc/profile gives it, and root with root's
# PATH; run by root, the account is nobody's, so the first case is not root.
while read -r who path; do
    home=$scratch/$who
    runtime=$scratch/$who-runtime
    cmake --install "$build" --prefix "$home/.local" >/dev/null
    mkdir -m 700 "$runtime"
    as=()
    if [ "$who" = user ] && [ "$(id -u)" -eq 0 ]; then
        chmod 711 "$scratch"
        chown -R nobody: "$home" "$runtime"
        as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    # The entry itself, then each of its actions, as a launcher's right-click offers them.
    while read -r action arguments; do
        "${as[@]}" env -i PATH="$path" HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$runtime" \
            XDG_DATA_DIRS=/usr/share /usr/bin/python3 - "$app_id.desktop" "$action" >"$scratch/launch.txt" 2>&1 \
            <<'PYTHON' || fail "$who: $(cat "$scratch/launch.txt")"
import sys
import gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
entry = Gio.DesktopAppInfo.new(sys.argv[1])
if entry is None:
    sys.exit("no menu entry " + sys.argv[1])
print(entry.get_filename())
print(" ".join(entry.list_actions()))
print(entry.get_action_name("computer"))
print(entry.get_action_name("perfect-computer"))
if sys.argv[2] == "-":
    entry.launch([], None)
else:
    entry.launch_action(sys.argv[2], None)
PYTHON
        [ "$(head -n 1 "$scratch/launch.txt")" = "$home/.local/share/applications/$app_id.desktop" ] ||
            fail "$who: the desktop found another entry: $(cat "$scratch/launch.txt")"
        [ "$(sed -n 2,4p "$scratch/launch.txt")" = "computer perfect-computer
Play against the computer
Play against the perfect computer" ] || fail "$who: the entry's actions: $(cat "$scratch/launch.txt")"
        window=$(timeout 20 xdotool search --sync --onlyvisible --name "$main_title" | head -n 1) ||
            fail "$who: the menu entry ($action) started no game window"
        game_pid=$(xdotool getwindowpid "$window")
        end_on_exit "$game_pid"
        [ "$(readlink "/proc/$game_pid/exe")" = "$home/.local/bin/vantrel" ] ||
            fail "$who: the window belongs to $(readlink "/proc/$game_pid/exe")"
        command_line=$(tr '\0' ' ' <"/proc/$game_pid/cmdline")
        [ "$command_line" = "$home/.local/bin/vantrel ${arguments:+$arguments }" ] ||
            fail "$who: the menu entry ($action) ran $command_line"
        [ -z "${as[*]}" ] || [ "$(stat -c %U "/proc/$game_pid")" = nobody ] ||
            fail "$who: the game does not run as nobody"
        kill "$game_pid"
        timeout 10 tail --pid="$game_pid" -f /dev/null || fail "the game did not end"
        ended "$game_pid"
    done <<'LAUNCHES'
-
computer --computer
perfect-computer --computer=perfect
LAUNCHES
done <<'ACCOUNTS'
user /usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
root /usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
ACCOUNTS
echo "PASS: installs and launches"
