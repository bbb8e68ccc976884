#!/usr/bin/python3
"""Drives a running program through AT-SPI by the accessible names of its controls.

Usage: atspi_driver.py PID STEP...
Steps:
  set-text NAME TEXT   replace the text of the editable text control named NAME
  press NAME           run the press action of the button named NAME
  texts NAME...        (last step) the texts of the text controls with these names
Prints one JSON object: {"texts": {NAME: TEXT, ...}} or {"error": MESSAGE}.
The program is found by its process id; it has TIMEOUT seconds to appear.
"""

import json
import sys
import time

import pyatspi

TIMEOUT = 20.0


def find_application(pid):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:  # an application that went away while being asked
                continue
        time.sleep(0.05)
    raise LookupError("no accessible application with process id %d" % pid)


def find(root, name, accept):
    """The first object below root named name that accept() takes, waiting for it to appear."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = pyatspi.findDescendant(root, lambda node: node is not None and node.name == name and accept(node))
        if found is not None:
            return found
        time.sleep(0.05)
    raise LookupError("no control named %r" % name)


def is_editable(node):
    try:
        node.queryEditableText()
        return True
    except NotImplementedError:
        return False


def has_press(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return False
    return any(action.getName(i) in ("press", "Press") for i in range(action.nActions))


def press(node):
    action = node.queryAction()
    for index in range(action.nActions):
        if action.getName(index) in ("press", "Press"):
            action.doAction(index)
            return
    raise LookupError("%r has no press action" % node.name)


def run(pid, steps):
    app = find_application(pid)
    result = {}
    position = 0
    while position < len(steps):
        step = steps[position]
        if step == "set-text":
            name, text = steps[position + 1], steps[position + 2]
            find(app, name, is_editable).queryEditableText().setTextContents(text)
            position += 3
        elif step == "press":
            press(find(app, steps[position + 1], has_press))
            position += 2
        elif step == "texts":
            texts = {}
            for name in steps[position + 1:]:
                node = find(app, name, is_editable).queryText()
                texts[name] = node.getText(0, -1)
            result["texts"] = texts
            position = len(steps)
        else:
            raise ValueError("unknown step %r" % step)
    return result


def main():
    try:
        print(json.dumps(run(int(sys.argv[1]), sys.argv[2:])))
    except Exception as error:  # reported to the test, which fails with it
        print(json.dumps({"error": "%s: %s" % (type(error).__name__, error)}))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
