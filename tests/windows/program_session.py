#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""noctila.exe under Wine on a private X server, against the desktop program:
    program_session.py NOCTILA_EXE GAME_DIR EXPECTED_DIR WORK_DIR
EXPECTED_DIR is desktop_session's output (menu.rgba, creation.json, clock, pj001.dat,
hoja.txt). The program starts at the desktop run's clock (its dice), from a folder other than
its own (the .exe finds its files beside it); the menu's picture is compared pixel for pixel,
then the browser tests' keys are typed and the save and sheet compared byte for byte. Then the
no-printer path: "Imprimir" with no printer gives the program's own message. Needs
WINEPREFIX (the run's prefix)."""
import json
import os
import shutil
import subprocess
import sys
import time

exe, game_dir, expected_dir, work = sys.argv[1:5]
WIDTH, HEIGHT = 640, 480  # the first window on a 1024x768 screen: a whole factor of 320x240
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def expected(name):
    with open(os.path.join(expected_dir, name), "rb") as f:
        return f.read()


def start_x():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                               "-nolisten", "tcp"], pass_fds=(write,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            raise SystemExit("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def xdotool(*args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout


def window_id(timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = xdotool("search", "--name", "^Noctila$").split()
        if found:
            return found[0]
        time.sleep(0.2)
    return None


def shown_picture(window):
    """The window's inside, one sample at the middle of each of the program's pixels."""
    shot = subprocess.run(["import", "-silent", "-window", window, "-depth", "8", "rgb:-"],
                          env=env, capture_output=True).stdout
    if len(shot) != WIDTH * HEIGHT * 3:
        return None
    out = bytearray()
    for y in range(200):
        sy = (2 * y + 1) * HEIGHT // 400
        for x in range(320):
            i = (sy * WIDTH + (2 * x + 1) * WIDTH // 640) * 3
            out += shot[i:i + 3] + b"\xff"
    return bytes(out)


def keep(name, picture):
    """A picture the test saw, as WORK_DIR/NAME.png, to look at when it fails."""
    if picture is None:
        return
    raw = os.path.join(work, name + ".rgba")
    with open(raw, "wb") as f:
        f.write(picture)
    subprocess.run(["convert", "-size", "320x200", "-depth", "8", "rgba:" + raw,
                    os.path.join(work, name + ".png")])
    os.remove(raw)


def differing(a, b):
    return sum(1 for i in range(0, len(a), 4) if a[i:i + 3] != b[i:i + 3])


XDOTOOL_KEYS = {"Enter": "Return", "Tab": "Tab", "Escape": "Escape", "Backspace": "BackSpace",
                "ArrowUp": "Up", "ArrowDown": "Down", "ArrowLeft": "Left",
                "ArrowRight": "Right", "F1": "F1"}


def play(events):
    """The browser's key events as X key presses, 80 ms apart (Wine loses faster ones)."""
    text = ""
    for e in events + [{"code": "end", "key": "end", "text": ""}]:
        named = XDOTOOL_KEYS.get(e["key"]) if e["key"] in XDOTOOL_KEYS else None
        if named is None and e["code"] != "end":
            text += e["text"]
            continue
        if text:
            xdotool("type", "--delay", "80", text)
            text = ""
        if named:
            xdotool("key", "--delay", "80", named)


def run_program(folder, clock, keys_then):
    stamp = time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(clock))
    program_env = dict(env, TZ="UTC", FAKETIME_DONT_FAKE_MONOTONIC="1")
    # Wine's processes keep a pipe open after the program: its output goes to files.
    with open(os.path.join(work, "out.txt"), "wb") as out, \
            open(os.path.join(work, "err.txt"), "wb") as err:
        program = subprocess.Popen(["faketime", "-f", stamp, "wine", exe_copy], cwd=folder,
                                   env=program_env, stdout=out, stderr=err)
        try:
            keys_then(program)
            status = program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            check(False, "the program ends")
            subprocess.run(["wine", "taskkill", "/f", "/im", "noctila.exe"], env=env,
                           capture_output=True)
            status = program.wait()
    with open(os.path.join(work, "err.txt"), "rb") as f:
        return status, f.read()


server, display = start_x()
env = dict(os.environ, DISPLAY=display, WINEDEBUG="-all", LC_ALL="C.UTF-8",
           WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d")
# The prefix's desktop belongs to the display of the wineserver's first program: a server
# left by the test before (with no display) must end first.
subprocess.run(["wineserver", "-k"], env=env, capture_output=True)
subprocess.run(["wineserver", "-w"], env=env, capture_output=True)
try:
    shutil.rmtree(work, ignore_errors=True)
    own = os.path.join(work, "Noctila")
    elsewhere = os.path.join(work, "elsewhere")
    os.makedirs(own)
    os.makedirs(elsewhere)
    for name in os.listdir(game_dir):
        shutil.copy(os.path.join(game_dir, name), own)
    exe_copy = os.path.join(own, "noctila.exe")
    shutil.copy(exe, exe_copy)
    xdotool("mousemove", "1010", "760")  # off the window: no pointer over the picture
    clock = int(expected("clock").decode().strip())
    menu = expected("menu.rgba")

    def creation(program):
        started = time.monotonic()
        window = window_id(20)
        check(window is not None, "the window opens")
        if window is None:
            return
        print(f"     window after {time.monotonic() - started:.1f} s")
        # The pointer over the window, then off it: the drawn pointer leaves with it.
        xdotool("mousemove", "--sync", "200", "160")
        time.sleep(0.3)
        xdotool("mousemove", "--sync", "1010", "760")
        # With no window manager the keys go where the focus is put, not under the pointer.
        xdotool("windowfocus", "--sync", window)
        shown, end = None, time.monotonic() + 25
        while time.monotonic() < end:
            shown = shown_picture(window)
            if shown is not None and differing(shown, menu) == 0:
                break
            time.sleep(0.25)
        keep("menu", shown)
        check(shown is not None and differing(shown, menu) == 0,
              "the menu, pixel for pixel as the desktop program's"
              + ("" if shown is None else f" ({differing(shown, menu)} pixels differ)"))
        print(f"     menu after {time.monotonic() - started:.1f} s")
        time.sleep(1)  # the menu drawn is not yet the menu waiting for keys
        play(json.loads(expected("creation.json")))
        end = time.monotonic() + 20
        while time.monotonic() < end and not os.path.exists(os.path.join(own, "hoja.txt")):
            time.sleep(0.2)
        time.sleep(0.5)
        # "Imprimir" to the printer with no printer: the program's own message over the
        # dialog, and the menu again once it is read.
        xdotool("key", "--delay", "120", "i", "Return", "Tab")
        time.sleep(1)
        dialog = shown_picture(window)
        xdotool("key", "Return")
        time.sleep(1)
        message = shown_picture(window)
        keep("dialog", dialog)
        keep("message", message)
        check(None not in (dialog, message) and differing(dialog, message) > 200,
              "Impresora without a printer: a message over the dialog")
        xdotool("key", "Return")
        time.sleep(0.5)
        xdotool("key", "--delay", "120", "Escape", "Return")  # "¿Salir al DOS?" Sí

    status, err = run_program(elsewhere, clock, creation)
    for name in ("pj001.dat", "hoja.txt"):
        path = os.path.join(own, name)
        got = open(path, "rb").read() if os.path.exists(path) else None
        check(got == expected(name), f"{name} byte for byte as the desktop program's")
    check(not os.listdir(elsewhere), "nothing written to the folder it was started from")
    check(status == 1, f"back at the menu, Esc and Sí end it with status 1 (status {status})")
    print(f"     standard error: {err.decode(errors='replace').strip()!r}")
finally:
    server.terminate()
    server.wait()
print(f"{len(failures)} failed")
sys.exit(1 if failures else 0)
