"""Drives a headless Chromium over its DevTools pipe, with nothing beyond the
Python standard library, so the browser build can be tested on any machine
that has a Chromium and a Python 3.

    with Browser.launch() as browser:
        page = browser.new_page("http://127.0.0.1:8000/")
        page.wait_console(r"menu reached", timeout=60)
        page.press("Return")
        page.screenshot("menu.png")

The browser reads DevTools messages from its fd 3 and writes its own to fd 4,
each ended by a NUL byte. Every call here has a timeout, and a browser left
running when Python exits is killed, so a test can fail but never hang.
"""
import atexit
import base64
import fcntl
import itertools
import json
import os
import re
import select
import shutil
import signal
import tempfile
import threading
import time
import weakref

DEFAULT_TIMEOUT = 30.0
CONSOLE_TAIL = 20

# The machines the tests run on have no GPU, so WebGL 2 runs on SwiftShader.
# Chromium 156 still falls back to it unasked, but that fallback is on its
# way out, so it is asked for by name.
GL_ARGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]
# The system's own GL (on these machines Mesa's llvmpipe, the software
# renderer the desktop build draws with) through ANGLE, which Chromium does
# not pick by itself: for setting the two builds side by side on one renderer.
SYSTEM_GL_ARGS = ["--use-gl=angle", "--use-angle=gl-egl", "--ignore-gpu-blocklist"]


class BrowserError(Exception):
    pass


class WaitTimeout(BrowserError):
    pass


class BrowserClosed(BrowserError):
    pass


class ProtocolError(BrowserError):
    pass


class JavaScriptError(BrowserError):
    pass


def find_chromium():
    named = os.environ.get("SWITCHBACK_CHROMIUM")
    if named:
        found = shutil.which(named)
        if not found:
            raise BrowserError(f"SWITCHBACK_CHROMIUM is {named!r}, which is not an executable")
        return found
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise BrowserError("no Chromium found: install one (Debian: apt-get install chromium), "
                       "put it on PATH, or set SWITCHBACK_CHROMIUM to its path")


_running = weakref.WeakSet()


@atexit.register
def _kill_leftovers():
    for browser in list(_running):
        browser.kill()


def _tail(lines, count=CONSOLE_TAIL):
    if not lines:
        return "  (no console lines)"
    return "\n".join("  | " + line for line in lines[-count:])


