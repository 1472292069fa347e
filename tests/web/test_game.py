"""The game in the browser, played as a player plays it: scripts inside the
page, real clicks, taps and keys, progress across reloads and restarts, a
second tab, a browser that keeps nothing, and no WebGL 2."""
import os
import shutil
import time
import urllib.request

from game import drive_off, read, scenario, started, wait_read

# Where the menu's and the level's controls are on a 1280x720 page.
PLAY = (640, 400)
DAY = (460, 380)
PEDAL = (1193, 605)
RIGHT = (247, 630)


# From boot, through the menu, driven to the finish with every door and
# pop-up worked through the screen.
def test_level_1_the_port(ctx):
    scenario(ctx, "tests/scenarios/levels/level01.scenario")


def test_level_3_the_check_post(ctx):
    scenario(ctx, "tests/scenarios/levels/level03.scenario")


def test_level_8_the_waterfall_road_at_night(ctx):
    scenario(ctx, "tests/scenarios/levels/level08.scenario")


def test_menu_scripts(ctx):
    # The garage's purchase, the game holding while it has lost the focus,
    # and the settings panel, as on the desktop.
    for script in ("menu_buy", "runner/window/focus", "settings_panel"):
        scenario(ctx, f"tests/scenarios/{script}.scenario")


def test_click_tap_and_keys(ctx):
    page = ctx.open("index.html", touch=True)
    started(page)
    page.click(*PLAY)
    wait_read(page, "#Canvas/ModeSelectionPanel.shown", "true", 10)
    page.touch([DAY])
    wait_read(page, "MainMenu.NextBtns.shown", "true", 15)
    # Back, as a phone's back gesture goes: the browser's history, which the
    # page turns into the game's back key (on the main menu: the exit dialog).
    page.goto(ctx.url + "index.html")
    started(page)
    page.evaluate("history.back()")
    wait_read(page, "MainMenu.exitPanel.shown", "true", 10)
    assert page.url().endswith("index.html"), "back left the page"

    # In a level: Return closes the pop-ups, the up arrow drives; then two
    # fingers at once, one on the pedal and one steering right.
    drive_off(page, 3, 5)
    heading = float(read(page, "vehicle.rotation").split()[1])
    page.touch_start([PEDAL, RIGHT])
    wait_read(page, "vehicle.rotation", lambda v: abs(float(v.split()[1]) - heading) > 5, 20)
    assert float(read(page, "vehicle.speed")) > 5, "the pedal did not hold the speed"
    page.touch_end()


def test_progress_is_kept_across_a_reload(ctx):
    # Level 1 driven to its end on the page's own store, then the page again.
    page = scenario(ctx, "tests/scenarios/levels/level01.scenario", keep=True)
    page.goto(ctx.url + "index.html")
    started(page)
    assert read(page, "store.Coin") == "1000", "the level's pay is gone after a reload"


def test_purchase_survives_closing_the_browser(ctx):
    # Closed as soon as the script that bought the bus has ended.
    profile = ctx.profile()
    browser = ctx.launch(user_data_dir=profile)
    scenario(ctx, "tests/web/scenarios/buy_bus.scenario", keep=True, browser=browser)
    browser.close()
    page = ctx.launch(user_data_dir=profile).new_page(ctx.url + "index.html")
    started(page)
    coins, bus = read(page, "store.Coin"), read(page, "store.Truck1")
    assert (coins, bus) == ("0", "1"), f"after the purchase: coins {coins}, bus {bus}"


def test_second_tab_is_refused(ctx):
    browser = ctx.launch()
    first = browser.new_page(ctx.url + "index.html")
    started(first)
    second = browser.new_page(ctx.url + "index.html")
    second.wait_console(r"already open in another tab", 20)
    time.sleep(2)
    assert read(second, "scene.name") in ("", "none"), "the second tab started the game"
    first.close()
    started(second)


def open_in_a_browser_that(ctx, script):
    """The game's page in a browser changed by script, run before any of the
    page's own."""
    page = ctx.launch().new_page("about:blank")
    page.send("Page.enable")
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": script})
    page.goto(ctx.url + "index.html")
    return page


def test_browser_that_keeps_nothing(ctx):
    page = open_in_a_browser_that(
        ctx, "indexedDB.open = function () { throw new DOMException('no storage', 'SecurityError'); };")
    page.wait_console(r"keeps no progress", 30)
    started(page)
    page.click(*PLAY)
    wait_read(page, "#Canvas/ModeSelectionPanel.shown", "true", 10)


def test_no_webgl2_says_so(ctx):
    page = open_in_a_browser_that(
        ctx, "HTMLCanvasElement.prototype.getContext = function () { return null; };")
    page.wait_for("document.body.innerText.indexOf('no WebGL 2') >= 0", 30)
    time.sleep(1)
    assert "has closed" not in page.evaluate("document.body.innerText")


def test_hidden_page_holds(ctx):
    page = ctx.open("index.html?level=3")
    started(page, "Level")
    time.sleep(1)
    page.hide()
    wait_read(page, "view.paused", "true", 5)
    held = read(page, "time.game")
    time.sleep(1.5)
    assert read(page, "time.game") == held, "game time went on while the page was hidden"
    page.show()
    wait_read(page, "view.paused", "false", 5)
    wait_read(page, "time.game", lambda t: float(t) > float(held), 5)


def test_screenshots(ctx):
    # The menu and level 3, for the README: with SWITCHBACK_WEB_SCREENSHOTS=DIR
    # they are copied there (docs/screenshots).
    page = ctx.open("index.html")
    started(page)
    time.sleep(2)
    page.screenshot(os.path.join(ctx.out, "web-menu.png"))
    drive_off(page, 3, 20)
    page.screenshot(os.path.join(ctx.out, "web-level.png"))
    target = os.environ.get("SWITCHBACK_WEB_SCREENSHOTS")
    if target:
        for name in ("web-menu.png", "web-level.png"):
            shutil.copy(os.path.join(ctx.out, name), os.path.join(target, name))


def test_the_page_has_its_build_written_in(ctx):
    # Each build names its offline cache anew (or an old build's files would
    # be kept for ever) and writes the download's sizes into the start page.
    for name, placeholders in (("sw.js", ("@VERSION@", "@FILES@")),
                               ("index.html", ("@WASM_BYTES@", "@DATA_BYTES@"))):
        with urllib.request.urlopen(ctx.url + name) as response:
            text = response.read().decode()
        left = [p for p in placeholders if p in text]
        assert not left, f"{name} still has {left}"


def test_plays_offline_after_the_first_visit(ctx):
    browser = ctx.launch()
    page = browser.new_page(ctx.url + "index.html")
    started(page)
    # The offline worker has kept every file once it is in charge of the page.
    page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)", 30)
    page.wait_for("caches.keys().then(k => k.length > 0)", 30)
    page.send("Network.enable")
    page.send("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    served = len(ctx.server.requests)
    page.reload(ignore_cache=False)
    started(page)
    page.click(*PLAY)
    wait_read(page, "#Canvas/ModeSelectionPanel.shown", "true", 10)
    fetched = [path for path, _, _ in ctx.server.requests[served:] if not path.endswith("sw.js")]
    assert not fetched, f"fetched from the network: {fetched}"
