"""What the tests that read the game over AT-SPI share: failing with a reason
and going on, waiting for a state while the event loop runs, and walking the
tree of accessible objects."""

import sys
import time

from gi.repository import GLib

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, file=sys.stderr)
    return condition


def wait_for(predicate, seconds=30.0):
    """Runs the event loop until predicate() holds, for at most seconds."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        result = predicate()
        if result:
            return result
        time.sleep(0.05)
    return None


def descendants(obj):
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)
