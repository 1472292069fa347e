"""The driver proved on a page of its own (fixture/index.html), so that when a
game test fails, the fault is the game's and not the driver's. The fixture
is reached through /tests/, so these pass whatever folder is served at /."""
import struct

FIXTURE = "tests/web/fixture/"


def open_fixture(ctx, **options):
    page = ctx.open(FIXTURE, **options)
    page.wait_title(r"count=\d+ lock=\w+")
    return page


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG"
    return struct.unpack(">II", head[16:24])


def test_webgl2_draws_and_a_click_lands_where_it_was_sent(ctx):
    page = open_fixture(ctx)
    assert page.evaluate("fixture.webgl2"), page.evaluate("fixture.renderer") or "no WebGL 2"
    since = len(page.console)
    page.click(321, 123)
    page.wait_console(r"^click x=321 y=123$", timeout=5, since=since)
    # The viewport, not just the window, is the size asked for.
    assert png_size(page.screenshot(f"{ctx.out}/fixture.png")) == (1280, 720)


def test_two_fingers_at_once_are_two_touches(ctx):
    page = open_fixture(ctx, touch=True)
    assert page.evaluate("navigator.maxTouchPoints") >= 2
    since = len(page.console)
    page.touch([(100, 100), (400, 300)])
    # Chromium hands the page one touchstart a finger; the second sees both.
    page.wait_console(r"^touchstart touches=2 changed=1 at=100,100 400,300$",
                      timeout=5, since=since)
    page.wait_console(r"^touchend touches=0", timeout=5, since=since)


def test_keys_arrive_with_their_key_and_code(ctx):
    # SDL reads code and keyCode, the menus' text fields read key.
    page = open_fixture(ctx)
    for name, key, code, key_code in [
            ("Escape", "Escape", "Escape", 27), ("Return", "Enter", "Enter", 13),
            ("ArrowUp", "ArrowUp", "ArrowUp", 38), ("ArrowDown", "ArrowDown", "ArrowDown", 40),
            ("ArrowLeft", "ArrowLeft", "ArrowLeft", 37), ("ArrowRight", "ArrowRight", "ArrowRight", 39),
            ("w", "w", "KeyW", 87), ("Space", " ", "Space", 32)]:
        since = len(page.console)
        page.press(name)
        for kind in ("keydown", "keyup"):
            page.wait_console(f'^{kind} key="{key}" code={code} keyCode={key_code}$',
                              timeout=5, since=since)


def test_a_committed_store_outlives_a_reload_and_a_kill(ctx):
    profile = ctx.profile()
    page = open_fixture(ctx, user_data_dir=profile)
    page.wait_title("count=0 ")
    # store() returns on the transaction's complete event: from then on the
    # write is Chromium's to keep, even if it is killed the next moment.
    page.evaluate("store(41)")
    page.reload()
    page.wait_title("count=41 ", timeout=10)
    page.evaluate("store(42)")
    page.browser.kill()
    page = open_fixture(ctx, user_data_dir=profile)
    page.wait_title("count=42 ", timeout=10)


def test_a_second_tab_is_told_the_first_holds_the_lock(ctx):
    browser = ctx.launch()
    first = browser.new_page(ctx.url + FIXTURE)
    first.wait_title("lock=first")
    second = browser.new_page(ctx.url + FIXTURE)
    second.wait_title("lock=taken")
    assert "lock=first" in first.title()


def test_hide_and_show_reach_the_page(ctx):
    page = open_fixture(ctx)
    since = len(page.console)
    page.hide()
    page.wait_console("^visibility hidden$", timeout=5, since=since)
    page.show()
    page.wait_console("^visibility visible$", timeout=5, since=since)
    png_size(page.screenshot(f"{ctx.out}/shown-again.png"))
