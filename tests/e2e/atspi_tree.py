# SPDX-FileCopyrightText: 2026 The Fudena developers
# SPDX-License-Identifier: MIT
"""Prints the accessibility tree of one process as a screen reader reads it over AT-SPI.

    atspi_tree.py PID

One line per object, depth first: its depth, AT-SPI role, name and states (showing, focused),
separated by tabs. The role is AT-SPI's own English role name, the one the bridge sends, not its
translation. Prints nothing when the process has not registered with the AT-SPI registry yet.
The session bus comes from DBUS_SESSION_BUS_ADDRESS, as for any program on it.
"""

import sys

import pyatspi


def states(accessible):
    state_set = accessible.getState()
    names = []
    for state, name in ((pyatspi.STATE_SHOWING, "showing"), (pyatspi.STATE_FOCUSED, "focused")):
        if state_set.contains(state):
            names.append(name)
    return ",".join(names)


def one_line(text):
    return (text or "").replace("\t", " ").replace("\n", " ")


def walk(accessible, depth, out):
    out.append(
        "%d\t%s\t%s\t%s"
        % (depth, accessible.getRoleName(), one_line(accessible.name), states(accessible))
    )
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            walk(child, depth + 1, out)


def main():
    pid = int(sys.argv[1])
    desktop = pyatspi.Registry.getDesktop(0)
    out = []
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:  # an application that went away while we asked
            continue
        walk(app, 0, out)
    sys.stdout.write("".join(line + "\n" for line in out))


if __name__ == "__main__":
    main()
