#!/usr/bin/python3
"""Every choice of the Game menu through the real executable: each item chosen
by the pointer and by the keyboard (Alt+G, then the letters), the board, the
score label and the announcements read back over AT-SPI and from the screen,
the choices kept across a restart, and stores the game cannot read or write.
Run by menu_choices_test.sh on a private session, as root:
    menu_choices_test.py PATH/TO/vantrel WORK-FOLDER"""

import io
import os
import subprocess
import sys

import pyatspi
from PIL import Image, ImageChops

import test_data
from atspi_client import check, descendants, failures, wait_for
from board_client import CELLS, board_of, click, find_cells, over, play_out, winner, x_window_of

ITEMS = {item["name"]: item for item in test_data.MAIN_MENU}
ROLES = {"command": "menu item", "submenu": "menu item", "check": "check box", "radio": "radio button",
         "separator": "separator"}
RESULTS = {"X": "Player-1 Winner!", "O": "Player-2 Winner!", None: "No Winners!"}
OPPONENTS = ["mnuGOPerson", "mnuGOEasy", "mnuGOFair", "mnuGOPerfect"]
SEATS = ["mnuGOPlaysO", "mnuGOPlaysX"]


def caption(name):
    return ITEMS[name]["caption"]


def path_to(name):
    """The items opened on the way to an item, the item last: its menu, its submenu if any."""
    at = test_data.MAIN_MENU.index(ITEMS[name])
    level = ITEMS[name]["level"]
    path = [name]
    for item in reversed(test_data.MAIN_MENU[:at]):
        if item["level"] < level:
            path.insert(0, item["name"])
            level = item["level"]
    return path


def score(one, two, draws):
    return test_data.SCORE.replace("{1}", str(one)).replace("{2}", str(two)).replace("{3}", str(draws))


def has(obj, state):
    try:
        return obj.getState().contains(state)
    except Exception:  # an object of a game that has ended
        return False


