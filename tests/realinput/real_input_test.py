#!/usr/bin/env python3
"""The real game in a window, played with real X input.

Each case starts its own Xvfb server on a free display, opens the game in a window there and
drives it with xdotool: real pointer and key events through X, SDL and the game's event
translator, as a player's. Where to click comes from the game's --ui-dump; what happened is
read from its --trace, waiting for the line with a generous limit (never a fixed sleep).

    real_input_test.py --binary build/orbitguard CASE      # one case; exit 0 when it passes
    real_input_test.py --binary build/orbitguard --list    # the case names
"""

import argparse
import base64
import json
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Generous: a loaded two-core machine under the sanitizers takes seconds per step.
TIMEOUT = float(os.environ.get("REAL_INPUT_TIMEOUT", "90"))
POLL = 0.02
WINDOW = (540, 960)
DISPLAY_SIZE = (1280, 1024)


class Failure(Exception):
    pass


def read_json_lines(path):
    """The complete lines of a file being written: a torn last line is left for later."""
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except FileNotFoundError:
        return []
    lines = text.split("\n")[:-1]
    return [json.loads(line) for line in lines if line]


class XServer:
    """Xvfb on a display it picks itself (-displayfd), stopped on exit."""

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % DISPLAY_SIZE, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                self.proc.kill()
                raise Failure("Xvfb did not report its display")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class Game:
    """The game in a window on an X server, with its trace, UI dump and real input."""

    def __init__(self, binary, display, work, extra=(), env=None):
        self.display = display
        self.work = work
        self.trace = os.path.join(work, "trace.jsonl")
        self.dump = os.path.join(work, "ui.jsonl")
        self.data = os.path.join(work, "data")
        self.env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", **(env or {}))
        # Mesa under Xvfb leaks in ways LeakSanitizer reports at exit; the rest stays checked.
        self.env["ASAN_OPTIONS"] = (os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        self.binary = binary
        self.args = [binary, "--window", "%dx%d" % WINDOW, "--signin", "accept", "--offline", "--lang", "en",
                     "--seed", "7", "--data-dir", self.data, "--trace", self.trace, "--ui-dump", self.dump,
                     *extra]
        self.log = open(os.path.join(work, "game.log"), "w")
        self.proc = subprocess.Popen(self.args, stdout=self.log, stderr=subprocess.STDOUT, env=self.env, cwd=work)
        # SDL makes its window again for the renderer: look for it once the game has drawn.
        self.wait("the first layout", self.layout)
        self.window = self.wait("the game's window", self.find_window)

    def find_window(self):
        done = subprocess.run(["xdotool", "search", "--name", "Orbit Guard"], env=self.env, capture_output=True,
                              text=True, timeout=TIMEOUT)
        windows = done.stdout.split() if done.returncode == 0 else []
        return windows[-1] if len(windows) == 1 else None

    def close(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)  # SDL turns it into a quit: the game saves
            try:
                self.proc.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()

    def log_tail(self):
        """The end of the game's output and of its trace, for a failure's message."""
        with open(os.path.join(self.work, "game.log"), encoding="utf-8", errors="replace") as f:
            output = f.readlines()[-10:]
        trace = [json.dumps(line) + "\n" for line in read_json_lines(self.trace)[-15:]]
        return "output:\n" + "".join(output) + "trace:\n" + "".join(trace)

    def xdotool(self, *args):
        done = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=TIMEOUT)
        if done.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(args), done.stderr.strip()))
        return done.stdout

    def wait(self, what, found):
        """Polls `found()` until it gives something; fails after TIMEOUT or when the game exits."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            result = found()
            if result:
                return result
            if self.proc.poll() is not None:
                raise Failure("the game exited (%d) while waiting for %s\n%s" % (self.proc.returncode, what,
                                                                                 self.log_tail()))
            if time.monotonic() > deadline:
                raise Failure("no %s within %.0f s\n%s" % (what, TIMEOUT, self.log_tail()))
            time.sleep(POLL)

    def lines(self, kind, after=0, **fields):
        return [line for line in read_json_lines(self.trace)[after:]
                if line["k"] == kind and all(line.get(k) == v for k, v in fields.items())]

    def mark(self):
        """A place in the trace: later waits look only at what comes after it."""
        return len(read_json_lines(self.trace))

    def wait_line(self, kind, after=0, **fields):
        described = kind + "".join(" %s=%s" % item for item in fields.items())
        return self.wait("trace line " + described, lambda: self.lines(kind, after, **fields))[0]

    def layout(self):
        lines = read_json_lines(self.dump)
        return lines[-1] if lines else None

    def widget(self, path, ready=lambda w: w.get("input") and w.get("alpha", 1) >= 1):
        """The widget as last laid out, once `ready` holds (by default: clickable, fully shown).
        `path` is the end of its object path."""
        def find():
            layout = self.layout()
            for w in layout["widgets"] if layout else []:
                if (w["path"] == path or w["path"].endswith("/" + path)) and ready(w):
                    return w
            return None
        return self.wait("widget " + path, find)

    def visible_rect(self, path, ready=lambda w: w.get("input")):
        """The part of the widget's rectangle inside the window, as x, y, width, height."""
        x, y, w, h = self.widget(path, ready)["rect"]
        width, height = self.layout()["window"]
        left, top = max(x, 0), max(y, 0)
        right, bottom = min(x + w, width), min(y + h, height)
        if right <= left or bottom <= top:
            raise Failure("%s lies outside the window: %s" % (path, [x, y, w, h]))
        return left, top, right - left, bottom - top

    def click(self, path):
        x, y, w, h = self.visible_rect(path, lambda w: w.get("input") and w.get("alpha", 1) >= 1)
        x, y = x + w // 2, y + h // 2
        self.xdotool("mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def press(self, path):
        """Clicks the widget and waits until the game says it took the click."""
        after = self.mark()
        self.click(path)
        self.wait_line("click", after, object=path.split("/")[-1])

    def drag(self, start, end, steps=8):
        (x0, y0), (x1, y1) = start, end
        self.xdotool("mousemove", "--window", self.window, str(x0), str(y0), "mousedown", "1")
        for i in range(1, steps + 1):
            x, y = x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps
            self.xdotool("mousemove", "--window", self.window, str(x), str(y))
        self.xdotool("mouseup", "1")

    def key(self, *names):
        # No window manager: keys go to the window under the pointer.
        self.xdotool("mousemove", "--window", self.window, "5", "5", "key", *names)

    def open_popup(self, button, popup):
        """Clicks `button` and waits for `popup` to open; returns the trace place before the click."""
        after = self.mark()
        self.click(button)
        self.wait_line("popup_open", after, type=popup)
        return after

    def in_lobby(self):
        """Waits until the lobby takes clicks: its page shown and the first fade over."""
        page = self.wait_line("page", type="Lobby")
        self.wait("the lobby's fade to end", lambda: [l for l in read_json_lines(self.trace)
                                                     if l["k"] == "fade" and l["phase"] == "done"
                                                     and l["f"] >= page["f"]])

    def start_stage(self):
        self.in_lobby()
        after = self.mark()
        self.click("UI Root/Lobby/GoBt")
        self.wait_line("state", after, to="Playing")


def export_save(binary, data_dir, text_file):
    """The fields of the --export-save text (records in Base64)."""
    subprocess.run([binary, "--data-dir", data_dir, "--export-save", text_file], check=True, capture_output=True,
                   timeout=TIMEOUT)
    with open(text_file, encoding="utf-8") as f:
        return f.read().strip().split(";")


def save_records(binary, data_dir, work):
    """The saved records after the run, decoded."""
    fields = export_save(binary, data_dir, os.path.join(work, "export.txt"))
    return {name: json.loads(base64.b64decode(fields[i])) for name, i in
            (("account", 0), ("inventory", 4), ("misc", 12))}


def give_gold(binary, data_dir, work, gold):
    """A fresh player with `gold`, through --import-save."""
    text_file = os.path.join(work, "gold.txt")
    fields = export_save(binary, data_dir, text_file)
    inventory = json.loads(base64.b64decode(fields[4]))
    inventory["_money"] = gold
    fields[4] = base64.b64encode(json.dumps(inventory).encode()).decode()
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(";".join(fields))
    subprocess.run([binary, "--data-dir", data_dir, "--import-save", text_file], check=True, capture_output=True,
                   timeout=TIMEOUT)


# The cases. Each gets a running game and returns nothing; a Failure says what went wrong.

def case_start_click(game):
    game.in_lobby()
    after = game.mark()
    game.press("UI Root/Lobby/GoBt")
    game.wait_line("state", after, to="Playing")


def case_joystick_drag(game):
    game.start_stage()
    x, y, w, h = game.visible_rect("PlayCanvas/Joystick")
    # Well inside the stick's area, clear of the HUD; a quarter of the window is a full deflection.
    start = (x + w // 2, y + h * 3 // 4)
    reach = WINDOW[0] // 4
    for (dx, dy), angles in (((reach, 0), {-90}), ((0, reach // 2), {180, -180}), ((-reach, 0), {90})):
        after = game.mark()
        game.drag(start, (start[0] + dx, start[1] + dy))
        shot = game.wait_line("shot", after)
        if shot["angle"] not in angles:
            raise Failure("a drag by %+d, %+d (window pixels, y down) turned the ship to %s degrees, expected %s"
                          % (dx, dy, shot["angle"], sorted(angles)))
        game.wait_line("sound", after, id="weapon")


def case_keyboard_aim(game):
    game.start_stage()
    # Quick taps: each aim key is let go before the fire key goes down.
    for keys, angles in ((("Right", "space"), {-90}), (("w", "Return"), {0}), (("s", "space"), {180, -180}),
                          (("a", "Return"), {90})):
        after = game.mark()
        game.key(*keys)
        shot = game.wait_line("shot", after)
        if shot["angle"] not in angles:
            raise Failure("keys %s turned the ship to %s degrees, expected %s" % (keys, shot["angle"], sorted(angles)))


def case_pause_button(game):
    game.start_stage()
    after = game.open_popup("UI Root/Stage/PauseBt", "OptionPopup")
    game.wait_line("state", after, to="Pause")
    if game.lines("shot", after):
        raise Failure("the click on the pause button fired the ship")


def case_shop_purchase(game):
    game.in_lobby()
    after = game.open_popup("UI Root/Lobby/CollectionBt", "StoreInfoPopup")
    game.press("Wrap/Item1/StoreSelectListUi/BuyBt")
    game.click("StoreInfoPopup/Frame/CloseBt")
    game.wait_line("popup_close", after, type="StoreInfoPopup")
    game.close()
    inventory = save_records(game.binary, game.data, game.work)["inventory"]
    if inventory["_ships"] != [1, 2] or inventory["_money"] != 100:
        raise Failure("after buying the second ship (500 of 600 gold) the inventory is %s" % inventory)


def case_settings(game):
    game.in_lobby()
    after = game.open_popup("UI Root/Lobby/OptionBt", "OptionLobbyPopup")
    game.press("OptionLobbyPopup/Frame/SoundBtRow/SoundBt")
    game.press("OptionLobbyPopup/Frame/EffectBtRow/EffectBt")
    # The slider's far left is its lowest step.
    x, y, w, h = game.visible_rect("OptionLobbyPopup/Frame/SensitivitySl", lambda w: True)
    game.drag((x + w // 2, y + h // 2), (x - w // 4, y + h // 2))
    game.click("OptionLobbyPopup/Frame/CloseBt")
    game.wait_line("popup_close", after, type="OptionLobbyPopup")
    game.close()
    misc = save_records(game.binary, game.data, game.work)["misc"]
    expected = {"_soundOff": True, "_effectOff": True, "_slideSensitivity": 0}
    if any(misc.get(k) != v for k, v in expected.items()):
        raise Failure("after switching sound and effects off and the slider to its left the misc record is %s"
                      % misc)


def case_escape_back(game):
    game.in_lobby()
    after = game.open_popup("UI Root/Lobby/OptionBt", "OptionLobbyPopup")
    opened = game.lines("popup_open", after, type="OptionLobbyPopup")[0]
    game.widget("OptionLobbyPopup/Frame/CloseBt")  # shown: the popup takes the back key
    game.key("Escape")
    game.wait_line("popup_close", after, type="OptionLobbyPopup", idx=opened["idx"])
    # With no popup open, the back key asks whether to quit; OK quits.
    after = game.mark()
    game.key("Escape")
    game.wait_line("popup_open", after, type="MsgPopup")
    game.click("OkCancelUi/OkBt")
    game.wait_line("quit", after)


def case_resize_then_click(game):
    game.in_lobby()
    game.widget("UI Root/Lobby/GoBt")
    game.xdotool("windowsize", game.window, "800", "600")
    game.wait("the layout at 800x600", lambda: (game.layout() or {}).get("window") == [800, 600])
    after = game.mark()
    game.click("UI Root/Lobby/GoBt")
    game.wait_line("state", after, to="Playing")


def case_fullscreen(game):
    # Xvfb has no window manager: the window is as large as the game opens it.
    game.wait("the layout at the display's size", lambda: (game.layout() or {}).get("window") == list(DISPLAY_SIZE))
    case_start_click(game)
    geometry = game.xdotool("getwindowgeometry", game.window)
    if "Geometry: %dx%d" % DISPLAY_SIZE not in geometry:
        raise Failure("a full-screen window of %s on a %dx%d display" % (" ".join(geometry.split()), *DISPLAY_SIZE))


def case_software_renderer(game):
    # The renderer a player names draws straight to the window: OpenGL is never loaded.
    game.wait("the window's renderer in the log", lambda: [l for l in read_json_lines(game.trace) if l["k"] == "log"
                                                           and l["text"].startswith("Window open: software renderer")])
    with open("/proc/%d/maps" % game.proc.pid, encoding="utf-8") as f:
        gl = sorted({line.split()[-1] for line in f if "libGL" in line or "_dri.so" in line})
    if gl:
        raise Failure("the software renderer loaded OpenGL: %s" % ", ".join(gl))
    case_start_click(game)


CASES = {
    "StartClick": case_start_click,
    "JoystickDrag": case_joystick_drag,
    "KeyboardAim": case_keyboard_aim,
    "PauseButton": case_pause_button,
    "ShopPurchase": case_shop_purchase,
    "Settings": case_settings,
    "EscapeBack": case_escape_back,
    "ResizeThenClick": case_resize_then_click,
    "Fullscreen": case_fullscreen,
    "SoftwareRenderer": case_software_renderer,
}
EXTRA_OPTIONS = {"Fullscreen": ("--fullscreen",)}
EXTRA_ENV = {"SoftwareRenderer": {"SDL_RENDER_DRIVER": "software"}}
NEEDS_GOLD = {"ShopPurchase": 600}


def run_case(binary, name):
    case = CASES[name]
    work = tempfile.mkdtemp(prefix="realinput-")
    try:
        if name in NEEDS_GOLD:
            give_gold(binary, os.path.join(work, "data"), work, NEEDS_GOLD[name])
        with XServer() as x:
            game = Game(binary, x.display, work, EXTRA_OPTIONS.get(name, ()), EXTRA_ENV.get(name))
            try:
                case(game)
            finally:
                game.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("case", nargs="?", choices=CASES)
    args = parser.parse_args()
    if args.list:
        print("\n".join(CASES))
        return 0
    if not args.case or not args.binary:
        parser.error("name the binary and a case")
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print("%s is missing (scripts/deps.sh installs it)" % tool, file=sys.stderr)
            return 1
    started = time.monotonic()
    try:
        run_case(os.path.abspath(args.binary), args.case)
    except Failure as e:
        print("FAIL %s: %s" % (args.case, e), file=sys.stderr)
        return 1
    print("ok %s (%.1f s)" % (args.case, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
