"""What a screen reader sees of the running program, through AT-SPI.

Run by accessibility_test.sh with the program already on the private
display and accessibility bus:
    accessibility_check.py FIELD_X FIELD_Y BUTTON_X BUTTON_Y   (screen pixels)
Fails with a message naming what is wrong; gives up on any wait after 10 s.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 10.0


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while True:
        try:
            value = probe()
        except Exception as error:  # the tree may still be forming
            value, last = None, error
        else:
            last = None
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"{what} (gave up after {TIMEOUT:.0f} s{'; ' + str(last) if last else ''})")
        time.sleep(0.2)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name.lower() == "morvalis":
            return app
    return None


def walk(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from walk(child)


def find(app, role):
    return [node for node in walk(app) if node.getRole() == role]


def one(app, role, label):
    nodes = find(app, role)
    if len(nodes) != 1:
        fail(f"{len(nodes)} {label}s in the tree, want 1: {[n.name for n in nodes]}")
    return nodes[0]


# Seconds of animation over which the change events are counted.
SPAN = 5.0


def count_changes(seconds):
    """Property changes heard on the bus for `seconds`: the events and the
    announcements (events less than half a second apart count as one: on
    Qt 6.4 the program repeats each change, see app/Announce.cpp), each by
    (property, role)."""
    events, announcements, last = {}, {}, {}

    def heard(event):
        try:
            key = (event.type.split(":")[-1], event.source.getRole())
        except Exception:
            return
        now = time.monotonic()
        events[key] = events.get(key, 0) + 1
        if now - last.get(key, -1.0) >= 0.5:
            announcements[key] = announcements.get(key, 0) + 1
        last[key] = now

    kinds = ("object:property-change:accessible-name", "object:property-change:accessible-description")
    pyatspi.Registry.registerEventListener(heard, *kinds)
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(heard, *kinds)
    return events, announcements


def value(field):
    return field.queryValue().currentValue


def main():
    field_x, field_y, button_x, button_y = sys.argv[1:5]
    app = wait_for("the program is not on the accessibility bus", application)
    wait_for("the window has no spin button yet", lambda: find(app, pyatspi.ROLE_SPIN_BUTTON))

    field = one(app, pyatspi.ROLE_SPIN_BUTTON, "spin button")
    button = one(app, pyatspi.ROLE_PUSH_BUTTON, "push button")
    # The picture is the only image: the hidden light-pulse holder is gone.
    picture = one(app, pyatspi.ROLE_IMAGE, "image")

    expected = [
        (field, "Geschwindigkeit der oberen Uhr in c"),
        (button, "Uhren starten"),
        (picture, "Zwei Lichtuhren"),
    ]
    for node, name in expected:
        if node.name.strip() != name:
            fail(f"{node.getRoleName()} is named {node.name!r}, want {name!r}")
        if not node.description:
            fail(f"{name!r} has no description")

    limits = field.queryValue()
    if (limits.minimumValue, limits.maximumValue) != (0.0, 0.9) or abs(limits.minimumIncrement - 0.05) > 1e-9:
        fail(f"field range {limits.minimumValue} … {limits.maximumValue} step {limits.minimumIncrement}")
    if abs(value(field) - 0.3) > 1e-9:
        fail(f"the field reads {value(field)} at start, want 0.3")

    shown = field.queryText().getText(0, -1)
    if shown not in ("0,30", "0.30"):
        fail(f"the field's text reads {shown!r}, want 0,30")

    # Up arrow in the focused field: one step.
    subprocess.run(["xdotool", "mousemove", field_x, field_y, "click", "1"], check=True)
    wait_for("the field did not take the focus",
             lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "key", "Up"], check=True)
    wait_for(f"the field reads {value(field)} after Up, want 0.35", lambda: abs(value(field) - 0.35) < 1e-9)

    # Animating: the picture's description follows the clocks.
    subprocess.run(["xdotool", "mousemove", button_x, button_y, "click", "1"], check=True)
    wait_for("the button did not start the clocks", lambda: button.name == "Uhren anhalten")
    first = picture.description
    wait_for(f"the picture's description stayed {first!r} while animating",
             lambda: picture.description != first and "Sekunde" in picture.description)

    # While the clocks run, the bus hears of the time label and the picture
    # at a listener's pace, not with every frame.
    events, announcements = count_changes(SPAN)
    label_names = events.get(("accessible-name", pyatspi.ROLE_LABEL), 0)
    descriptions = announcements.get(("accessible-description", pyatspi.ROLE_IMAGE), 0)
    if label_names > SPAN + 1 or descriptions > SPAN / 4.0 + 1:
        fail(f"in {SPAN:.0f} s of animation: {label_names} label name changes (want at most one a second), "
             f"{descriptions} picture description changes (want at most one in 4 s); all: {events}")
    print(f"PASS: field, button and picture named; value 0.3 → 0.35; picture now {picture.description!r}; "
          f"in {SPAN:.0f} s: {label_names} label name and {descriptions} description changes")


if __name__ == "__main__":
    main()
