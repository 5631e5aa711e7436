#!/usr/bin/python3
"""Prints what the running program shows, read as a screen reader reads it (AT-SPI), so that the
end-to-end scripts can assert it after each step. Needs the session bus the program runs on
(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 makes the program publish itself there).

Usage: shown.py status | moves | cells | cell SQUARE | message | gamelist
  status     the status line
  moves      the move list's lines as they are read ("1. Weiß: e2 nach e4"), one a line
  cells      the board's 64 cells in the order of the screen, one a line
  cell e4    the name of the cell of that square ("e4, weißer Bauer")
  message    the text of an open message box, or nothing
  gamelist   the rows of an open game list: "White | Black | Date | Result", one a line
"""
import sys
import time

import pyatspi

TITLE = "Kalvoran - Schach"


def find_all(root, predicate):
    found, stack = [], [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        try:
            if predicate(node):
                found.append(node)
            if node.getRole() not in (pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TREE_ITEM):
                stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))
        except Exception:  # an object that went away while it was read
            continue
    return found


def program():
    for _ in range(100):
        for candidate in pyatspi.Registry.getDesktop(0):
            if candidate is not None and candidate.name == TITLE:
                return candidate
        time.sleep(0.1)
    sys.exit("the program is not on the accessibility bus")


def first(app, role, predicate=lambda o: True):
    matches = find_all(app, lambda o: o.getRole() == role and predicate(o))
    return matches[0] if matches else None


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)] if node is not None else []


def main(what, argument=None):
    app = program()
    if what == "status":
        # An empty label is named after the group around it: that is no text of its own.
        label = first(app, pyatspi.ROLE_LABEL, lambda o: o.description == "Status")
        if label is None:
            return []
        group = label.parent
        return [""] if group is not None and label.name == group.name else [label.name]
    if what == "moves":
        return [line.name for line in children(first(app, pyatspi.ROLE_LIST, lambda o: o.name == "Durchgeführte Züge"))]
    board = first(app, pyatspi.ROLE_TABLE, lambda o: o.name == "Schachbrett")
    if what == "cells":
        return [cell.name for cell in children(board)]
    if what == "cell":
        return [cell.name for cell in children(board) if cell.name.startswith(argument + ",")]
    if what == "message":
        windows = (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT, pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW)
        boxes = [w for w in children(app) if w.name == "Informationen" and w.getRole() in windows]
        box = boxes[0] if boxes else None
        labels = find_all(box, lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.name) if box is not None else []
        return [label.name for label in labels]
    if what == "gamelist":
        table = first(app, pyatspi.ROLE_TREE_TABLE) or first(app, pyatspi.ROLE_TREE) or first(
            app, pyatspi.ROLE_TABLE, lambda o: o.name != "Schachbrett")
        if table is None:
            return []
        grid = table.queryTable()
        return [" | ".join(grid.getAccessibleAt(row, column).name for column in range(grid.nColumns))
                for row in range(grid.nRows)]
    sys.exit(f"unknown: {what}")


if __name__ == "__main__":
    print("\n".join(main(*sys.argv[1:3])))
