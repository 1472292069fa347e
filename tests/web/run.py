#!/usr/bin/env python3
"""Runs the browser tests: each test_* function of each tests/web/test_*.py,
one after another, against a server of its own on 127.0.0.1.

    python3 tests/web/run.py --root build/web [--filter NAME] [TEST ...]

TEST is a file (test_driver.py), a module (test_driver) or a function
(test_driver.test_keys, or just test_keys). A test takes one argument, a
Context, and fails by raising. Prints "PASS name (secs)" or "FAIL name:
reason" for each, then "N passed, M failed"; exits 0 only when none failed.
"""
import argparse
import importlib
import inspect
import os
import shutil
import signal
import sys
import tempfile
import threading
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the source tree

from browser import Browser  # noqa: E402
from server import Server  # noqa: E402


class Context:
    """What a test is given.
    url      the server's address, ending in '/'; the root is served there,
             and the repository's tests/ folder at url + 'tests/'
    server   the Server, for its bytes_sent and requests
    repo     the repository's folder
    out      a folder of this test's own for screenshots and the like
    """

    def __init__(self, server, repo, out, name):
        self.server = server
        self.url = server.url
        self.repo = repo
        self.out = out
        self.name = name
        self.browsers = []
        self._folders = []

    def launch(self, **options):
        """Browser.launch(**options); with no user_data_dir, a fresh profile.
        Every browser is ended when the test is, however it ends."""
        browser = Browser.launch(**options)
        self.browsers.append(browser)
        return browser

    def open(self, path="", touch=False, **options):
        """A new browser (launched with options) with one page at url + path:
        the common case."""
        return self.launch(**options).new_page(self.url + path, touch=touch)

    def profile(self):
        """An empty folder, kept until the test ends, to launch on more than
        once: what the page stored in one browser is there in the next."""
        folder = tempfile.mkdtemp(prefix="switchback-profile-")
        self._folders.append(folder)
        return folder

    def pages(self):
        return [page for browser in self.browsers for page in browser.pages]

    def end(self):
        for browser in self.browsers:
            browser.kill()
        for folder in self._folders:
            shutil.rmtree(folder, ignore_errors=True)


def discover(selectors, name_filter):
    tests = []
    for file in sorted(os.listdir(HERE)):
        if not (file.startswith("test_") and file.endswith(".py")):
            continue
        module_name = file[:-3]
        module = importlib.import_module(module_name)
        functions = [(name, f) for name, f in vars(module).items()
                     if name.startswith("test_") and inspect.isfunction(f)
                     and f.__module__ == module_name]
        functions.sort(key=lambda item: item[1].__code__.co_firstlineno)
        for name, function in functions:
            full = f"{module_name}.{name}"
            if selectors and not any(s in (file, module_name, full, name) for s in selectors):
                continue
            if name_filter and name_filter not in full:
                continue
            tests.append((full, function))
    return tests


def reason_of(error):
    """The error's first line, and where in a test file it came from."""
    text = str(error).splitlines()[0] if str(error) else type(error).__name__
    if isinstance(error, AssertionError) and not str(error):
        text = "assertion failed"
    where = ""
    for frame in reversed(traceback.extract_tb(error.__traceback__)):
        if os.path.basename(frame.filename).startswith("test_"):
            where = f" ({os.path.basename(frame.filename)}:{frame.lineno}: {frame.line})"
            break
    return text + where, "\n".join(str(error).splitlines()[1:])


def run_one(name, function, server, repo, out_root, time_limit):
    out = os.path.join(out_root, name)
    os.makedirs(out, exist_ok=True)
    context = Context(server, repo, out, name)
    # A test that waits on something with no timeout of its own is ended
    # by killing its browsers, which makes the waiting call raise.
    watchdog = threading.Timer(time_limit, context.end)
    watchdog.daemon = True
    watchdog.start()
    start = time.monotonic()
    try:
        function(context)
        return True, time.monotonic() - start, None
    except Exception as error:  # a test's failure, whatever its kind
        if time.monotonic() - start >= time_limit:
            return False, 0, (f"took over {time_limit:g} s", "", context)
        return False, 0, (*reason_of(error), context)
    finally:
        watchdog.cancel()
        context.end()


def main():
    parser = argparse.ArgumentParser(description="Run the browser tests.")
    parser.add_argument("--root", required=True, help="the folder to serve at /, e.g. build/web")
    parser.add_argument("--filter", help="only the tests whose name has this in it")
    parser.add_argument("--out", help="where tests put screenshots (default: a folder in /tmp)")
    parser.add_argument("--gzip", action="store_true", help="serve compressed, as a web host would")
    parser.add_argument("--isolated", action="store_true",
                        help="serve with the cross-origin isolation headers threads need")
    parser.add_argument("--time-limit", type=float, default=300, help="seconds for one test")
    parser.add_argument("tests", nargs="*", help="files, modules or functions to run")
    args = parser.parse_args()

    # Ended from outside (a CI time-out, Ctrl+C), the browsers still go:
    # atexit in browser.py runs on a normal exit only.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))

    repo = os.path.dirname(os.path.dirname(HERE))
    if not os.path.isdir(args.root):
        sys.exit(f"run.py: no folder {args.root} (build the browser build first)")
    out_root = args.out or tempfile.mkdtemp(prefix="switchback-web-tests-")
    tests = discover(args.tests, args.filter)
    if not tests:
        print("no tests matched")
        print("0 passed, 0 failed")
        return 1

    passed = failed = 0
    with Server(args.root, tests=os.path.join(repo, "tests"), gzip=args.gzip,
                isolated=args.isolated) as server:
        for name, function in tests:
            server.reset_counts()
            ok, seconds, failure = run_one(name, function, server, repo, out_root, args.time_limit)
            if ok:
                passed += 1
                print(f"PASS {name} ({seconds:.1f} s)", flush=True)
                continue
            failed += 1
            reason, detail, context = failure
            print(f"FAIL {name}: {reason}")
            if detail and not context.pages():
                print(detail)
            for page in context.pages()[-2:]:
                print(f"  last console lines of {page.target_id[:8]}:")
                for line in page.console[-20:]:
                    print("  | " + line)
            sys.stdout.flush()
    if args.out or any(files for _, _, files in os.walk(out_root)):
        print(f"output in {out_root}")
    else:
        shutil.rmtree(out_root, ignore_errors=True)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit(130)
