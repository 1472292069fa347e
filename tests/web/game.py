"""What the game's browser tests share: reading the game as a script does
(Module.read, the same paths as scenario scripts), and running a scenario
script inside the page."""
import json
import re
import time

from browser import WaitTimeout


def read(page, path):
    """The value at a script path, as `print` shows it, without the quotes
    a string is shown in."""
    text = page.evaluate("Module.read ? Module.read(%s) : ''" % json.dumps(path))
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        return text[1:-1]
    return text


def wait_read(page, path, want, timeout):
    """Waits until the value at path is want (a string), or a test of it
    (a function of the value) holds; gives the value."""
    test = want if callable(want) else (lambda value: value == want)
    deadline = time.monotonic() + timeout
    value = None
    while time.monotonic() < deadline:
        try:
            value = read(page, path)
        except Exception:  # the game's script is not there yet
            value = None
        if value is not None and test(value):
            return value
        time.sleep(0.1)
    raise WaitTimeout(f"waited {timeout:g} s for {path} to be {want!r}: it is {value!r}\n" +
                      "\n".join("  | " + line for line in page.console[-20:]))


def started(page, scene="MainMenu", timeout=60):
    """Waits until the game has come to the scene."""
    wait_read(page, "scene.name", scene, timeout)


def drive_off(page, level, speed, timeout=30, keep_driving=0.0):
    """Opens the level as `index.html?level=N` does, closes its pop-ups with
    Return (a pop-up's main button) and drives with the up arrow until the
    bus goes at speed km/h, then keep_driving seconds more."""
    page.goto(page.url().split("index.html")[0] + f"index.html?level={level}")
    started(page, "Level")
    for _ in range(6):
        page.press("Return")
        time.sleep(0.5)
    page.key_down("ArrowUp")
    wait_read(page, "vehicle.speed", lambda v: float(v) > speed, timeout)
    time.sleep(keep_driving)
    page.key_up("ArrowUp")


def scenario(ctx, path, keep=False, browser=None, timeout=240):
    """Runs a scenario script in the page as `index.html?scenario=PATH` does;
    fails with the script's own lines unless it ends with exit 0 and its
    last line says no check failed. Gives the page."""
    query = "index.html?scenario=" + path + ("&store=keep" if keep else "")
    page = (browser or ctx.launch()).new_page(ctx.url + query)
    page.wait_title(r"^scenario exit \d+$", timeout)
    code = int(page.title().split()[-1])
    last = next((line for line in reversed(page.console) if re.match(r"^\d+ passed, \d+ failed$", line)),
                None)
    if code != 0 or last is None or not last.endswith(" 0 failed"):
        lines = "\n".join("  | " + line for line in page.console[-30:])
        raise AssertionError(f"{path}: scenario exit {code}, last line {last!r}\n{lines}")
    return page
