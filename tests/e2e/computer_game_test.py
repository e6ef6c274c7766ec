#!/usr/bin/python3
"""Games against the computer through the real executable: clicks and keys
from xdotool, the board read over AT-SPI. Run by computer_game_test.sh on a
private session:
    computer_game_test.py PATH/TO/vantrel GAME-LOG"""

import itertools
import subprocess
import sys

import pyatspi

import test_data
from atspi_client import check, descendants, failures, wait_for
from board_client import board_of, click, find_cells, over, play_out, winner, x_window_of

TITLE = test_data.MAIN_TITLE


def game_window():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None or app.name != "vantrel":
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if window is not None and (window.name or "").startswith(TITLE):
                return window
    return None


class Game:
    """One run of the game, with the controls a player sees."""

    def __init__(self, game, log, *options):
        self.process = subprocess.Popen([game, *options], stdout=subprocess.DEVNULL, stderr=log)
        self.options = " ".join(options)
        self.window = wait_for(game_window, 60)
        self.cells = []
        # The accessible window may come before the X server shows it: input waits for the window on the screen.
        self.x_window = wait_for(lambda: x_window_of(self.process.pid), 60)
        if self.window is None or self.x_window is None:
            return
        found = wait_for(lambda: find_cells(self.window), 30)
        self.cells = found or []
        self.new_game = next((o for o in descendants(self.window)
                              if o.getRoleName() == "push button" and o.name == "New Game"), None)
        self.labels = [o for o in descendants(self.window) if o.getRoleName() == "label"]

    def ready(self):
        return check(self.window is not None and len(self.cells) == 9,
                     self.options + ": no game window with nine cells")

    def board(self):
        return board_of(self.cells)

    def texts(self):
        return [label.name for label in self.labels]

    def click(self, *objects):
        click(*objects)

    def key(self, keys):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.x_window], check=False)
        subprocess.run(["xdotool", "key", keys], check=True)

    def end(self):
        self.process.kill()
        self.process.wait()


def first_empty(board):
    return board.index(".")


def main():
    game_path, log_path = sys.argv[1], sys.argv[2]
    log = open(log_path, "w")
    announcements = []
    pyatspi.Registry.registerEventListener(
        lambda event: event.detail1 and event.source.getRoleName() == "notification" and
        announcements.append(event.source.name), "object:state-changed:showing")
    wait_for(lambda: False, 0.2)

    # Each level from each seat, the person taking the first empty cell; the
    # perfect computer also against every first move of the person.
    for level, computer in itertools.product(["easy", "fair", "perfect"], ["O", "X"]):
        person = "X" if computer == "O" else "O"
        game = Game(game_path, log, "--computer=" + level, "--computer-plays=" + computer, "--computer-delay-ms=0")
        if game.ready():
            if computer == "X":
                check(wait_for(lambda: game.board().count("X") == 1), "%s: the computer did not open" % game.options)
            board = play_out(game, person, first_empty, game.options)
            check(board is not None and over(board), "%s: the game did not end: %s" % (game.options, board))
            if board is not None and level == "perfect":
                check(winner(board) != person, "%s: the person beat the perfect computer: %s" % (game.options, board))
            if board is not None and over(board):
                result = {"X": "Player-1 Winner!", "O": "Player-2 Winner!", None: "No Winners!"}[winner(board)]
                check(wait_for(lambda: result in game.texts()), "%s: %s ended without %r: %s"
                      % (game.options, board, result, game.texts()))
            if level == "perfect" and computer == "O":
                for opening in range(1, 9):
                    game.click(game.new_game)
                    check(wait_for(lambda: game.board() == "........."), "New Game did not clear the board")
                    board = play_out(game, "X", lambda b, first=[opening]: first.pop() if first else first_empty(b),
                                     game.options)
                    check(board is not None and over(board) and winner(board) != "X",
                          "the person beat the perfect computer, opening on cell %d: %s" % (opening, board))
        game.end()

    # A click while the computer is thinking is not a move; the computer's mark, when it comes, is announced.
    # The two clicks meant for its time to think reach the X server with the first, seconds before it ends.
    game = Game(game_path, log, "--computer=perfect", "--computer-delay-ms=3000")
    if game.ready():
        del announcements[:]
        game.click(game.cells[4], game.cells[0], game.cells[8])
        board = wait_for(lambda: game.board() if game.board().count("O") == 1 else None, 30)
        check(board is not None and board.count("X") == 1 and board[4] == "X",
              "clicks during the computer's move were played: %s" % game.board())
        spoken = " ".join(announcements)
        check(board is not None and any(": O" in text and "Player-1" in text for text in announcements),
              "the computer's move was not announced with the turn after it: %r" % spoken)

        # Ctrl+Z takes back the computer's reply and the person's move; Ctrl+Y and Ctrl+Shift+Z replay them.
        replied = game.board()
        game.key("ctrl+z")
        check(wait_for(lambda: game.board() == "........."), "Ctrl+Z left %s" % game.board())
        game.key("ctrl+y")
        check(wait_for(lambda: game.board() == replied), "Ctrl+Y gave %s, not %s" % (game.board(), replied))
        game.key("ctrl+z")
        check(wait_for(lambda: game.board() == "........."), "Ctrl+Z again left %s" % game.board())
        game.key("ctrl+shift+z")
        check(wait_for(lambda: game.board() == replied), "Ctrl+Shift+Z gave %s, not %s" % (game.board(), replied))
    game.end()


main()
if failures:
    sys.exit(1)
print("PASS: games against the computer at each level, by real input")