class Browser:
    """One Chromium process. Use Browser.launch(), not the constructor."""

    def __init__(self, pid, to_browser, from_browser, profile, owns_profile, log_path):
        self.pid = pid
        self.profile = profile
        self.log_path = log_path
        self.pages = []
        self._owns_profile = owns_profile
        self._to_browser = to_browser
        self._from_browser = from_browser
        self._write_lock = threading.Lock()
        self._ids = itertools.count(1)
        self._pending = {}  # id -> [Event, message]
        self._sessions = {}  # session id -> Page
        self._lock = threading.Lock()
        self._closed = False
        self._exit_status = None
        self._reader = threading.Thread(target=self._read, name=f"chromium-{pid}", daemon=True)
        self._reader.start()
        _running.add(self)

    @classmethod
    def launch(cls, user_data_dir=None, window_size=(1280, 720), unthrottled=False,
               extra_args=(), executable=None, timeout=DEFAULT_TIMEOUT, gl_args=None):
        """Starts a browser. Without user_data_dir the profile is a fresh
        temporary folder that goes when the browser does; with one, the
        folder is kept, so a later launch on it finds what the page stored.
        unthrottled lifts the vsync and frame-rate caps, for benchmarks that
        count frames. gl_args: the flags that choose WebGL's renderer
        (GL_ARGS unless given)."""
        executable = executable or find_chromium()
        owns_profile = user_data_dir is None
        profile = tempfile.mkdtemp(prefix="switchback-chromium-") if owns_profile else str(user_data_dir)
        os.makedirs(profile, exist_ok=True)
        width, height = window_size
        args = [
            executable,
            "--headless=new",
            "--remote-debugging-pipe",
            f"--user-data-dir={profile}",
            f"--window-size={width},{height}",
            # Headless, the screen is 800x600 unless told; a game that sizes
            # itself to the screen must not see one smaller than its window.
            f"--screen-info={{{max(width, 1920)}x{max(height, 1080)}}}",
        ] + (GL_ARGS if gl_args is None else list(gl_args)) + [
            # The machines the tests run on have no network, and every
            # background fetch Chromium tries there only adds noise and time.
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--disable-quic",
            "--disable-extensions",
            "--disable-default-apps",
            "--password-store=basic",
            # Sound and music start without a click, as a player's second
            # visit would allow, so tests need not click first.
            "--autoplay-policy=no-user-gesture-required",
        ]
        if unthrottled:
            args += ["--disable-gpu-vsync", "--disable-frame-rate-limit"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            # Chromium refuses to start as root with its sandbox on; a
            # player's machine is never root, so only then is it off.
            args.append("--no-sandbox")
        args += list(extra_args)
        args.append("about:blank")

        log_path = os.path.join(profile, "chromium-stderr.log")
        to_read, to_write = os.pipe()  # we write, the browser reads on fd 3
        from_read, from_write = os.pipe()  # the browser writes on fd 4
        # posix_spawn's dup2 actions run in order, so the ends are first
        # moved above 3 and 4, where no dup2 can overwrite another.
        child_in = fcntl.fcntl(to_read, fcntl.F_DUPFD_CLOEXEC, 10)
        child_out = fcntl.fcntl(from_write, fcntl.F_DUPFD_CLOEXEC, 10)
        log_fd = os.open(log_path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)
        null_fd = os.open(os.devnull, os.O_RDONLY)
        try:
            pid = os.posix_spawn(args[0], args, os.environ, file_actions=[
                (os.POSIX_SPAWN_DUP2, null_fd, 0),
                (os.POSIX_SPAWN_DUP2, log_fd, 1),
                (os.POSIX_SPAWN_DUP2, log_fd, 2),
                (os.POSIX_SPAWN_DUP2, child_in, 3),
                (os.POSIX_SPAWN_DUP2, child_out, 4),
            ], setsid=True)
        finally:
            for fd in {to_read, from_write, child_in, child_out, log_fd, null_fd}:
                os.close(fd)
        os.set_blocking(to_write, False)
        browser = cls(pid, to_write, from_read, profile, owns_profile, log_path)
        browser.window_size = (width, height)
        try:
            browser.version = browser.send("Browser.getVersion", timeout=timeout)
        except BrowserError as error:
            browser.kill()
            raise BrowserError(f"Chromium did not start: {error}\n{browser.stderr_tail()}") from None
        return browser

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    # -- protocol ---------------------------------------------------------

    def send(self, method, params=None, session_id=None, timeout=DEFAULT_TIMEOUT):
        message_id = next(self._ids)
        message = {"id": message_id, "method": method, "params": params or {}}
        if session_id:
            message["sessionId"] = session_id
        slot = [threading.Event(), None]
        with self._lock:
            if self._closed:
                raise BrowserClosed(f"{method}: the browser is closed")
            self._pending[message_id] = slot
        deadline = time.monotonic() + timeout
        try:
            self._write(json.dumps(message).encode() + b"\0", deadline)
        except OSError as error:
            with self._lock:
                self._pending.pop(message_id, None)
            raise BrowserClosed(f"{method}: the browser is gone ({error})") from None
        except WaitTimeout:
            with self._lock:
                self._pending.pop(message_id, None)
            raise WaitTimeout(f"{method}: the browser took nothing in {timeout:g} s") from None
        if not slot[0].wait(max(0.0, deadline - time.monotonic())):
            with self._lock:
                self._pending.pop(message_id, None)
            raise WaitTimeout(f"{method}: no answer from the browser in {timeout:g} s")
        reply = slot[1]
        if reply is None:
            raise BrowserClosed(f"{method}: the browser closed before answering")
        if "error" in reply:
            error = reply["error"]
            raise ProtocolError(f"{method}: {error.get('message')} {error.get('data', '')}".rstrip())
        return reply.get("result", {})

    def _write(self, data, deadline):
        # The pipe is non-blocking: a browser that has stopped reading must
        # time the call out, not hold this thread (and the lock) for ever.
        view = memoryview(data)
        with self._write_lock:
            while view:
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([], [self._to_browser], [], left)[1]:
                    raise WaitTimeout()
                try:
                    view = view[os.write(self._to_browser, view):]
                except BlockingIOError:
                    pass

    def _read(self):
        # A screenshot comes as one message of megabytes: its pieces are
        # joined once, at its NUL, not each time another arrives.
        parts = []
        while True:
            try:
                chunk = os.read(self._from_browser, 1 << 20)
            except OSError:
                chunk = b""
            if not chunk:
                break
            while chunk:
                end = chunk.find(b"\0")
                if end < 0:
                    parts.append(chunk)
                    break
                parts.append(chunk[:end])
                raw, parts, chunk = b"".join(parts), [], chunk[end + 1:]
                try:
                    self._dispatch(json.loads(raw))
                except Exception as error:  # a bad message must not end the reader
                    print(f"browser.py: dropped a message: {error}")
        with self._lock:
            self._closed = True
            pending, self._pending = self._pending, {}
        for slot in pending.values():
            slot[0].set()
        for page in list(self._sessions.values()):
            page._wake()

    def _dispatch(self, message):
        if "id" in message:
            with self._lock:
                slot = self._pending.pop(message["id"], None)
            if slot:
                slot[1] = message
                slot[0].set()
            return
        session = self._sessions.get(message.get("sessionId"))
        if session:
            session._event(message["method"], message.get("params", {}))
        elif message.get("method") == "Target.detachedFromTarget":
            page = self._sessions.pop(message["params"].get("sessionId"), None)
            if page:
                page._detached = True
                page._wake()

    # -- pages ------------------------------------------------------------

    def new_page(self, url="about:blank", touch=False, wait_load=True, timeout=DEFAULT_TIMEOUT):
        """Opens a page in a window of its own. Its console is gathered from
        before its first script runs, so no start-up line is missed.
        touch: the page is told it has a touch screen (navigator.maxTouchPoints
        and 'ontouchstart'), as a phone's would; mouse input still works."""
        # Not a tab behind the others: a tab in the same window would hide
        # the one before it, and a hidden page stops drawing.
        width, height = self.window_size
        target = self.send("Target.createTarget", {"url": "about:blank", "newWindow": True,
                                                   "width": width, "height": height},
                           timeout=timeout)["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                            timeout=timeout)["sessionId"]
        page = Page(self, target, session)
        self._sessions[session] = page
        self.pages.append(page)
        for domain in ("Page", "Runtime", "Log", "Performance", "Inspector"):
            page.send(f"{domain}.enable", timeout=timeout)
        page._fit_window()
        if touch:
            page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if url != "about:blank":
            page.goto(url, wait_load=wait_load, timeout=timeout)
        return page

    def processes(self):
        """[(type, pid, cpu seconds)] of the browser's processes; the types
        are 'browser', 'renderer', 'GPU' and the utilities' names."""
        info = self.send("SystemInfo.getProcessInfo")["processInfo"]
        return [(entry["type"], entry["id"], entry.get("cpuTime", 0)) for entry in info]

    # -- ending -----------------------------------------------------------

    def close(self, timeout=10.0):
        """Asks the browser to quit as a player closing it would, so it
        writes out what it holds; kills it if it has not gone in time."""
        if self._exit_status is None and not self._closed:
            try:
                self.send("Browser.close", timeout=timeout)
            except BrowserError:
                pass
        self._wait_exit(timeout)
        self._end()

    def kill(self):
        """Ends the browser and all its processes at once with SIGKILL, as a
        crash would: what Chromium had not yet handed to the system is lost,
        and what it had is kept."""
        if self._exit_status is None:
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except OSError:
                pass
            self._wait_exit(10.0)
        self._end()

    def alive(self):
        return self._poll() is None

    def stderr_tail(self, count=CONSOLE_TAIL):
        try:
            with open(self.log_path, errors="replace") as log:
                return _tail(log.read().splitlines(), count)
        except OSError:
            return "  (no stderr log)"

    def _poll(self):
        if self._exit_status is None:
            try:
                pid, status = os.waitpid(self.pid, os.WNOHANG)
            except ChildProcessError:
                pid, status = self.pid, 0
            if pid:
                self._exit_status = status
        return self._exit_status

    def _wait_exit(self, timeout):
        deadline = time.monotonic() + timeout
        while self._poll() is None and time.monotonic() < deadline:
            time.sleep(0.02)
        # Also once the browser has gone: its helpers (renderers, the GPU
        # process) share its process group and may outlive it for a moment,
        # and none may keep the profile open for the next launch on it.
        try:
            os.killpg(self.pid, signal.SIGKILL)
        except OSError:
            pass
        deadline = time.monotonic() + 10.0
        while self._poll() is None and time.monotonic() < deadline:
            time.sleep(0.02)

    def _end(self):
        # Both a test and its watchdog may end the same browser at once;
        # an fd closed twice could by then be another file's.
        with self._lock:
            self._closed = True
            to_browser, self._to_browser = self._to_browser, -1
        if to_browser >= 0:
            os.close(to_browser)
        self._reader.join(5.0)
        with self._lock:
            from_browser, self._from_browser = self._from_browser, -1
            owns_profile, self._owns_profile = self._owns_profile, False
        if from_browser >= 0:
            os.close(from_browser)
        _running.discard(self)
        if owns_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """One page, in a window of its own, attached to through its own flat
    session."""

    def __init__(self, browser, target_id, session_id):
        self.browser = browser
        self.target_id = target_id
        self.session_id = session_id
        self.console = []
        self._events = []  # (method, params), only those someone waits for
        self._waited = {}  # method -> count of waiters
        self._changed = threading.Condition()
        self._detached = False
        self._crashed = False
        self._hidden = False

    def send(self, method, params=None, timeout=DEFAULT_TIMEOUT):
        if self._detached:
            raise BrowserClosed(f"{method}: the page is closed")
        return self.browser.send(method, params, self.session_id, timeout)

    # -- events -----------------------------------------------------------

    def _event(self, method, params):
        line = None
        if method == "Runtime.consoleAPICalled":
            text = " ".join(_remote_text(arg) for arg in params.get("args", []))
            kind = params.get("type", "log")
            line = text if kind in ("log", "info", "debug") else f"{kind}: {text}"
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            thrown = details.get("exception", {})
            line = "exception: " + (thrown.get("description") or details.get("text", "?"))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            line = f"{entry.get('level', 'log')}: {entry.get('text', '')}"
            if entry.get("url"):
                line += f" ({entry['url']})"
        elif method == "Page.javascriptDialogOpening":
            # An alert, or a page asking before it is left, would stop the
            # page until someone answers; a test has no one to, so it is
            # answered yes, on another thread as this one carries the reply.
            line = f"dialog {params.get('type')}: {params.get('message', '')}"
            threading.Thread(target=self._answer_dialog, daemon=True).start()
        elif method == "Inspector.targetCrashed":
            line = "crash: the page's renderer process died"
            self._crashed = True
        with self._changed:
            if line is not None:
                self.console.append(line)
            if self._waited.get(method):
                self._events.append((method, params))
            self._changed.notify_all()

    def _answer_dialog(self):
        try:
            self.send("Page.handleJavaScriptDialog", {"accept": True}, timeout=10)
        except BrowserError:
            pass

    def _wake(self):
        with self._changed:
            self._changed.notify_all()

    def _timeout(self, awaited, timeout):
        return WaitTimeout(f"waited {timeout:g} s for {awaited}\nlast console lines:\n"
                           + _tail(self.console))

    def _until(self, check, awaited, timeout):
        """Returns check()'s first truthy value, evaluated each time the
        page sends anything."""
        deadline = time.monotonic() + timeout
        with self._changed:
            while True:
                value = check()
                if value:
                    return value
                if self._detached or self._crashed or self.browser._closed:
                    raise BrowserClosed(f"the page closed or crashed while waiting for {awaited}\n"
                                        "last console lines:\n" + _tail(self.console))
                left = deadline - time.monotonic()
                if left <= 0:
                    raise self._timeout(awaited, timeout)
                self._changed.wait(min(left, 0.5))

    def expect_event(self, method):
        """Starts catching `method` before the action that causes it, so it
        cannot be missed; then call .wait(timeout) on the result."""
        return _EventWaiter(self, method)

    # -- script -----------------------------------------------------------

    def evaluate(self, expression, timeout=DEFAULT_TIMEOUT, user_gesture=False):
        """The value of a JavaScript expression, as JSON would carry it;
        a promise is awaited."""
        result = self.send("Runtime.evaluate", {
            "expression": expression,
            "returnByValue": True,
            "awaitPromise": True,
            "userGesture": user_gesture,
            "timeout": int(timeout * 1000),
        }, timeout=timeout + 5)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            thrown = details.get("exception", {})
            raise JavaScriptError(f"{expression[:80]!r} threw "
                                  f"{thrown.get('description') or details.get('text')}")
        value = result.get("result", {})
        if "unserializableValue" in value:  # NaN, -0, the infinities, a BigInt
            text = value["unserializableValue"]
            return int(text[:-1]) if text.endswith("n") else float(text.replace("Infinity", "inf"))
        return value.get("value")

    def wait_for(self, expression, timeout=DEFAULT_TIMEOUT, interval=0.05):
        """Polls a JavaScript expression until it is truthy; returns its value.
        While the page is (re)loading, a failing evaluation only means
        'not yet'."""
        deadline = time.monotonic() + timeout
        last_error = None
        while True:
            try:
                value = self.evaluate(expression, timeout=max(1.0, deadline - time.monotonic()))
                if value:
                    return value
            except (JavaScriptError, ProtocolError) as error:
                last_error = error
            if self._detached or self._crashed or self.browser._closed:
                raise BrowserClosed(f"the page closed or crashed while waiting for {expression!r}\n"
                                    "last console lines:\n" + _tail(self.console))
            if time.monotonic() >= deadline:
                awaited = f"{expression!r} to be truthy"
                if last_error:
                    awaited += f" (last error: {last_error})"
                raise self._timeout(awaited, timeout)
            time.sleep(interval)

    # -- console and title ------------------------------------------------

    def wait_console(self, pattern, timeout=DEFAULT_TIMEOUT, since=0):
        """Waits for a console line matching the regex `pattern`, looking at
        lines from index `since` on (pass len(page.console) to see only
        what comes after an action); returns the re.Match."""
        regex = re.compile(pattern)

        def found():
            for line in self.console[since:]:
                match = regex.search(line)
                if match:
                    return match
            return None
        return self._until(found, f"a console line matching {pattern!r}", timeout)

    def title(self):
        return self.evaluate("document.title")

    def wait_title(self, pattern, timeout=DEFAULT_TIMEOUT):
        """Waits for the title to match the regex `pattern`; returns the re.Match."""
        regex = re.compile(pattern)
        deadline = time.monotonic() + timeout
        title = None
        while True:
            try:
                title = self.title()
                match = regex.search(title or "")
                if match:
                    return match
            except (JavaScriptError, ProtocolError):
                pass
            if time.monotonic() >= deadline:
                raise self._timeout(f"the title to match {pattern!r} (it is {title!r})", timeout)
            time.sleep(0.05)

    # -- navigation -------------------------------------------------------

    def goto(self, url, wait_load=True, timeout=DEFAULT_TIMEOUT):
        load = self.expect_event("Page.loadEventFired")
        try:
            result = self.send("Page.navigate", {"url": url}, timeout=timeout)
            if result.get("errorText"):
                raise BrowserError(f"{url}: {result['errorText']}")
            if wait_load:
                load.wait(timeout, f"{url} to load")
        finally:
            load.cancel()

    def reload(self, wait_load=True, timeout=DEFAULT_TIMEOUT, ignore_cache=True):
        load = self.expect_event("Page.loadEventFired")
        try:
            self.send("Page.reload", {"ignoreCache": ignore_cache}, timeout=timeout)
            if wait_load:
                load.wait(timeout, "the page to load again")
        finally:
            load.cancel()

    def url(self):
        return self.evaluate("location.href")

    def close(self, timeout=10.0):
        if self._detached or self.browser._closed:
            return
        try:
            self.browser.send("Target.closeTarget", {"targetId": self.target_id}, timeout=timeout)
        except BrowserError:
            pass
        self._detached = True
        self.browser._sessions.pop(self.session_id, None)

    # -- input ------------------------------------------------------------

    def mouse_move(self, x, y, buttons=0):
        self._mouse("mouseMoved", x, y, "left" if buttons else "none", buttons, 0)

    def mouse_down(self, x, y, button="left"):
        self._mouse("mousePressed", x, y, button, _BUTTON_BITS[button], 1)

    def mouse_up(self, x, y, button="left"):
        self._mouse("mouseReleased", x, y, button, 0, 1)

    def click(self, x, y, button="left"):
        self.mouse_move(x, y)
        self.mouse_down(x, y, button)
        self.mouse_up(x, y, button)

    def _mouse(self, kind, x, y, button, buttons, clicks):
        self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": button,
                                               "buttons": buttons, "clickCount": clicks})

    def touch_start(self, points):
        """points: [(x, y), ...] or [(x, y, id), ...], every finger that is
        down, all at once; without an id, a finger's id is its place in the
        list."""
        self._touch("touchStart", points)

    def touch_move(self, points):
        """Every finger still down, where it is now: one left out is lifted."""
        self._touch("touchMove", points)

    def touch_end(self, points=()):
        """Lifts every finger but those in points (given with their ids)."""
        if points:
            self._touch("touchMove", points)
        else:
            self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def touch(self, points, hold=0.05):
        """A tap with every finger in points at once."""
        self.touch_start(points)
        time.sleep(hold)
        self.touch_end()

    def _touch(self, kind, points):
        touch_points = []
        for i, point in enumerate(points):
            x, y, finger = point if len(point) == 3 else (*point, i)
            touch_points.append({"x": x, "y": y, "id": finger, "radiusX": 1, "radiusY": 1,
                                 "force": 1})
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": touch_points})

    def key_down(self, key):
        key, code, key_code, text = _key(key)
        params = {"type": "keyDown", "key": key, "code": code,
                  "windowsVirtualKeyCode": key_code, "nativeVirtualKeyCode": key_code}
        if text:
            params.update(text=text, unmodifiedText=text)
        self.send("Input.dispatchKeyEvent", params)

    def key_up(self, key):
        key, code, key_code, _ = _key(key)
        self.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": key, "code": code,
                                             "windowsVirtualKeyCode": key_code,
                                             "nativeVirtualKeyCode": key_code})

    def press(self, key, hold=0.05):
        """A key down and up again; hold is how long it stays down, as a
        game that reads key state each frame needs to see it for a frame."""
        self.key_down(key)
        time.sleep(hold)
        self.key_up(key)

    # -- looking at it ----------------------------------------------------

    def screenshot(self, path, timeout=DEFAULT_TIMEOUT):
        if self._hidden:
            # A hidden page makes no frames, and the capture would wait for one.
            raise BrowserError(f"cannot take {path}: the page is hidden (call show() first)")
        data = self.send("Page.captureScreenshot", {"format": "png"}, timeout=timeout)["data"]
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))
        return path

    def memory(self):
        """What the page holds, in bytes, as far as can be told:
        js_heap_used, js_heap_total: V8's heap, which leaves out the backing
          stores of array buffers and so the wasm memory;
        wasm_memory: the size of an emscripten build's memory (its
          wasmMemory or HEAP8), None where the page has neither;
        renderer_rss, renderer_private: resident and private (not shared
          with other processes) memory of the page's renderer process;
        gpu_private: the GPU process's private memory, where WebGL's
          buffers and textures live, shared by every page of the browser.
        The last three need Linux's /proc and are left out without it."""
        metrics = {m["name"]: m["value"] for m in self.send("Performance.getMetrics")["metrics"]}
        result = {"js_heap_used": int(metrics.get("JSHeapUsedSize", 0)),
                  "js_heap_total": int(metrics.get("JSHeapTotalSize", 0))}
        result["wasm_memory"] = self.evaluate("""(() => {
            const module = globalThis.Module || {};
            const memory = globalThis.wasmMemory || module.wasmMemory;
            const heap = globalThis.HEAP8 || module.HEAP8;
            return memory ? memory.buffer.byteLength : heap ? heap.buffer.byteLength : null;
        })()""")
        renderer = _proc_memory(self.renderer_pid())
        if renderer:
            result["renderer_rss"], result["renderer_private"] = renderer
        for kind, pid, _ in self.browser.processes():
            if kind == "GPU" and _proc_memory(pid):
                result["gpu_private"] = _proc_memory(pid)[1]
        return result

    def renderer_pid(self):
        """The id of the process that runs this page, or None. The protocol
        names no process for a page, so it is the renderer whose CPU time is
        the one the page reports as its own process's; while two are too
        close to tell apart, the page spins for a moment to move its own."""
        best = None
        for _ in range(4):
            own = {m["name"]: m["value"]
                   for m in self.send("Performance.getMetrics")["metrics"]}.get("ProcessTime")
            renderers = sorted((abs(cpu - own), pid) for kind, pid, cpu in self.browser.processes()
                               if kind == "renderer")
            if own is None or not renderers:
                return None
            best = renderers[0][1]
            if len(renderers) == 1 or renderers[1][0] - renderers[0][0] > 0.05:
                return best
            self.evaluate("(() => { const end = performance.now() + 150;"
                          " while (performance.now() < end); })()")
        return best

    # -- visibility -------------------------------------------------------

    def hide(self, timeout=10.0):
        """Minimizes the page's window, as a player switching away from the
        game would: the page is told visibilitychange, with visibilityState
        'hidden', stops getting animation frames, and cannot be captured
        until show()."""
        self._window("minimized")
        self._hidden = True
        self.wait_for("document.visibilityState === 'hidden'", timeout)

    def show(self, timeout=10.0):
        """Brings the window back from hide(): visibilitychange, 'visible'."""
        self._window("normal")
        self._hidden = False
        self._fit_window()
        self.wait_for("document.visibilityState === 'visible'", timeout)

    def _window(self, state):
        window = self.browser.send("Browser.getWindowForTarget",
                                   {"targetId": self.target_id})["windowId"]
        self.browser.send("Browser.setWindowBounds", {"windowId": window,
                                                      "bounds": {"windowState": state}})

    def _fit_window(self):
        """Makes the page's viewport, not its window (which has room for
        a toolbar even headless), the browser's window_size, so the game
        sees the size a test asked for."""
        width, height = self.browser.window_size
        try:
            window = self.browser.send("Browser.getWindowForTarget",
                                       {"targetId": self.target_id})["windowId"]
            self.browser.send("Browser.setContentsSize", {"windowId": window,
                                                          "width": width, "height": height})
        except ProtocolError:
            pass  # a Chromium before 137 lacks it; the viewport is then a little smaller


