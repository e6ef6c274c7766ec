"""What the tests that play the real game share: the board as a screen
reader reads it over AT-SPI, the window on the X server, and a game played
out against the computer by clicks."""

import subprocess

import pyatspi

import test_data
from atspi_client import check, descendants, wait_for

CELLS = test_data.CELL_NAMES
LINES = [(0, 1, 2), (3, 4, 5), (6, 7, 8), (0, 3, 6), (1, 4, 7), (2, 5, 8), (0, 4, 8), (2, 4, 6)]


def x_window_of(pid):
    """The game's main window once the X server shows it, or None."""
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^Vantrel +Version"],
                             capture_output=True, text=True).stdout.split()
    return windows[0] if windows else None


def find_cells(window):
    """The nine cells' accessible objects, in the board's order, or None until all are there."""
    buttons = [o for o in descendants(window) if o.getRoleName() == "push button"]
    cells = [next((b for b in buttons if (b.name or "").startswith(cell + ": ")), None) for cell in CELLS]
    return cells if all(cells) else None


def board_of(cells):
    """The marks as a string of nine, "X", "O" or "." ("?" for a name that is neither)."""
    marks = ""
    for cell, obj in zip(CELLS, cells):
        mark = (obj.name or "")[len(cell) + 2:]
        marks += {"X": "X", "O": "O", "empty": "."}.get(mark, "?")
    return marks


def click(*objects):
    """Clicks each of the objects in turn, in one go: the X server queues them all at once."""
    steps = []
    for obj in objects:
        extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        steps += ["mousemove", str(extents.x + extents.width // 2), str(extents.y + extents.height // 2),
                  "click", "1"]
    subprocess.run(["xdotool", *steps], check=True)


def winner(board):
    for a, b, c in LINES:
        if board[a] != "." and board[a] == board[b] == board[c]:
            return board[a]
    return None


def over(board):
    return winner(board) is not None or "." not in board


def settled(board, person):
    """The board once the computer has answered: the person to move again, or the game over; else None."""
    if "?" in board:
        return None
    xs, os = board.count("X"), board.count("O")
    # Player-1 plays X and moves first.
    persons_turn = xs == os if person == "X" else xs == os + 1
    return board if persons_turn or over(board) else None


def play_out(game, person, choose, what):
    """Plays the person's moves on game (with board(), cells) until the game is over; returns the final board."""
    board = wait_for(lambda: settled(game.board(), person))
    for _ in range(9):
        if board is None or over(board):
            break
        cell = choose(board)
        before = board
        click(game.cells[cell])
        board = wait_for(lambda: (lambda now: now if now != before and settled(now, person) else None)(
            game.board()))
        check(board is not None and board[cell] == person,
              "%s: the click on cell %d of %s was not played, or the computer did not answer: %s"
              % (what, cell, before, game.board()))
    return board
