#!/usr/bin/python3
"""Reads and drives a running program's windows through the accessibility bus.

    atspi_probe.py ready                 start the bus and its registry, print "ready"
    atspi_probe.py rows PID NAME         the row count of the table NAME
    atspi_probe.py centre PID NAME [ROLE]  the screen centre "X Y" of the object NAME (of the
                                         role named ROLE, such as "combo box", if given; the
                                         NAME "*" takes the first object of that role)
    atspi_probe.py press PID NAME        runs the first action of the button NAME
    atspi_probe.py texts PID             the names of the labels of the program's dialogs
    atspi_probe.py describe PID NAME [ROLE]
                                         the role of the object NAME (of that role name, as
                                         "combo box") and what it says of itself, as one JSON
                                         object {"role", "description", "text", "extents"}
    atspi_probe.py items PID NAME        the names of the items of the list NAME, one a line
    atspi_probe.py drive PID STEP...     runs the steps below in turn, printing one JSON
                                         object: {"texts": {NAME: TEXT, ...}} or {"error": MESSAGE}

Steps of "drive":
    set-text NAME TEXT   replace the text of the editable text control named NAME
    press NAME           run the press action of the button named NAME
    texts NAME...        (last step) the texts of the text controls with these names

Each looks for up to TIMEOUT seconds (environment, default 10) and exits 1
when nothing fits. Tables are not entered: their cells can be very many.
"""

import json
import os
import sys
import time

import pyatspi

TIMEOUT = float(os.environ.get("TIMEOUT", "10"))


def application(pid):
    """The program's accessible application once it shows a window, else None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        try:
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        except Exception:  # an application that went away while being asked
            continue
    return None


def objects(root, depth=0):
    if root is None or depth > 60:
        return
    try:
        role = root.getRole()
        count = root.childCount
    except Exception:
        return
    yield root
    if role == pyatspi.ROLE_TABLE:
        return
    for index in range(count):
        yield from objects(root.getChildAtIndex(index), depth + 1)


def find(pid, match):
    """The first object of the program for which match is true, waiting for it."""
    deadline = time.monotonic() + TIMEOUT
    while True:
        for obj in objects(application(pid)):
            try:
                if match(obj):
                    return obj
            except Exception:
                continue
        if time.monotonic() > deadline:
            return None
        time.sleep(0.1)


def named(name, roles=None):
    return lambda obj: obj.name == name and (roles is None or obj.getRole() in roles)


def is_editable(node):
    try:
        node.queryEditableText()
        return True
    except NotImplementedError:
        return False


def press_action(node):
    """The index of the node's "press" action, or None."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        return None
    for index in range(action.nActions):
        if action.getName(index) in ("press", "Press"):
            return index
    return None


def control(pid, name, accept):
    """The control named name that accept() takes; LookupError when none appears."""
    found = find(pid, lambda node: node.name == name and accept(node))
    if found is None:
        raise LookupError("no control named %r" % name)
    return found


def drive(pid, steps):
    result = {}
    position = 0
    while position < len(steps):
        step = steps[position]
        if step == "set-text":
            name, text = steps[position + 1], steps[position + 2]
            control(pid, name, is_editable).queryEditableText().setTextContents(text)
            position += 3
        elif step == "press":
            button = control(pid, steps[position + 1], lambda node: press_action(node) is not None)
            button.queryAction().doAction(press_action(button))
            position += 2
        elif step == "texts":
            texts = {}
            for name in steps[position + 1:]:
                texts[name] = control(pid, name, is_editable).queryText().getText(0, -1)
            result["texts"] = texts
            position = len(steps)
        else:
            raise ValueError("unknown step %r" % step)
    return result


def main(argv):
    if argv[1:2] == ["ready"]:
        pyatspi.Registry.getDesktop(0)
        print("ready")
        return 0
    command, pid = argv[1], int(argv[2])
    if command == "drive":
        try:
            print(json.dumps(drive(pid, argv[3:])))
        except Exception as error:  # reported to the test, which fails with it
            print(json.dumps({"error": "%s: %s" % (type(error).__name__, error)}))
            return 1
    elif command == "rows":
        table = find(pid, named(argv[3], {pyatspi.ROLE_TABLE}))
        if table is None:
            return 1
        print(table.queryTable().nRows)
    elif command == "centre":
        # Only what is on the screen has a centre to click: a closed menu's entry
        # of the same name does not count.
        role = argv[4] if len(argv) > 4 else None
        name = (lambda node: True) if argv[3] == "*" and role else named(argv[3])
        obj = find(pid, lambda node: name(node) and node.getState().contains(pyatspi.STATE_SHOWING)
                   and (role is None or node.getRoleName() == role))
        if obj is None:
            return 1
        box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x + box.width // 2, box.y + box.height // 2)
    elif command == "press":
        button = find(pid, named(argv[3], {pyatspi.ROLE_PUSH_BUTTON}))
        if button is None:
            return 1
        button.queryAction().doAction(0)
        print("pressed")
    elif command == "describe":
        role = argv[4] if len(argv) > 4 else None
        obj = find(pid, lambda node: node.name == argv[3] and (role is None or node.getRoleName() == role))
        if obj is None:
            return 1
        try:
            text = obj.queryText().getText(0, -1)
        except NotImplementedError:
            text = None
        try:
            box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            extents = [box.x, box.y, box.width, box.height]
        except NotImplementedError:
            extents = None
        print(json.dumps({"role": obj.getRoleName(), "description": obj.description, "text": text,
                          "extents": extents}))
    elif command == "items":
        lists = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX}
        found = find(pid, named(argv[3], lists))
        if found is None:
            return 1
        for index in range(found.childCount):
            item = found.getChildAtIndex(index)
            if item is not None and item.getRole() == pyatspi.ROLE_LIST_ITEM:
                print(item.name)
    elif command == "texts":
        dialogs = {pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT}
        dialog = find(pid, lambda obj: obj.getRole() in dialogs)
        if dialog is None:
            return 1
        for obj in objects(dialog):
            if obj.getRole() == pyatspi.ROLE_LABEL and obj.name:
                print(obj.name)
    else:
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