class _EventWaiter:
    def __init__(self, page, method):
        self.page = page
        self.method = method
        with page._changed:
            page._waited[method] = page._waited.get(method, 0) + 1
            self._start = len(page._events)
        self._active = True

    def wait(self, timeout=DEFAULT_TIMEOUT, awaited=None):
        page = self.page

        def found():
            for method, params in page._events[self._start:]:
                if method == self.method:
                    return params or {"": None}
            return None
        try:
            return page._until(found, awaited or self.method, timeout)
        finally:
            self.cancel()

    def cancel(self):
        page = self.page
        with page._changed:
            if self._active:
                self._active = False
                page._waited[self.method] -= 1
                if not any(page._waited.values()):
                    page._events.clear()


def _remote_text(arg):
    if "value" in arg:
        value = arg["value"]
        return value if isinstance(value, str) else json.dumps(value)
    return str(arg.get("unserializableValue") or arg.get("description") or arg.get("type"))


def _proc_memory(pid):
    """(resident, private) bytes of a process, or None."""
    fields = {}
    try:
        with open(f"/proc/{pid}/smaps_rollup") as rollup:
            for line in rollup:
                parts = line.split()
                if len(parts) == 3 and parts[2] == "kB":
                    fields[parts[0].rstrip(":")] = int(parts[1]) * 1024
    except OSError:
        return None
    if "Rss" not in fields:
        return None
    return fields["Rss"], fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0)


