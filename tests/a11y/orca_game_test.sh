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
start_seen=$speech_seen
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
# Whose turn it is, said as the window shows, even when the game joined the accessibility bus only after.
turn_heard() { spoken | tail -n +"$((start_seen + 1))" | grep -qxF "Player-1."; }
wait_until 30 turn_heard || fail "the turn was not said as the window showed"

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

# Whether, since the mark, Orca said the line with $1 before the focus on New Game.
said_before_new_game() {
    local lines result focus
    lines=$(spoken | tail -n +"$((speech_seen + 1))")
    result=$(grep -nF -- "$1" <<<"$lines" | head -n 1 | cut -d: -f1)
    focus=$(grep -nF "New Game push button" <<<"$lines" | head -n 1 | cut -d: -f1)
    [ -n "$result" ] && [ -n "$focus" ] && [ "$result" -lt "$focus" ]
}

# The end of a game: the mark and the result, and no turn in the same
# announcement; the result is said before the focus, which leaves the locked
# board for New Game.
play_last() {
    play "$1" "$2"
    wait_until 30 said_before_new_game "$2" || fail "\"$2\" was not said before the focus on New Game"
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

# The Game menu by the keyboard: each choice is said with its state when it is
# reached, an opponent with what choosing it does; a greyed item is passed over.
# Presses KEY until Orca says TEXT, at most ten times.
press_until() {
    local key=$1 text=$2
    for _ in $(seq 10); do
        speech_mark
        xdotool key "$key"
        wait_for_speech 3 "$text" && return 0
    done
    return 1
}
# Whether Orca said exactly LINE after the mark.
said_line() {
    spoken | tail -n +"$((speech_seen + 1))" | grep -qxF -- "$1"
}
hint=$(test_data '.mainWindow.menu[] | select(.name == "mnuGOPerson") | .hint')
speech_mark
xdotool key alt+g
wait_for_speech 30 "New Game" || fail "Alt+G did not open the Game menu"
press_until Down "Show Score check box" || fail "Down did not reach Show Score"
said_since_mark "Show Score check box not checked" || fail "Show Score was not said unchecked"
press_until Up "Opponent" || fail "Up did not reach Opponent"
press_until Right "Another Person" || fail "Right did not open the Opponent submenu"
wait_until 5 said_line "selected radio button" || fail "Another Person was not said selected"
wait_until 5 said_line "$hint" || fail "Another Person's hint was not said"
press_until Down "Computer: Easy" || fail "Down did not reach Computer: Easy"
wait_until 5 said_line "not selected radio button" || fail "Computer: Easy was not said unselected"
press_until Down "Computer: Fair" || fail "Down did not reach Computer: Fair"
press_until Down "Computer: Perfect" || fail "Down did not reach Computer: Perfect"
# The computer's seats are greyed while the opponent is a person: Down comes round to Another Person.
press_until Down "Another Person" || fail "Down did not come round to Another Person"
if spoken | tail -n +"$((speech_seen + 1))" | grep -q "Computer Plays"; then
    fail "a greyed seat was reached"
fi
# Out of the menus, back to the board.
press_until Escape "push button" || fail "Escape did not bring the focus back to the board"

# Show Score chosen by its letter: the score is said, and then Show Score is said checked.
speech_mark
xdotool key alt+g
wait_for_speech 30 "New Game" || fail "Alt+G did not open the Game menu again"
speech_mark
xdotool key s
score=$(test_data .mainWindow.score | sed 's/{1}/1/; s/{2}/0/; s/{3}/1/')
wait_for_speech 30 "$score" || fail "Show Score did not say \"$score\""
speech_mark
xdotool key alt+g
wait_for_speech 30 "New Game" || fail "Alt+G did not open the Game menu a third time"
press_until Down "Show Score check box" || fail "Down did not reach Show Score again"
said_since_mark "Show Score check box checked" || fail "Show Score was not said checked"
press_until Escape "push button" || fail "Escape did not bring the focus back to the board again"

if spoken | grep -qi "notification"; then
    fail "Orca named the announcer's role instead of only saying the text"
fi

echo "PASS: Orca spoke every mark and both results of a keyboard game"