class Game:
    """One run of the game on the test's own configuration folder."""

    def __init__(self, game, work, config, name):
        self.name = name
        print("menu_choices: " + name, file=sys.stderr)
        self.errors_path = os.path.join(work, name + ".err")
        with open(self.errors_path, "w") as errors:
            self.process = subprocess.Popen([game, "--computer-delay-ms=0"], stdout=subprocess.DEVNULL,
                                            stderr=errors, env=dict(os.environ, XDG_CONFIG_HOME=config))
        self.window = wait_for(self.accessible_window, 60)
        self.x_window = wait_for(lambda: x_window_of(self.process.pid), 60)
        self.items = {}
        self.cells = []
        if self.window is None or self.x_window is None:
            return
        self.cells = wait_for(lambda: find_cells(self.window), 30) or []
        self.items = wait_for(self.find_items, 30) or {}
        self.announced = []

    def accessible_window(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is None or app.get_process_id() != self.process.pid:
                    continue
            except Exception:
                continue
            for j in range(app.childCount):
                window = app.getChildAtIndex(j)
                if window is not None and (window.name or "").startswith(test_data.MAIN_TITLE):
                    return window
        return None

    def find_items(self):
        """The menus' titles and items by their design names; the popup menus under "popup:" and the name."""
        bar = next((o for o in descendants(self.window) if o.getRoleName() == "menu bar"), None)
        if bar is None:
            return None
        found = {}

        def walk(menu_object, names):
            """Whether the menu holds the items of the design, each in its place."""
            popup = next((menu_object.getChildAtIndex(i) for i in range(menu_object.childCount)
                          if menu_object.getChildAtIndex(i).getRoleName() == "popup menu"), None)
            if popup is None:
                return False
            found["popup:" + names[0]] = popup
            objects = [popup.getChildAtIndex(i) for i in range(popup.childCount)]
            if len(objects) != len(names) - 1:
                return False
            for name, obj in zip(names[1:], objects):
                found[name] = obj
                if ITEMS[name]["kind"] == "submenu" and not walk(obj, [name] + children_of(name)):
                    return False
            return True

        titles = [bar.getChildAtIndex(i) for i in range(bar.childCount)]
        menus = [item["name"] for item in test_data.MAIN_MENU if item["level"] == 0]
        if len(titles) != len(menus):
            return None
        for name, title in zip(menus, titles):
            found[name] = title
            if not walk(title, [name] + children_of(name)):
                return None
        return found

    def ready(self):
        return check(self.window is not None and len(self.cells) == 9 and self.items,
                     "%s: no game window with nine cells and its menus" % self.name)

    def board(self):
        return board_of(self.cells)

    def labels(self):
        return [o for o in descendants(self.window) if o.getRoleName() == "label"]

    def tooltips(self):
        """The texts of the game's tooltips on the screen."""
        app = self.window.parent
        return [o.name for i in range(app.childCount) for o in [app.getChildAtIndex(i)]
                if o is not None and o.getRoleName() == "tool tip" and has(o, pyatspi.STATE_SHOWING)]

    def shown_texts(self):
        return [o.name for o in self.labels() if has(o, pyatspi.STATE_SHOWING)]

    def score_label(self):
        return next((o for o in self.labels() if has(o, pyatspi.STATE_SHOWING) and
                     (o.name or "").startswith(test_data.SCORE.split("{1}")[0])), None)

    def checked(self, name):
        return has(self.items[name], pyatspi.STATE_CHECKED)

    def enabled(self, name):
        return has(self.items[name], pyatspi.STATE_SENSITIVE)

    def choices(self):
        """Which of each radio group and check item is checked, as one string for messages."""
        on = [caption(name) for name in OPPONENTS + SEATS + ["mnuGScore", "mnuGAlternate"] if self.checked(name)]
        return ", ".join(on)

    def menus_closed(self):
        return not any(has(obj, pyatspi.STATE_SHOWING) for key, obj in self.items.items() if key.startswith("popup:"))

    def focus(self):
        """Gives the window the keyboard and waits until the game itself knows it is active: a key sent before
        then, while the server has not mapped the window or Qt has not taken the focus in, would be lost."""
        for _ in range(20):
            subprocess.run(["xdotool", "windowfocus", "--sync", self.x_window], check=False,
                           stderr=subprocess.DEVNULL)
            if wait_for(lambda: has(self.window, pyatspi.STATE_ACTIVE), 1):
                return
        check(False, "%s: the game's window never became active" % self.name)

    def key(self, keys):
        # An open menu has the keyboard already; focus given to the window then would close it.
        if self.menus_closed():
            self.focus()
        subprocess.run(["xdotool", "key", keys], check=True)

    def click(self, obj):
        click(obj)

    def open_menu(self, name, way):
        """Opens a menu or a submenu (the one before it open) and waits until it shows."""
        if way == "keys":
            self.key(("alt+" if ITEMS[name]["level"] == 0 else "") + ITEMS[name]["accessKey"])
        else:
            self.click(self.items[name])
        return check(wait_for(lambda: has(self.items["popup:" + name], pyatspi.STATE_SHOWING), 10),
                     "%s: the menu %s did not open by %s" % (self.name, caption(name), way))

    def choose(self, name, way):
        """Chooses an item by the pointer or the keys, through the menus above it, and waits for them to close."""
        *menus, item = path_to(name)
        print("menu_choices: %s: %s by %s" % (self.name, caption(item), way), file=sys.stderr)
        for menu_name in menus:
            if not self.open_menu(menu_name, way):
                return False
        if way == "keys":
            self.key(ITEMS[item]["accessKey"])
        else:
            check(wait_for(lambda: has(self.items[item], pyatspi.STATE_SHOWING), 10),
                  "%s: %s is not on the screen" % (self.name, caption(item)))
            self.click(self.items[item])
        return check(wait_for(self.menus_closed, 10),
                     "%s: the menus stayed open after %s by %s" % (self.name, caption(item), way))

    def close_menus(self):
        for _ in range(3):
            if self.menus_closed():
                return
            self.key("Escape")
            wait_for(self.menus_closed, 2)

    def screen(self):
        """The screen, the pointer out of the window so that no item or cell shows it over them."""
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
        wait_for(lambda: False, 0.3)
        shot = subprocess.run(["import", "-window", "root", "png:-"], capture_output=True, check=True).stdout
        return Image.open(io.BytesIO(shot)).convert("RGB")

    def errors(self):
        with open(self.errors_path) as errors:
            return errors.read().splitlines()

    def exit_by_menu(self):
        self.choose("mnuGExit", "keys")
        try:
            status = self.process.wait(30)
        except subprocess.TimeoutExpired:
            status = None
        check(status == 0, "%s: Exit ended the game with status %s" % (self.name, status))
        self.end()

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def children_of(name):
    """The names of the items one level below a menu or submenu, in the order of the design."""
    menu = test_data.MAIN_MENU
    at = menu.index(ITEMS[name])
    level = ITEMS[name]["level"]
    names = []
    for item in menu[at + 1:]:
        if item["level"] <= level:
            break
        if item["level"] == level + 1:
            names.append(item["name"])
    return names


def listen_to_announcements(games):
    def heard(event):
        if event.detail1 and event.source.getRoleName() == "notification":
            for game in games:
                game.announced.append(event.source.name)
    pyatspi.Registry.registerEventListener(heard, "object:state-changed:showing")


def check_tree(game):
    """Each item in its place with its role, its hint as its description."""
    for name, item in ITEMS.items():
        if item["level"] == 0:
            continue
        obj = game.items.get(name)
        if not check(obj is not None, "no accessible object for %s" % name):
            continue
        role = obj.getRoleName()
        check(role == ROLES[item["kind"]], "%s is a %s, not a %s" % (name, role, ROLES[item["kind"]]))
        if item["kind"] != "separator":
            check(obj.name == item["caption"], "%s is named %r" % (name, obj.name))
        if item["hint"]:
            check(obj.description == item["hint"], "%s describes itself as %r" % (name, obj.description))


def check_choices(game, opponent, seat, show_score, alternate, when):
    expected = {name: name == opponent for name in OPPONENTS}
    expected.update({name: name == seat for name in SEATS})
    expected.update({"mnuGScore": show_score, "mnuGAlternate": alternate})
    settled = wait_for(lambda: all(game.checked(n) == v for n, v in expected.items()), 10)
    check(settled, "%s, %s: the menu shows %s" % (game.name, when, game.choices()))
    for name in SEATS:
        check(game.enabled(name) == (opponent != "mnuGOPerson"),
              "%s, %s: %s is %s" % (game.name, when, caption(name), "enabled" if game.enabled(name) else "greyed"))
    label = wait_for(lambda: (game.score_label() is not None) == show_score, 10)
    check(label, "%s, %s: the score label is %s" % (game.name, when, "hidden" if show_score else "shown"))


def fresh_start(game_path, work):
    """The first run: every new item chosen, by the keys or the pointer, and what each does."""
    config = os.path.join(work, "config-kept")
    game = Game(game_path, work, config, "first run")
    listen_to_announcements([game])
    if not game.ready():
        return game.end()
    check_tree(game)
    check_choices(game, "mnuGOPerson", "mnuGOPlaysO", False, False, "at the first start")
    check(not game.enabled("mnuGUndo") and not game.enabled("mnuGRedo"), "Undo or Redo is not greyed at the start")

    # A greyed item does nothing: the person's opponent has no seat to take.
    game.open_menu("mnuGame", "keys")
    game.open_menu("mnuGOpponent", "keys")
    game.key(ITEMS["mnuGOPlaysX"]["accessKey"])
    wait_for(lambda: False, 0.5)
    game.close_menus()
    check(game.checked("mnuGOPlaysO") and not game.checked("mnuGOPlaysX") and game.board() == ".........",
          "the greyed Computer Plays X was chosen: %s, board %s" % (game.choices(), game.board()))

    # An opponent's hint shows as its tooltip when the pointer rests on it.
    if game.open_menu("mnuGame", "pointer") and game.open_menu("mnuGOpponent", "pointer"):
        easy = game.items["mnuGOEasy"]
        extents = easy.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        subprocess.run(["xdotool", "mousemove", str(extents.x + extents.width // 2),
                        str(extents.y + extents.height // 2)], check=True)
        hint = ITEMS["mnuGOEasy"]["hint"]
        check(wait_for(lambda: hint in game.tooltips(), 10), "no tooltip %r over %s: %r"
              % (hint, caption("mnuGOEasy"), game.tooltips()))
    game.close_menus()

    # Undo and Redo, each way, greyed when there is nothing to take back or play again.
    for way in ["keys", "pointer"]:
        game.click(game.cells[4])
        check(wait_for(lambda: game.board() == "....X...." and game.enabled("mnuGUndo")),
              "the centre was not played, or Undo stayed greyed: %s" % game.board())
        check(not game.enabled("mnuGRedo"), "Redo is not greyed after a move")
        del game.announced[:]
        game.choose("mnuGUndo", way)
        check(wait_for(lambda: game.board() == "........." and not game.enabled("mnuGUndo")
                       and game.enabled("mnuGRedo")),
              "Undo by %s left %s, Undo %s" % (way, game.board(), game.enabled("mnuGUndo")))
        took_back = "Took back %s: X. Player-1." % CELLS[4]
        check(wait_for(lambda: took_back in game.announced, 10), "Undo said %r" % game.announced)
        game.choose("mnuGRedo", way)
        check(wait_for(lambda: game.board() == "....X...." and not game.enabled("mnuGRedo")),
              "Redo by %s left %s" % (way, game.board()))
        played_again = "Played again %s: X. Player-2." % CELLS[4]
        check(wait_for(lambda: played_again in game.announced, 10), "Redo said %r" % game.announced)
        game.choose("mnuGNew", way)
        check(wait_for(lambda: game.board() == "........."), "New Game left %s" % game.board())

    # Show Score by the pointer: the label, and only the label, appears between the board and the result.
    before = game.screen()
    game.choose("mnuGScore", "pointer")
    check_choices(game, "mnuGOPerson", "mnuGOPlaysO", True, False, "after Show Score")
    label = game.score_label()
    if label is not None:
        check(label.name == score(0, 0, 0), "the score label says %r" % label.name)
        after = game.screen()
        check_score_pixels(game, label, before, after)

    # Computer: Perfect by the keys, then a whole game the person cannot win, and its score.
    game.choose("mnuGOPerfect", "keys")
    check_choices(game, "mnuGOPerfect", "mnuGOPlaysO", True, False, "after Computer: Perfect")
    board = play_out(game, "X", lambda board: board.index("."), game.name)
    check(board is not None and over(board) and winner(board) != "X",
          "the person beat the perfect computer, or the game did not end: %s" % board)
    if board is not None and over(board):
        result = RESULTS[winner(board)]
        check(wait_for(lambda: result in game.shown_texts()), "%s ended without %r" % (board, result))
        expected = score(0, 1, 0) if winner(board) == "O" else score(0, 0, 1)
        check(wait_for(lambda: game.score_label() is not None and game.score_label().name == expected),
              "after %s the score says %r" % (board, game.score_label() and game.score_label().name))

    # Computer Plays X by the pointer: a new game, a new score, and the computer's X first.
    game.choose("mnuGOPlaysX", "pointer")
    check_choices(game, "mnuGOPerfect", "mnuGOPlaysX", True, False, "after Computer Plays X")
    check(wait_for(lambda: game.board().count("X") == 1 and game.board().count("O") == 0),
          "the computer did not move first: %s" % game.board())
    check(wait_for(lambda: game.score_label() is not None and game.score_label().name == score(0, 0, 0)),
          "the score did not start afresh")

    game.choose("mnuGAlternate", "keys")
    check_choices(game, "mnuGOPerfect", "mnuGOPlaysX", True, True, "after Alternate Who Starts")
    game.exit_by_menu()
    check(game.errors() == [], "the first run wrote on standard error: %r" % game.errors())

    # The choices are kept; each is chosen back the other way.
    game = Game(game_path, work, config, "second run")
    listen_to_announcements([game])
    if not game.ready():
        return game.end()
    check_choices(game, "mnuGOPerfect", "mnuGOPlaysX", True, True, "after a restart")
    check(wait_for(lambda: game.board().count("X") == 1), "after a restart the computer did not move first: %s"
          % game.board())
    game.choose("mnuGOPlaysO", "keys")
    check_choices(game, "mnuGOPerfect", "mnuGOPlaysO", True, True, "after Computer Plays O")
    check(wait_for(lambda: game.board() == "........."), "Computer Plays O left %s" % game.board())
    # Each opponent and seat by the other way too.
    for name, way in [("mnuGOEasy", "pointer"), ("mnuGOFair", "keys"), ("mnuGOPerfect", "pointer"),
                      ("mnuGOEasy", "keys"), ("mnuGOFair", "pointer")]:
        game.choose(name, way)
        check_choices(game, name, "mnuGOPlaysO", True, True, "after %s by %s" % (caption(name), way))
    game.choose("mnuGOPlaysX", "keys")
    check_choices(game, "mnuGOFair", "mnuGOPlaysX", True, True, "after Computer Plays X by keys")
    check(wait_for(lambda: game.board().count("X") == 1 and game.board().count("O") == 0),
          "Computer Plays X by keys: the computer did not move first: %s" % game.board())
    game.choose("mnuGOPlaysO", "pointer")
    check_choices(game, "mnuGOFair", "mnuGOPlaysO", True, True, "after Computer Plays O by the pointer")
    check(wait_for(lambda: game.board() == "........."), "Computer Plays O by the pointer left %s" % game.board())
    for name, way in [("mnuGOPerson", "keys"), ("mnuGOEasy", "pointer"), ("mnuGOPerson", "pointer")]:
        game.choose(name, way)
        check_choices(game, name, "mnuGOPlaysO", True, True, "after %s by %s" % (caption(name), way))
    game.choose("mnuGScore", "keys")
    check_choices(game, "mnuGOPerson", "mnuGOPlaysO", False, True, "after Show Score again")
    game.choose("mnuGAlternate", "pointer")
    check_choices(game, "mnuGOPerson", "mnuGOPlaysO", False, False, "after Alternate Who Starts again")
    game.exit_by_menu()
    check(game.errors() == [], "the second run wrote on standard error: %r" % game.errors())

    game = Game(game_path, work, config, "third run")
    if game.ready():
        check_choices(game, "mnuGOPerson", "mnuGOPlaysO", False, False, "after the second restart")
    game.end()


def check_score_pixels(game, label, before, after):
    """The score's text is drawn inside its label, in the band between the board and the result, and nothing
    else on the window changed."""
    box = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    inside = (box.x, box.y, box.x + box.width, box.y + box.height)
    cells = [cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for cell in game.cells]
    lowest_cell = max(cells, key=lambda extents: extents.y + extents.height)
    check(box.y >= lowest_cell.y + lowest_cell.height,
          "the score label (%d, %d) is not below the board" % (box.x, box.y))
    changed = ImageChops.difference(before, after).getbbox()
    check(changed is not None and changed[0] >= inside[0] and changed[1] >= inside[1] and changed[2] <= inside[2]
          and changed[3] <= inside[3], "Show Score changed the screen at %s, outside its label %s"
          % (changed, inside))
    band = before.crop(inside).getcolors(1 << 16)
    band_colour = max(band)[1] if band else None
    check(band is not None and len(band) == 1, "before Show Score the label's place was not one colour: %s"
          % (band and band[:4]))
    shown = after.crop(inside).getcolors(1 << 16) or []
    text = [colour for count, colour in shown if colour[2] > 150 and colour[0] < 90 and colour[1] < 90]
    check(max(shown)[1] == band_colour if shown else False, "the score label's face is not the band's colour")
    check(len(text) > 0, "no blue text in the score label: %s" % shown[:6])


def unreadable_stores(game_path, work):
    """Stores the game cannot read or write: the defaults, one line on standard error, the store as it was."""
    cases = [
        ("corrupt", b"[General\nopponent=perfect\nshow-score=true\n"),
        ("wrong types", b"[General]\nopponent=grand\ncomputer-plays=Z\nshow-score=1, 2\n"
                        b"alternate=@ByteArray(true)\n"),
        ("a folder in the file's place", None),
    ]
    for name, content in cases:
        config = os.path.join(work, "config-" + name.replace(" ", "-"))
        store = os.path.join(config, "Vantrel", "vantrel.conf")
        os.makedirs(os.path.dirname(store))
        if content is None:
            os.makedirs(store)
        else:
            with open(store, "wb") as out:
                out.write(content)
        game = Game(game_path, work, config, name)
        if game.ready():
            check_choices(game, "mnuGOPerson", "mnuGOPlaysO", False, False, "at the start")
            game.click(game.cells[0])
            check(wait_for(lambda: game.board() == "X........"), "%s: the game does not play" % name)
            game.exit_by_menu()
            errors = game.errors()
            check(len(errors) == 1 and errors[0].startswith("vantrel: "),
                  "%s: standard error holds %r, not one line" % (name, errors))
            kept = os.path.isdir(store) if content is None else open(store, "rb").read() == content
            check(kept, "%s: the store was changed" % name)
        else:
            game.end()

    # Once the player changes a choice, the unreadable file holds it.
    config = os.path.join(work, "config-corrupt")
    game = Game(game_path, work, config, "corrupt, a choice changed")
    if game.ready():
        game.choose("mnuGScore", "keys")
        check_choices(game, "mnuGOPerson", "mnuGOPlaysO", True, False, "after Show Score")
        game.exit_by_menu()
        game = Game(game_path, work, config, "corrupt, restarted")
        if game.ready():
            check_choices(game, "mnuGOPerson", "mnuGOPlaysO", True, False, "after the restart")
            game.exit_by_menu()
            check(game.errors() == [], "the rewritten store was refused: %r" % game.errors())
    game.end()


def unwritable_stores(game_path, work):
    """A folder that cannot be written (a read-only file system) and a full disk: the choice takes effect, one
    line says it could not be kept, the store is as it was, and the next start has the old choices."""
    for name, options, content in [("read-only folder", "ro,size=64k", None),
                                   ("full disk", "size=16k", b"[General]\nalternate=true\n")]:
        config = os.path.join(work, "config-" + name.replace(" ", "-"))
        folder = os.path.join(config, "Vantrel")
        os.makedirs(folder)
        subprocess.run(["mount", "-t", "tmpfs", "-o", options.replace("ro,", ""), "vantrel-store", folder],
                       check=True)
        store = os.path.join(folder, "vantrel.conf")
        if content is not None:
            with open(store, "wb") as out:
                out.write(content)
        if "ro" in options.split(","):
            subprocess.run(["mount", "-o", "remount,bind,ro", folder], check=True)
        else:
            # Fills the disk to its last byte.
            try:
                with open(os.path.join(folder, "filler"), "wb") as filler:
                    while True:
                        filler.write(b"\0" * 512)
                        filler.flush()
            except OSError:
                pass
        alternate = content is not None
        game = Game(game_path, work, config, name)
        if game.ready():
            check_choices(game, "mnuGOPerson", "mnuGOPlaysO", False, alternate, "at the start")
            game.choose("mnuGScore", "keys")
            check_choices(game, "mnuGOPerson", "mnuGOPlaysO", True, alternate, "after Show Score")
            game.exit_by_menu()
            errors = game.errors()
            check(len(errors) == 1 and errors[0].startswith("vantrel: "),
                  "%s: standard error holds %r, not one line" % (name, errors))
            now = open(store, "rb").read() if os.path.exists(store) else None
            check(now == content, "%s: the store was changed to %r" % (name, now))
            check(sorted(os.listdir(folder)) == sorted(["vantrel.conf", "filler"] if content else []),
                  "%s: the folder holds %s" % (name, os.listdir(folder)))
            game = Game(game_path, work, config, name + ", restarted")
            if game.ready():
                check_choices(game, "mnuGOPerson", "mnuGOPlaysO", False, alternate, "after the restart")
        game.end()
        subprocess.run(["umount", folder], check=True)


def main():
    game_path, work = sys.argv[1], sys.argv[2]
    wait_for(lambda: False, 0.2)
    fresh_start(game_path, work)
    unreadable_stores(game_path, work)
    unwritable_stores(game_path, work)


main()
if failures:
    sys.exit(1)
print("PASS: every choice of the Game menu by the pointer and the keys, kept or refused as its store allows")
