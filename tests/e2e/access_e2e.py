#!/usr/bin/python3
"""Reads the program through the real accessibility stack (AT-SPI, as screen readers do) and plays
with the keyboard alone (X key events from xdotool; the pointer is never touched).

Run by run-access-e2e.sh inside a private session bus, on a private X display.
Usage: access_e2e.py PROGRAM
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from shown import find_all  # the same walk over the accessible objects

PROGRAM = sys.argv[1]
TITLE = "Kalvoran - Schach"
failures = 0
passes = 0


def check(description, ok, detail=""):
    global failures, passes
    if ok:
        passes += 1
        print(f"ok   - {description}")
    else:
        failures += 1
        print(f"FAIL - {description}" + (f": {detail}" if detail else ""))


def pump(seconds):
    """Lets the events of the accessibility bus arrive."""
    context = GLib.MainContext.default()
    end = time.time() + seconds
    while time.time() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_until(predicate, seconds=10.0):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.05)
        try:
            if predicate():
                return True
        except Exception:  # an object that went away while it was read
            pass
    return False


def find(root, role, name):
    matches = find_all(root, lambda o: o.getRole() == role and o.name == name)
    return matches[0] if matches else None


def x(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def keys(*names):
    x("key", "--delay", "40", *names)
    pump(0.2)


def focus_window(title):
    ids = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$"],
                         capture_output=True, text=True, timeout=30).stdout.split()
    x("windowfocus", "--sync", ids[0])


# --- The program on the accessibility bus ---------------------------------------------------
environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
environment.pop("QT_QPA_PLATFORM", None)
log = open(os.path.join(os.environ.get("TMPDIR", "/tmp"), "kalvoran-access-e2e.log"), "w")
program = subprocess.Popen([PROGRAM], env=environment, stdout=log, stderr=subprocess.STDOUT)

told = []      # the board's descriptions as their changes were announced
focused = []   # the names of the objects that took the focus


def on_description(event):
    if event.source.getRole() == pyatspi.ROLE_TABLE:
        told.append(event.source.description)


def on_focus(event):
    focused.append(event.source.name)


pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")

app = None


def find_app():
    global app
    for candidate in pyatspi.Registry.getDesktop(0):
        if candidate is not None and candidate.name == TITLE:
            app = candidate
            return True
    return False


try:
    if not wait_until(find_app, 30):
        print("FAIL - the program did not appear on the accessibility bus")
        sys.exit(1)
    window = None
    wait_until(lambda: find(app, pyatspi.ROLE_FRAME, TITLE) is not None, 10)
    window = find(app, pyatspi.ROLE_FRAME, TITLE)
    check("the main window is a frame named after the program", window is not None)
    board = find(app, pyatspi.ROLE_TABLE, "Schachbrett")
    check("the board is a table named \"Schachbrett\"", board is not None)
    if board is None:
        sys.exit(1)

    def cell(square):
        """The name of the cell that shows `square` (the board unturned: a8 first)."""
        index = (8 - int(square[1])) * 8 + ord(square[0]) - ord("a")
        return board.getChildAtIndex(index).name

    def cell_names():
        return [board.getChildAtIndex(i).name for i in range(board.childCount)]

    # --- The board's 64 cells -----------------------------------------------------------------
    pieces = {"r": "schwarzer Turm", "n": "schwarzer Springer", "b": "schwarzer Läufer", "q": "schwarze Dame",
              "k": "schwarzer König", "p": "schwarzer Bauer", "R": "weißer Turm", "N": "weißer Springer",
              "B": "weißer Läufer", "Q": "weiße Dame", "K": "weißer König", "P": "weißer Bauer"}
    placement = "rnbqkbnr" + "p" * 8 + " " * 32 + "P" * 8 + "RNBQKBNR"
    expected = [f"{'abcdefgh'[i % 8]}{8 - i // 8}, {pieces.get(placement[i], 'leer')}" for i in range(64)]
    check("the board has 64 cells", board.childCount == 64, str(board.childCount))
    names = cell_names()
    check("every cell is named with its square and piece, in the order of the screen", names == expected,
          str([n for n, e in zip(names, expected) if n != e][:4]))
    check("the board's description says whose move it is", board.description == "Weiß am Zug.", board.description)
    table = board.queryTable()
    check("the table has 8 rows and 8 columns", (table.nRows, table.nColumns) == (8, 8))

    # --- Every control's name and role --------------------------------------------------------
    controls = [
        (pyatspi.ROLE_MENU_ITEM, "Beenden"), (pyatspi.ROLE_MENU_ITEM, "Partie"), (pyatspi.ROLE_MENU_ITEM, "Hilfen"),
        (pyatspi.ROLE_MENU_ITEM, "Hilfe"),
        (pyatspi.ROLE_MENU_ITEM, "Züge ansagen"), (pyatspi.ROLE_MENU_ITEM, "Öffnen…"),
        (pyatspi.ROLE_RADIO_BUTTON, "Mensch"), (pyatspi.ROLE_RADIO_BUTTON, "Computer"),
        (pyatspi.ROLE_COMBO_BOX, "Engine"), (pyatspi.ROLE_CHECK_BOX, "Weiß oben"), (pyatspi.ROLE_CHECK_BOX, "Raster"),
        (pyatspi.ROLE_CHECK_BOX, "Feldbezeichnungen"), (pyatspi.ROLE_SCROLL_BAR, "Verzögerung"),
        (pyatspi.ROLE_SPIN_BUTTON, "Schwierigkeitsgrad"), (pyatspi.ROLE_LIST, "Durchgeführte Züge"),
        (pyatspi.ROLE_PUSH_BUTTON, "Zurück"), (pyatspi.ROLE_PUSH_BUTTON, "Vor"), (pyatspi.ROLE_PUSH_BUTTON, "Neu"),
        (pyatspi.ROLE_PUSH_BUTTON, "Start"), (pyatspi.ROLE_PUSH_BUTTON, "Beenden"),
    ]
    for role, name in controls:
        check(f"{str(role).removeprefix('ROLE_').lower().replace('_', ' ')} \"{name}\" is there",
              find(app, role, name) is not None)
    operable = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX,
                pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE,
                pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_TABLE_CELL}
    unnamed = find_all(app, lambda o: o.getRole() in operable and not o.name.strip())
    check("every control has a name", not unnamed, str([o.getRoleName() for o in unnamed]))
    speak = find(app, pyatspi.ROLE_MENU_ITEM, "Züge ansagen")
    check("\"Züge ansagen\" is off by default", speak is not None and not speak.getState().contains(pyatspi.STATE_CHECKED))

    def status():
        labels = find_all(app, lambda o: o.getRole() == pyatspi.ROLE_LABEL and o.description == "Status")
        return labels[0].name if labels else None

    def move_list():
        moves = find(app, pyatspi.ROLE_LIST, "Durchgeführte Züge")
        return [moves.getChildAtIndex(i).name for i in range(moves.childCount)]

    # --- "Züge ansagen" from the keyboard: on, kept in the settings, off again --------------------
    focus_window(TITLE)
    settings = os.path.join(os.environ["XDG_CONFIG_HOME"], "kalvoran", "schach.ini")

    def kept():
        with open(settings, encoding="utf-8") as file:
            return file.read()

    def toggle_speech():
        keys("alt+p", "z")  # "&Züge ansagen"

    toggle_speech()
    state = speak.getState()
    if state.contains(pyatspi.STATE_SENSITIVE):
        check("\"Züge ansagen\" turns on from the keyboard", wait_until(lambda: speak.getState().contains(pyatspi.STATE_CHECKED), 5))
        check("... and is kept in the settings", wait_until(lambda: "ZuegeAnsagen=true" in kept(), 5))
        toggle_speech()
        check("... and turns off again", wait_until(lambda: "ZuegeAnsagen=false" in kept(), 5))
    else:
        check("without a speech service \"Züge ansagen\" is disabled", not state.contains(pyatspi.STATE_CHECKED))

    # --- A game with the keyboard alone -------------------------------------------------------
    keys("Tab")
    check("Tab reaches the board: its focus square a1 is the focused cell",
          wait_until(lambda: focused and focused[-1] == "a1, weißer Turm", 5), str(focused[-3:]))

    def play(kind, text, sentence, moves):
        """Plays a move typed as `text`, or with the cursor from square to square ("e4 e5")."""
        before = len(told)
        if kind == "typed":
            x("type", "--delay", "60", text)
            keys("Return")
        else:
            for square in text.split():
                keys("Home", "Prior", *(["Right"] * (ord(square[0]) - ord("a"))), *(["Down"] * (8 - int(square[1]))))
                check(f"the cursor reaches {square}", wait_until(lambda: focused and focused[-1].startswith(square + ","), 3),
                      str(focused[-1:]))
                keys("Return")
        check(f"{kind} move {text}: the move list has {moves} lines", wait_until(lambda: len(move_list()) == moves, 10),
              str(move_list()[-2:]))
        check(f"{kind} move {text} is announced: \"{sentence}\"",
              wait_until(lambda: any(t.startswith(sentence) for t in told[before:]), 10), str(told[before:]))

    x("type", "--delay", "60", "e")
    check("the status line shows what is typed", wait_until(lambda: status() == "e", 5), repr(status()))
    keys("BackSpace")
    x("type", "--delay", "60", "Ke3")
    keys("Return")
    check("a move that is not allowed is refused in the status line",
          wait_until(lambda: status() == "Zug „Ke3“ ist in dieser Stellung nicht erlaubt.", 5), repr(status()))
    play("typed", "e4", "Weiß: Bauer e2 nach e4.", 1)
    check("the move list reads as moves", move_list() == ["1. Weiß: e2 nach e4"], str(move_list()))
    check("cell e4 names the pawn, e2 is empty", (cell("e4"), cell("e2")) == ("e4, weißer Bauer", "e2, leer"))
    play("cursor", "a7 a6", "Schwarz: Bauer a7 nach a6.", 2)
    play("cursor", "e4 e5", "Weiß: Bauer e4 nach e5.", 3)
    play("typed", "d7d5", "Schwarz: Bauer d7 nach d5.", 4)
    play("typed", "exd6", "Weiß: Bauer e5 schlägt Bauer auf d6 en passant.", 5)
    check("en passant: d5 is empty, d6 holds the white pawn", (cell("d5"), cell("d6")) == ("d5, leer", "d6, weißer Bauer"))
    play("typed", "Sh6", "Schwarz: Springer g8 nach h6.", 6)
    play("cursor", "d6 c7", "Weiß: Bauer d6 schlägt Bauer auf c7.", 7)
    play("typed", "e6", "Schwarz: Bauer e7 nach e6.", 8)
    play("typed", "cxb8=D", "Weiß: Bauer c7 schlägt Springer auf b8, wird Dame.", 9)
    check("promotion: b8 holds a white queen", cell("b8") == "b8, weiße Dame", cell("b8"))
    play("typed", "Ld6", "Schwarz: Läufer f8 nach d6.", 10)
    play("typed", "Bd3", "Weiß: Läufer f1 nach d3.", 11)
    play("typed", "Dh4", "Schwarz: Dame d8 nach h4.", 12)
    play("typed", "Se2", "Weiß: Springer g1 nach e2.", 13)
    play("typed", "0-0", "Schwarz: kurze Rochade.", 14)
    check("castling: g8 holds the black king, f8 the rook",
          (cell("g8"), cell("f8")) == ("g8, schwarzer König", "f8, schwarzer Turm"))
    play("typed", "O-O", "Weiß: kurze Rochade.", 15)
    # The mate: the message comes first; the move is told once it is closed.
    x("type", "--delay", "60", "Dxh2")
    keys("Return")
    message = wait_until(lambda: find(app, pyatspi.ROLE_LABEL, "Schach Matt!") is not None, 10)
    check("the mate is shown in a message that a screen reader reads", message)
    focus_window("Informationen")
    keys("Return")
    mate = "Schwarz: Dame h4 schlägt Bauer auf h2, Schachmatt. Schach Matt! Schwarz gewinnt."
    check("the mate is announced with its reason", wait_until(lambda: any(t.startswith(mate) for t in told), 10),
          str(told[-2:]))
    check("the board's description says the game is over", board.description.endswith("Weiß ist schachmatt."),
          board.description)

    # --- A game against the computer ----------------------------------------------------------
    focus_window(TITLE)

    def tab_to(predicate, limit=30):
        for _ in range(limit):
            keys("Tab")
            if wait_until(lambda: focused and predicate(focused[-1]), 1):
                return True
        return False

    # The first "Mensch" the Tab key reaches is Black's (the order of the form).
    check("Tab reaches the player of the black pieces", tab_to(lambda name: name == "Mensch"))
    keys("Down")
    black_computer = find(find(app, pyatspi.ROLE_PANEL, "Spieler schwarze Figuren"), pyatspi.ROLE_RADIO_BUTTON, "Computer")
    check("the arrow key makes the computer Black's player",
          wait_until(lambda: black_computer.getState().contains(pyatspi.STATE_CHECKED), 5))
    check("Tab leads back to the board", tab_to(lambda name: name[:1] in "abcdefgh" and name[2:3] == ","))
    before = len(told)
    x("type", "--delay", "60", "e4")
    keys("Return")
    check("the computer answers, and its move is announced",
          wait_until(lambda: any(t.startswith("Schwarz:") for t in told[before:]), 30), str(told[before:]))
    check("the move list shows both moves", wait_until(lambda: len(move_list()) == 2, 5), str(move_list()))
finally:
    program.terminate()
    try:
        program.wait(10)
    except subprocess.TimeoutExpired:
        program.kill()

print(f"{passes} passed, {failures} failed")
sys.exit(1 if failures else 0)
