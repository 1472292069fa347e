#!/usr/bin/env python3
"""Start-up to the first menu frame, and peak memory, of a desktop game under
Xvfb at 1280x720: this game, and another desktop game on the same machine to
set it against.

  first_menu_frame.py switchback BINARY SCRIPT   (a script that reaches the menu
                                                 and prints a line there)
  first_menu_frame.py other BINARY               (another game, run with a fresh
                                                 home; its menu is taken to be up
                                                 at its last start-up line, once
                                                 it has said nothing for 4 s)

Prints "NAME: first menu frame N ms, peak RSS M MB".
"""
import os
import subprocess
import sys
import tempfile
import threading
import time


def peak_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def start_xvfb():
    for display in range(90, 120):
        if os.path.exists(f"/tmp/.X11-unix/X{display}"):
            continue
        xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1280x720x24",
                                 "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{display}"):
                return xvfb, f":{display}"
            time.sleep(0.05)
        xvfb.kill()
    sys.exit("first_menu_frame: no Xvfb display could be started")


def measure(command, env, until_line=None, quiet_after=None, limit=60):
    start = time.monotonic()
    proc = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, errors="replace")
    lines = []  # (seconds since start, text)

    def read():
        for line in proc.stdout:
            lines.append((time.monotonic() - start, line))
    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    peak = 0
    shown = None
    while time.monotonic() - start < limit:
        peak = max(peak, peak_kb(proc.pid))
        if until_line and any(until_line in text for _, text in lines):
            shown = next(t for t, text in lines if until_line in text)
            break
        if quiet_after and lines and time.monotonic() - start - lines[-1][0] > quiet_after:
            shown = lines[-1][0]
            break
        if proc.poll() is not None:
            break
        time.sleep(0.02)
    peak = max(peak, peak_kb(proc.pid))
    proc.kill()
    proc.wait()
    return shown, peak


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("switchback", "other"):
        sys.exit(__doc__)
    xvfb, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        with tempfile.TemporaryDirectory() as home:
            env["HOME"] = home
            env["XDG_DATA_HOME"] = os.path.join(home, "data")
            if sys.argv[1] == "switchback":
                name = "Switchback"
                shown, peak = measure([sys.argv[2], "--size", "1280x720", "--scenario",
                                       sys.argv[3]], env, until_line="scene.name = \"MainMenu\"")
            else:
                name = os.path.basename(sys.argv[2])
                shown, peak = measure(["stdbuf", "-oL", "-eL", sys.argv[2], "--log=0",
                                       "--logbuffer=1", "--screensize=1280x720"], env,
                                      quiet_after=4)
    finally:
        # Asked to end, the server takes its socket with it.
        xvfb.terminate()
        xvfb.wait()
    if shown is None:
        sys.exit(f"{name}: no menu within the time allowed")
    print(f"{name}: first menu frame {shown * 1000:.0f} ms, peak RSS {peak / 1024:.1f} MB")


if __name__ == "__main__":
    main()