_BUTTON_BITS = {"left": 1, "right": 2, "middle": 4}

# key -> (DOM key, DOM code, keyCode, text)
_KEYS = {
    "Escape": ("Escape", "Escape", 27, ""),
    "Return": ("Enter", "Enter", 13, "\r"),
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Tab": ("Tab", "Tab", 9, ""),
    "Backspace": ("Backspace", "Backspace", 8, ""),
    "Space": (" ", "Space", 32, " "),
    " ": (" ", "Space", 32, " "),
    "ArrowUp": ("ArrowUp", "ArrowUp", 38, ""),
    "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
    "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, ""),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
    "Shift": ("Shift", "ShiftLeft", 16, ""),
    "Control": ("Control", "ControlLeft", 17, ""),
    "Alt": ("Alt", "AltLeft", 18, ""),
    "PageUp": ("PageUp", "PageUp", 33, ""),
    "PageDown": ("PageDown", "PageDown", 34, ""),
    "Home": ("Home", "Home", 36, ""),
    "End": ("End", "End", 35, ""),
}
for _n in range(1, 13):
    _KEYS[f"F{_n}"] = (f"F{_n}", f"F{_n}", 111 + _n, "")


def _key(name):
    if name in _KEYS:
        return _KEYS[name]
    if len(name) == 1 and name.isalpha() and name.isascii():
        return (name, f"Key{name.upper()}", ord(name.upper()), name)
    if len(name) == 1 and name.isdigit():
        return (name, f"Digit{name}", ord(name), name)
    raise ValueError(f"no key named {name!r}; known: {', '.join(_KEYS)}, letters and digits")
