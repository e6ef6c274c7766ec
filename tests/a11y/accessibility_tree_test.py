#!/usr/bin/python3
"""What an assistive technology finds in the running game over AT-SPI: the
windows, their roles and names, the About text, and the announcement that
follows a move. Run by accessibility_tree_test.sh on a private session:
    accessibility_tree_test.py PATH/TO/vantrel GAME-LOG"""

import subprocess
import sys

import pyatspi

import test_data
from atspi_client import check, descendants, failures, wait_for

TITLE = test_data.MAIN_TITLE
CELLS = test_data.CELL_NAMES
ABOUT_TEXT = "\n".join(test_data.ABOUT_LETTER)

announcements = []


def find(root, role, name=None):
    for obj in descendants(root):
        if obj.getRoleName() == role and (name is None or obj.name == name):
            return obj
    return None


def game_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "vantrel" and app.childCount > 0:
            return app
    return None


def window_named(app, name):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == name:
            return window
    return None


def press(obj):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def text_of(obj):
    text = obj.queryText()
    return text.getText(0, text.characterCount)


def on_showing(event):
    if event.detail1 and event.source.getRoleName() == "notification":
        announcements.append(event.source.name)


def announced(part):
    return any(part in text for text in announcements)


def main():
    # Listening first: the game sends only the events someone listens for.
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    wait_for(lambda: False, 0.2)
    subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL, stderr=open(sys.argv[2], "w"))
    app = wait_for(game_application, 60)
    if not check(app is not None, "the game is not on the accessibility bus"):
        return
    main_window = wait_for(lambda: window_named(app, TITLE))
    if not check(main_window is not None, "no window is named after the game"):
        return
    check(main_window.getRoleName() == "frame", "the main window's role is %s, not frame" % main_window.getRoleName())

    buttons = [find(main_window, "push button", cell + ": empty") for cell in CELLS]
    check(all(buttons), "the nine cells are not push buttons named after their place and mark")
    check(find(main_window, "push button", "New Game") is not None, "no \"New Game\" push button")
    check(find(main_window, "label", "Player-1") is not None, "no label reads \"Player-1\"")
    if not all(buttons):
        return

    # A move announces the cell's new mark and whose turn it is, in one utterance.
    press(buttons[4])
    check(wait_for(lambda: announced(CELLS[4] + ": X")), "the move on the centre was not announced")
    check(announced("Player-2"), "the turn after the move was not announced")
    check(buttons[4].name == CELLS[4] + ": X", "the centre cell is named %r after the move" % buttons[4].name)
    for cell in (0, 1, 2, 7):
        press(buttons[cell])
    check(wait_for(lambda: announced("Player-1 Winner!")), "the win was not announced")

    about_item = find(main_window, "menu item", "About")
    check(about_item is not None, "no About menu item")
    if about_item is None:
        return
    press(about_item)
    about = wait_for(lambda: window_named(app, test_data.ABOUT_TITLE))
    if not check(about is not None, "the About window did not appear"):
        return
    check(about.getRoleName() == "dialog", "the About window's role is %s, not dialog" % about.getRoleName())
    check(wait_for(lambda: about.getState().contains(pyatspi.STATE_ACTIVE)), "the About window is not active")
    ok = find(about, "push button", "OK")
    check(ok is not None and wait_for(lambda: ok.getState().contains(pyatspi.STATE_FOCUSED)),
          "the About window's OK button has not the focus")
    texts = [obj for obj in descendants(about) if "Text" in pyatspi.listInterfaces(obj)]
    printed = [text_of(obj) for obj in texts]
    check(ABOUT_TEXT in printed, "the About window's nineteen lines are not readable as text: %r" % printed)
    photograph = find(about, "image")
    check(photograph is not None and photograph.name, "the photograph has no name")
    check(find(about, "label", "www.tolmar.example") is not None, "the web address is not a label")
    if ok is not None:
        press(ok)
        check(wait_for(lambda: not about.getState().contains(pyatspi.STATE_SHOWING)),
              "OK did not hide the About window")


main()
if failures:
    sys.exit(1)
print("PASS: the windows, their controls and the announcements are on the accessibility bus")
