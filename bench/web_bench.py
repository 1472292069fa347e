#!/usr/bin/env python3
"""The browser build beside the desktop's, in one run on the same cores:
the level's frame rate in headless Chromium (software WebGL) and in the
native render_bench, the download, the first frame, and the tab's memory.

    python3 bench/web_bench.py [--cores 0,1] [--frames 300] [--level 3]

Needs build/web (scripts/build-web.sh) and build/release/bench/render_bench.
Prints one `name value` line per figure."""
import argparse
import gzip
import os
import re
import statistics
import subprocess
import sys
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "tests", "web"))
sys.dont_write_bytecode = True

from browser import GL_ARGS, SYSTEM_GL_ARGS, Browser  # noqa: E402
from game import drive_off, started  # noqa: E402
from server import Server  # noqa: E402

WEB = os.path.join(REPO, "build", "web")
# What a first visit downloads before the game can start.
START_FILES = ("index.html", "switchback.js", "switchback.wasm", "switchback.data")


def native_fps(cores, frames, level):
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    out = subprocess.run([os.path.join(REPO, "build", "release", "bench", "render_bench"),
                          str(frames), str(level)], env=env, capture_output=True, text=True,
                         check=True).stdout
    return float(re.search(rf"level {level} frame\s+([\d.]+) fps", out).group(1))


def web_fps(server, level, frames, gl_args):
    with Browser.launch(gl_args=gl_args) as browser:
        page = browser.new_page(server.url + f"index.html?level={level}")
        started(page, "Level")
        time.sleep(3)
        return page.evaluate(f"Module._switchback_bench_frames({frames})", timeout=600)


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cores", default="0,1")
    parser.add_argument("--frames", type=int, default=300)
    parser.add_argument("--level", type=int, default=3)
    args = parser.parse_args()
    cores = {int(c) for c in args.cores.split(",")}
    # Chromium and every process it starts inherit these cores, and Mesa's
    # renderer as many threads, natively and in the browser alike.
    os.sched_setaffinity(0, cores)
    os.environ["LP_NUM_THREADS"] = str(len(cores))

    native = native_fps(cores, args.frames, args.level)

    compressed = sum(len(gzip.compress(open(os.path.join(WEB, f), "rb").read(), 9))
                     for f in START_FILES)
    raw = sum(os.path.getsize(os.path.join(WEB, f)) for f in START_FILES)

    with Server(WEB, gzip=True) as server:
        firsts = []
        visits = 5
        for _ in range(visits):
            with Browser.launch() as browser:  # an empty cache each time
                page = browser.new_page(server.url + "index.html", wait_load=False)
                page.wait_for("performance.getEntriesByName('switchback-first-frame').length", 60)
                firsts.append(page.evaluate(
                    "performance.getEntriesByName('switchback-first-frame')[0].startTime"))
        sent = server.bytes_sent
        web = web_fps(server, args.level, args.frames, GL_ARGS)
        web_system = web_fps(server, args.level, args.frames, SYSTEM_GL_ARGS)
        with Browser.launch() as browser:
            page = browser.new_page(server.url + "index.html")
            drive_off(page, 8, 20, timeout=60, keep_driving=10)
            pid = page.renderer_pid()
            tab_peak = peak_kb(pid) / 1024 if pid else float("nan")
            memory = page.memory()

    print(f"cores {len(cores)}")
    print(f"native level {args.level} {native:.1f} fps")
    print(f"web level {args.level} {web:.1f} fps (Chromium's own software WebGL)")
    print(f"web/native {web / native:.2f}")
    print(f"web level {args.level} {web_system:.1f} fps (WebGL on the desktop's software GL)")
    print(f"web/native on one renderer {web_system / native:.2f}")
    print(f"download gzip {compressed / 1e6:.2f} MB ({raw / 1e6:.2f} MB uncompressed)")
    print(f"served gzip {sent / 1e6 / visits:.2f} MB a first visit (with the offline worker's copy)")
    print(f"first frame {statistics.median(firsts):.0f} ms (median of 5: "
          + ", ".join(f"{f:.0f}" for f in firsts) + ")")
    # Chromium's own code and data, mapped into every tab, are most of a
    # renderer's resident memory; what the tab holds of its own is private.
    print(f"tab private level 8 {memory.get('renderer_private', 0) / 2**20:.0f} MB "
          "(the renderer's own memory, as the browser's task manager counts it)")
    print(f"tab peak resident level 8 {tab_peak:.0f} MB (with the browser's shared code)")
    print(f"wasm memory level 8 {memory.get('wasm_memory', 0) / 2**20:.0f} MB")
    print(f"gpu process level 8 {memory.get('gpu_private', 0) / 2**20:.0f} MB private")


if __name__ == "__main__":
    main()
