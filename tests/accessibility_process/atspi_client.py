#!/usr/bin/python3
"""A screen reader's view of the running player, through AT-SPI.

Finds the player by its process id, selects line 1 through its row, presses Play and, once the
track's length is known, sets Position to 60 % of it. Prints the remaining-time clock before and
after the seek, as "clock before: S" and "clock after: S" in seconds; ends with code 0 when every
step could be taken, and with a message otherwise.
"""

import re
import sys
import time

import pyatspi


def wait_for(what, find, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found is not None and found is not False:
            return found
        time.sleep(0.1)
    sys.exit(f"{what} did not appear")


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def named(root, role, name):
    return pyatspi.findDescendant(root, lambda a: a.getRole() == role and a.name == name)


def do_action(accessible, action_name):
    actions = accessible.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) == action_name:
            actions.doAction(index)
            return
    sys.exit(f"{accessible.name!r} has no action {action_name}")


CLOCK = re.compile(r"(\d+):(\d+):(\d+)")


def remaining_seconds(application):
    """The clock's time in seconds, read from the label that shows one."""

    def clock():
        for label in pyatspi.findAllDescendants(
            application, lambda a: a.getRole() == pyatspi.ROLE_LABEL
        ):
            label.clearCache()
            shown = CLOCK.search(label.name)
            if shown:
                hours, minutes, seconds = (int(part) for part in shown.groups())
                return hours * 3600 + minutes * 60 + seconds
        return None

    return wait_for("the remaining-time clock", clock)


def main():
    application = wait_for("the player on the accessibility bus",
                           lambda: application_of(int(sys.argv[1])))
    play = wait_for("Play", lambda: named(application, pyatspi.ROLE_PUSH_BUTTON, "Play"))
    position = wait_for("Position", lambda: named(application, pyatspi.ROLE_SLIDER, "Position"))
    playlist = wait_for("Playlist", lambda: named(application, pyatspi.ROLE_LIST, "Playlist"))

    first_line = playlist.getChildAtIndex(0)
    do_action(first_line, "Toggle")
    wait_for("the selection of line 1",
             lambda: first_line.getState().contains(pyatspi.STATE_SELECTED))
    do_action(play, "Press")

    value = position.queryValue()
    # The tracker reads the length a second after the start.
    wait_for("the track's length", lambda: value.maximumValue > 60)
    before = remaining_seconds(application)
    print(f"clock before: {before}", flush=True)
    value.currentValue = 0.6 * value.maximumValue
    # The clock counts down once a second.
    time.sleep(2.5)
    print(f"clock after: {remaining_seconds(application)}", flush=True)


main()
