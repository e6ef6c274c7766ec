#!/usr/bin/env bash
# A blind player's game: Orca runs on the game's own session, the game is played
# with the keyboard alone, and Orca's log shows what it said after each key.
#   orca_game_test.sh PATH/TO/vantrel
set -euo pipefail
here=$(dirname "$0")
source "$here/../support/private_session.sh"
enter_private_session "$@"
source "$here/../support/xvfb.sh"
source "$here/../support/orca.sh"
source "$here/../support/fail.sh"
source "$here/../support/test_data.sh"

game=$1
load_test_data "$game" || fail "no test data"
mapfile -t cells < <(test_data '.mainWindow.cellNames[]')
# Everything started here ends with the session's PID namespace.

on_failure() {
    echo "--- what Orca said:"
    spoken | tail -n 15
}

start_xvfb "$work" || fail "no X server"
start_orca || fail "no screen reader"

speech_mark
"$game" >"$work/game.log" 2>&1 &
window=$(timeout 60 xdotool search --sync --onlyvisible --name "$(exactly "$(test_data .mainWindow.title)")" | head -n 1) ||
    fail "the main window did not appear"
xdotool windowfocus --sync "$window"
# The game joins the accessibility bus a moment after its window shows; until
# then Orca hears nothing of it. Tab away and back until Orca speaks the first cell.
heard_first_cell() {
    said_since_mark "${cells[0]}: empty push button" && return 0
    speech_mark
    xdotool key Tab shift+Tab
    wait_for_speech 2 "${cells[0]}: empty push button"
}
wait_until 60 heard_first_cell || fail "the first cell's focus was not spoken"

at=0

# Moves the focus from the current cell to cell $1 with Tab or Shift+Tab.
focus_cell() {
    local steps=$(($1 - at)) key=Tab
    [ "$steps" -ge 0 ] || { steps=$((-steps)); key=shift+Tab; }
    [ "$steps" -gt 0 ] || return 0
    speech_mark
    for _ in $(seq "$steps"); do xdotool key "$key"; done
    wait_for_speech 30 "${cells[$1]}: empty push button" || fail "the focus did not reach ${cells[$1]}"
    at=$1
}

# Plays cell $1 with Space and waits until Orca has said $2, the whole announcement of the move.
play() {
    focus_cell "$1"
    speech_mark
    xdotool key space
    wait_for_speech 30 "$2" || fail "after Space on ${cells[$1]}, Orca did not say \"$2\""
}

# The end of a game: the mark and the result, and no turn in the same announcement.
play_last() {
    play "$1" "$2"
    if spoken | tail -n +"$((speech_seen + 1))" | grep -q "Player-[12]\.$"; then
        fail "Orca announced a turn with the end of the game"
    fi
}

# Player-1 wins on the top row.
play 0 "${cells[0]}: X. Player-2."
play 3 "${cells[3]}: O. Player-1."
play 1 "${cells[1]}: X. Player-2."
play 4 "${cells[4]}: O. Player-1."
play_last 2 "${cells[2]}: X. Player-1 Winner!"

# A new game, then a draw.
speech_mark
xdotool key ctrl+n
wait_for_speech 30 "Player-1" || fail "the new game's turn was not spoken"
# The win took the focus off the locked board to "New Game"; Tab goes on to the first cell.
speech_mark
xdotool key Tab
wait_for_speech 30 "${cells[0]}: empty push button" || fail "Tab did not bring the focus back to the board"
at=0
play 0 "${cells[0]}: X. Player-2."
play 1 "${cells[1]}: O. Player-1."
play 2 "${cells[2]}: X. Player-2."
play 4 "${cells[4]}: O. Player-1."
play 3 "${cells[3]}: X. Player-2."
play 5 "${cells[5]}: O. Player-1."
play 7 "${cells[7]}: X. Player-2."
play 6 "${cells[6]}: O. Player-1."
play_last 8 "${cells[8]}: X. No Winners!"

if spoken | grep -qi "notification"; then
    fail "Orca named the announcer's role instead of only saying the text"
fi

echo "PASS: Orca spoke every mark and both results of a keyboard game"
