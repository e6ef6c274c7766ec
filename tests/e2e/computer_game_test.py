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

TITLE = test_data.MAIN_TITLE
CELLS = test_data.CELL_NAMES
LINES = [(0, 1, 2), (3, 4, 5), (6, 7, 8), (0, 3, 6), (1, 4, 7), (2, 5, 8), (0, 4, 8), (2, 4, 6)]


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
        self.x_window = wait_for(self.shown, 60)
        if self.window is None or self.x_window is None:
            return
        found = wait_for(lambda: self.find_cells(), 30)
        self.cells = found or []
        self.new_game = next((o for o in descendants(self.window)
                              if o.getRoleName() == "push button" and o.name == "New Game"), None)
        self.labels = [o for o in descendants(self.window) if o.getRoleName() == "label"]

    def shown(self):
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                                  "--name", "^Vantrel +Version"], capture_output=True, text=True).stdout.split()
        return windows[0] if windows else None

    def find_cells(self):
        buttons = [o for o in descendants(self.window) if o.getRoleName() == "push button"]
        cells = [next((b for b in buttons if (b.name or "").startswith(cell + ": ")), None) for cell in CELLS]
        return cells if all(cells) else None

    def ready(self):
        return check(self.window is not None and len(self.cells) == 9,
                     self.options + ": no game window with nine cells")

    def board(self):
        """The marks as a string of nine, "X", "O" or "."."""
        marks = ""
        for cell, obj in zip(CELLS, self.cells):
            mark = (obj.name or "")[len(cell) + 2:]
            marks += {"X": "X", "O": "O", "empty": "."}.get(mark, "?")
        return marks

    def texts(self):
        return [label.name for label in self.labels]

    def click(self, *objects):
        """Clicks each of the objects in turn, in one go: the X server queues them all at once."""
        steps = []
        for obj in objects:
            extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            steps += ["mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2),
                      "click", "1"]
        subprocess.run(["xdotool", *steps], check=True)

    def key(self, keys):
        subprocess.run(["xdotool", "windowfocus", "--sync", self.x_window], check=False)
        subprocess.run(["xdotool", "key", keys], check=True)

    def end(self):
        self.process.kill()
        self.process.wait()


def winner(board):
    for a, b, c in LINES:
        if board[a] != "." and board[a] == board[b] == board[c]:
            return board[a]
    return None


def over(board):
    return winner(board) is not None or "." not in board


def settled(game, person):
    """The board once the computer has answered: the person to move again, or the game over."""
    board = game.board()
    if "?" in board:
        return None
    xs, os = board.count("X"), board.count("O")
    # Player-1 plays X and moves first.
    persons_turn = xs == os if person == "X" else xs == os + 1
    return board if persons_turn or over(board) else None


def play_out(game, person, choose):
    """Plays the person's moves until the game is over; returns the final board."""
    board = wait_for(lambda: settled(game, person))
    for _ in range(9):
        if board is None or over(board):
            break
        cell = choose(board)
        before = board
        game.click(game.cells[cell])
        board = wait_for(lambda: (lambda now: now if now != before and settled(game, person) else None)(
            game.board()))
        check(board is not None and board[cell] == person,
              "%s: the click on cell %d of %s was not played, or the computer did not answer: %s"
              % (game.options, cell, before, game.board()))
    return board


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
            board = play_out(game, person, first_empty)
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
                    board = play_out(game, "X", lambda b, first=[opening]: first.pop() if first else first_empty(b))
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
