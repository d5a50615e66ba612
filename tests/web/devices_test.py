#!/usr/bin/python3
"""The single file on phones, tablets and a touch laptop, as headless
Chromium emulates them (screen size, devicePixelRatio, touch), and a page
that is hidden and shown again.

    devices_test.py MORVALIS_HTML [--screenshots DIR]

Per shape: nothing scrolls sideways, the picture and the controls lie inside
the viewport, the picture's text is large enough to read on a phone and the
picture takes most of the screen, the button, both step targets and the
panels' summaries are at least 44 x 44 CSS pixels, a tap anywhere on a step
target steps the field, a second tap on the button hits it again, and after
a start both clocks and both dials are whole inside the picture. On a phone
the help is readable and leads back, and axe-core finds nothing with the
panels open. Saved there, the picture and the animation hold the drawn
picture without the white band below it.
"""
import argparse
import io
import pathlib
import re
import sys
import tempfile
import time

from PIL import Image
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from savedfiles import allow_downloads, downloaded
from webcheck import axe_violations, canvas_rgba, check, chosen, chromium, open_page, run_case, verdict, wait_for

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from framecompare import pixel_differences  # noqa: E402

SHAPES = [  # CSS width, height, devicePixelRatio, what, least em of the picture's text (CSS px)
    (360, 640, 3, "phone, portrait", 12),
    (390, 844, 3, "phone, portrait, tall", 12),
    (640, 360, 3, "phone, landscape", 10),
    (568, 320, 2, "phone, landscape, small", 10),
    (768, 1024, 2, "tablet, portrait", 12),
    (1024, 768, 2, "tablet, landscape", 12),
    (1366, 768, 1, "touch laptop", 12),
]
TARGET = 44  # CSS pixels, touch guidance
GRID = 5     # taps per row and column of a step target


def start_browser(profile, scale):
    # The emulated scale alone leaves the canvas's device-pixel box in CSS
    # pixels; the browser's own scale does not.
    return chromium(profile, "--window-size=1400,1100", f"--force-device-scale-factor={scale}", lang="de-DE",
                    console=True)


def emulate(driver, width, height, scale):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    driver.execute_cdp_cmd("Emulation.setEmitTouchEventsForMouse", {"enabled": True, "configuration": "mobile"})


def tap(driver, x, y):
    point = [{"x": x, "y": y}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def settled_boxes(driver, seconds=3.0):
    """The controls' boxes once two readings 0.2 s apart agree: the strip may
    still flow into its rows (texts arriving, a label growing) just after
    the first picture."""
    before = boxes(driver)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        time.sleep(0.2)
        now = boxes(driver)
        if now == before:
            return now
        before = now
    return before


def boxes(driver):
    """Where the controls are, in CSS pixels."""
    return driver.execute_script("""
        const box = (e) => { const r = e.getBoundingClientRect();
                             return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                                     width: r.width, height: r.height}; };
        const result = {};
        for (const id of ['Picture', 'StartButton', 'Speed', 'SpeedCaption', 'Explanation', 'TimeLabel', 'HelpButton', 'about', 'Saving',
                          'SlowMotion', 'StepBack', 'StepForward', 'PreviousReflection', 'NextReflection', 'Continue'])
            result[id] = box(document.getElementById(id));
        for (const id of ['about', 'Saving'])
            result[id + 'Summary'] = box(document.querySelector(`#${id} > summary`));
        for (const step of document.querySelectorAll('#SpeedButton .step'))
            result[step.dataset.half === '1' ? 'up' : 'down'] = box(step);
        return result;""")


def scroll_offsets(driver):
    return driver.execute_script("""
        const d = document.documentElement, b = document.body;
        return {window: window.scrollX, html: d.scrollLeft, body: b.scrollLeft,
                wide: Math.max(d.scrollWidth, b.scrollWidth) - window.innerWidth};""")


# The clocks' mirrors are aqua, the dials' rings and ticks green, each pure:
# the test looks for four whole mirrors and two whole, round dials that do
# not touch the picture's edge. Pieces of one mirror that the light's path
# cuts apart are joined again.
FIGURES = """
const c = document.getElementById('Picture');
const w = c.width, h = c.height;
const data = new Uint32Array(c.getContext('2d').getImageData(0, 0, w, h).data.buffer);
function parts(rgba) {
    const seen = new Uint8Array(w * h), found = [];
    for (let start = 0; start < w * h; ++start) {
        if (seen[start] || data[start] !== rgba) continue;
        let left = w, top = h, right = -1, bottom = -1, count = 0;
        const stack = [start];
        seen[start] = 1;
        while (stack.length) {
            const i = stack.pop(), x = i % w, y = (i - x) / w;
            ++count;
            left = Math.min(left, x); right = Math.max(right, x);
            top = Math.min(top, y); bottom = Math.max(bottom, y);
            for (let dy = -1; dy <= 1; ++dy)
                for (let dx = -1; dx <= 1; ++dx) {
                    const nx = x + dx, ny = y + dy, j = ny * w + nx;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && !seen[j] && data[j] === rgba) {
                        seen[j] = 1; stack.push(j);
                    }
                }
        }
        found.push({left, top, right, bottom, count});
    }
    // Pieces side by side or overlapping make one figure.
    for (let merged = true; merged;) {
        merged = false;
        for (let i = 0; i < found.length && !merged; ++i)
            for (let j = i + 1; j < found.length && !merged; ++j) {
                const a = found[i], b = found[j];
                if (a.left <= b.right + 2 && b.left <= a.right + 2 && a.top <= b.bottom + 2 && b.top <= a.bottom + 2) {
                    found[i] = {left: Math.min(a.left, b.left), top: Math.min(a.top, b.top),
                                right: Math.max(a.right, b.right), bottom: Math.max(a.bottom, b.bottom),
                                count: a.count + b.count};
                    found.splice(j, 1);
                    merged = true;
                }
            }
    }
    return found.map((f) => ({...f, whole: f.left > 0 && f.top > 0 && f.right < w - 1 && f.bottom < h - 1}));
}
// ImageData bytes R, G, B, A read as one little-endian word.
return {width: w, height: h, mirrors: parts(0xFFFFFF00), dials: parts(0xFF008000)};
"""


def check_figures(driver, what):
    figures = driver.execute_script(FIGURES)
    mirrors, dials = figures["mirrors"], figures["dials"]
    whole_mirrors = [m for m in mirrors if m["whole"]]
    check(len(mirrors) == 4 and len(whole_mirrors) == 4,
          f"{what}: both clocks whole in the {figures['width']} x {figures['height']} picture "
          f"(mirrors: {mirrors})")
    round_dials = [d for d in dials if d["whole"]
                   and 0.9 <= (d["right"] - d["left"] + 1) / (d["bottom"] - d["top"] + 1) <= 1.1]
    check(len(dials) == 2 and len(round_dials) == 2, f"{what}: both dials whole and round (dials: {dials})")


def value(driver):
    return driver.execute_script("return document.getElementById('Speed').value")


def caption(driver):
    return driver.execute_script("return document.querySelector('#StartButton .caption').textContent")


def check_reading(driver, what, least_em):
    """The picture's text is large enough, and the picture takes most of the
    screen: at least half its height, with no white band of a fifth of it."""
    em = driver.execute_script("return morvalisTest.textEm()")
    check(em >= least_em, f"{what}: the picture's text is {em:.1f} CSS px (at least {least_em})")
    view_h = driver.execute_script("return window.innerHeight")
    picture = boxes(driver)["Picture"]
    check(picture["height"] >= view_h / 2, f"{what}: the picture is {picture['height']:.0f} of {view_h} px high")
    band = driver.execute_script("""
        const c = document.getElementById('Picture');
        const data = new Uint32Array(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.buffer);
        let row = c.height;
        while (row > 0 && data.subarray((row - 1) * c.width, row * c.width).every((p) => p === 0xFFFFFFFF)) --row;
        return (c.height - row) / (window.devicePixelRatio || 1);""")
    check(band <= view_h / 5, f"{what}: a white band of {band:.0f} px below the drawn picture")


def check_panels(driver, what):
    """Both panels open lie over the picture without squeezing it, and
    axe-core finds nothing."""
    before = boxes(driver)["Picture"]
    driver.execute_script("for (const id of ['Saving', 'about']) document.getElementById(id).open = true")
    time.sleep(0.3)
    after = boxes(driver)["Picture"]
    check(after == before, f"{what}: the open panels leave the picture as it was ({before} -> {after})")
    found = axe_violations(driver)
    check(not found, f"{what}: axe-core finds no violation with the panels open" + (f": {found}" if found else ""))
    driver.execute_script("for (const id of ['Saving', 'about']) document.getElementById(id).open = false")


def check_help(driver, what, shape):
    """The help as a phone shows it: laid out for its width, readable, a way
    back that Escape takes too, and nothing axe-core finds."""
    page = driver.current_window_handle
    before = set(driver.window_handles)
    driver.execute_script("document.getElementById('HelpButton').click()")
    deadline = time.monotonic() + 5
    while set(driver.window_handles) == before and time.monotonic() < deadline:
        time.sleep(0.05)
    opened = set(driver.window_handles) - before
    check(len(opened) == 1, f"{what}: the help button opens the help")
    if not opened:
        return
    driver.switch_to.window(opened.pop())
    emulate(driver, *shape)
    wait_for(driver, "return document.title === 'Morvalis – Hilfe' && document.readyState === 'complete'", 5)
    shown = driver.execute_script("""
        const body = getComputedStyle(document.body);
        const back = document.getElementById('back').getBoundingClientRect();
        return {layout: document.documentElement.clientWidth, wide: document.documentElement.scrollWidth,
                text: parseFloat(body.fontSize), back: [back.width, back.height, back.top]};""")
    width = driver.execute_script("return window.innerWidth")
    check(shown["layout"] <= width and shown["wide"] <= width and shown["text"] >= 16
          and min(shown["back"][:2]) >= TARGET and shown["back"][2] >= 0,
          f"{what}: the help is laid out {shown['layout']} px wide for a {width} px screen, its text "
          f"{shown['text']} px, its way back {shown['back'][0]:.0f} x {shown['back'][1]:.0f} px")
    found = axe_violations(driver)
    check(not found, f"{what}: axe-core finds no violation in the help" + (f": {found}" if found else ""))
    helper = driver.current_window_handle
    driver.switch_to.active_element.send_keys(Keys.ESCAPE)
    deadline = time.monotonic() + 5
    while helper in driver.window_handles and time.monotonic() < deadline:
        time.sleep(0.05)
    closed = helper not in driver.window_handles
    check(closed, f"{what}: Escape closes the help")
    if not closed:
        driver.close()
    driver.switch_to.window(page)


def top_left(rgba, width, part_width, part_height):
    """The part_width x part_height pixels at the top left of a picture
    `width` pixels wide, as R, G, B, A bytes."""
    return b"".join(rgba[y * width * 4:(y * width + part_width) * 4] for y in range(part_height))


def lowest_inked_row(rgba, width):
    rows = len(rgba) // (width * 4)
    white = b"\xff" * (width * 4)
    return max((y for y in range(rows) if rgba[y * width * 4:(y + 1) * width * 4] != white), default=-1)


def check_saved_files(driver, what, downloads):
    """"Bild speichern" and "Animation speichern" on a phone hold the drawn
    picture only: the canvas beyond them is white, the files' pixels are the
    canvas's, and neither has a white band of its own. At this resolution a
    GIF frame has more than 255 anti-aliased colours, so a few pixels take a
    palette colour somewhat farther off than at the design size: fewer than
    one in 500 may differ."""
    allow_downloads(driver, downloads)
    speed = value(driver)
    driver.execute_script("morvalisTest.showAt(0)")
    width, height, canvas = canvas_rgba(driver)
    driver.execute_script("document.getElementById('Saving').open = true")
    driver.execute_script("document.getElementById('SavePicture').click()")
    png = Image.open(io.BytesIO(downloaded(downloads, f"morvalis-{speed}c.png")))
    Select(driver.find_element("id", "SaveLength")).select_by_value("1")
    driver.execute_script("document.getElementById('SaveAnimation').click()")
    gif = Image.open(io.BytesIO(downloaded(downloads, f"morvalis-{speed}c-1s.gif", seconds=60)))
    driver.execute_script("document.getElementById('Saving').open = false")

    w, h = png.size
    same_part = gif.size == png.size and w <= width and h <= height and w * h < width * height
    check(same_part, f"{what}: the saved PNG ({png.size}) and GIF ({gif.size}) are the drawn part of the "
          f"{width} x {height} canvas")
    if not same_part:
        return
    beyond = [y for y in range(height) if canvas[y * width * 4 + (w if y < h else 0) * 4:(y + 1) * width * 4]
              != b"\xff" * ((width - (w if y < h else 0)) * 4)]
    check(not beyond, f"{what}: the canvas beyond the saved part is white"
          + (f" (not in rows {beyond[0]} … {beyond[-1]})" if beyond else ""))
    part = top_left(canvas, width, w, h)
    check(png.convert("RGBA").tobytes() == part, f"{what}: the saved PNG is the canvas's drawn part, pixel for pixel")
    gif.seek(0)
    differing, worst = pixel_differences(gif.convert("RGBA").tobytes(), part, w, 4)
    check(len(differing) < w * h // 500 and gif.n_frames == 26,
          f"{what}: the GIF's {gif.n_frames} frames start with the canvas's drawn part at 0 s "
          f"({len(differing)} pixels differ, by up to {worst})")
    inked = lowest_inked_row(part, w)
    check(inked >= h * 4 // 5, f"{what}: the saved picture's lowest drawn row is {inked} of {h}")


def test_shape(driver, html, width, height, scale, name, least_em, screenshots, downloads):
    what = f"{width} x {height} @{scale} ({name})"
    emulate(driver, width, height, scale)
    open_page(driver, html)
    coarse = driver.execute_script("return matchMedia('(pointer: coarse)').matches")
    check(coarse, f"{what}: the page sees a coarse pointer")

    offsets = scroll_offsets(driver)
    check(all(v <= 0 for v in offsets.values()), f"{what}: nothing scrolls sideways ({offsets})")
    b = settled_boxes(driver)
    view_w, view_h = driver.execute_script("return [window.innerWidth, window.innerHeight]")
    # Beside the picture of a phone held sideways, the strip's lower part
    # scrolls: its controls need only lie within the width.
    scrolled = driver.execute_script("""
        const part = document.getElementById('BottomStrip');
        if (part.scrollHeight <= part.clientHeight) return [];
        return ['Explanation', 'HelpButton', 'about', 'Saving', 'SlowMotion', 'StepBack', 'StepForward',
                'PreviousReflection', 'NextReflection', 'Continue'].filter((id) => part.contains(document.getElementById(id)))
            .concat(['aboutSummary', 'SavingSummary']);""")
    outside = [k for k, r in b.items() if r["left"] < 0 or r["right"] > view_w + 0.5 or r["width"] <= 0
               or r["height"] <= 0 or (k not in scrolled and (r["top"] < 0 or r["bottom"] > view_h + 0.5))]
    check(not outside, f"{what}: picture and controls inside the {view_w} x {view_h} viewport"
          + (f"; outside: {outside}" if outside else ""))
    small = {k: (round(b[k]["width"], 1), round(b[k]["height"], 1)) if k in b else "missing"
             for k in ("StartButton", "up", "down", "SavingSummary", "aboutSummary", "SlowMotion", "StepBack", "StepForward",
                       "PreviousReflection", "NextReflection", "Continue")
             if k not in b or b[k]["width"] < TARGET or b[k]["height"] < TARGET}
    check(not small, f"{what}: button, step targets, summaries, slow motion and its steps at least {TARGET} x {TARGET}"
          + (f"; smaller: {small}" if small else ""))
    if "up" not in b or "down" not in b:
        return

    # Each point of the grid is tapped on the up target, then on the down
    # target: the field goes up a step and back.
    driver.execute_script("morvalisTest.fixTick(1000)")
    start = value(driver)
    missed = []
    for row in range(GRID):
        for col in range(GRID):
            for step, expected in (("up", "0,35"), ("down", start)):
                r = b[step]
                x = r["left"] + (col + 0.5) * r["width"] / GRID
                y = r["top"] + (row + 0.5) * r["height"] / GRID
                tap(driver, x, y)
                # The renderer may handle the touch a moment after the
                # command returns on a busy machine.
                if not wait_for(driver, f"return document.getElementById('Speed').value === {expected!r}", 1.0):
                    missed.append((step, round(x), round(y), value(driver)))
                    driver.execute_script(f"document.getElementById('Speed').value = {start!r}")
    check(not missed, f"{what}: all {2 * GRID * GRID} taps on the step targets stepped"
          + (f"; missed: {missed[:6]}" if missed else ""))
    check(driver.execute_script("return document.activeElement.id") != "Speed",
          f"{what}: tapping the steps brings up no keyboard (the field stays unfocused)")

    if name.startswith("phone, portrait"):
        # Held for a second: a step at once, then after 400 ms every 100 ms;
        # a busy machine may delay some, but none may come early.
        up = b["up"]
        point = [{"x": up["left"] + up["width"] / 2, "y": up["top"] + up["height"] / 2}]
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
        time.sleep(1.0)
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        held = value(driver)
        steps = round((float(held.replace(",", ".")) - float(start.replace(",", "."))) / 0.05)
        check(3 <= steps <= 8, f"{what}: holding the up target for 1 s stepped {steps} times (to {held})")

    check_reading(driver, what, least_em)
    if name.startswith("phone"):
        check_panels(driver, what)

    # The strip holds still: a second tap at the same spot hits the button
    # again, whose caption changed meanwhile.
    strip = settled_boxes(driver)
    button = strip["StartButton"]
    spot = (button["left"] + button["width"] * 0.9, button["top"] + button["height"] / 2)
    tap(driver, *spot)
    check(wait_for(driver, "return document.querySelector('#StartButton .caption').textContent === 'Uhren anhalten'",
                   2.0), f"{what}: a tap on the button starts the clocks")
    moved = {k: (strip[k], r) for k, r in settled_boxes(driver).items() if r != strip[k]}
    check(not moved, f"{what}: nothing in the strip moves as the caption changes" + (f": {moved}" if moved else ""))
    tap(driver, *spot)
    check(wait_for(driver, "return document.querySelector('#StartButton .caption').textContent === 'Uhren starten'", 2.0),
          f"{what}: a second tap at the same spot stops them ({caption(driver)!r})")
    tap(driver, *spot)
    wait_for(driver, "return document.querySelector('#StartButton .caption').textContent === 'Uhren anhalten'", 2.0)
    # One second into the scene, drawn whole.
    driver.execute_script("morvalisTest.showAt(1000)")
    check_figures(driver, what)
    if screenshots:
        driver.save_screenshot(str(screenshots / f"chromium-{width}x{height}.png"))
    driver.execute_script("morvalisTest.fixTick(null)")
    if name.startswith("phone, portrait"):
        # Stopped clocks stand still: turned a while later, the phone shows
        # the same moment at its new shape.
        time.sleep(1.5)
        emulate(driver, height, width, scale)
        settled_boxes(driver)
        seconds = scene_seconds(driver)
        check(seconds == 1.0, f"{what}: turned while stopped, the picture still shows 1 s (it shows {seconds} s)")
        check_figures(driver, f"{what}, turned")
        emulate(driver, width, height, scale)
    if name == "phone, portrait":
        check_help(driver, what, (width, height, scale))
    if name == "phone, portrait, tall":
        check_saved_files(driver, what, downloads)


def scene_seconds(driver):
    label = driver.execute_script("return document.getElementById('TimeLabel').textContent")
    match = re.fullmatch(r"Zeit: (\d+(?:,\d+)?) s", label)
    return float(match.group(1).replace(",", ".")) if match else None


def visibility(driver, state):
    deadline = time.monotonic() + 5
    while (now := driver.execute_script("return document.visibilityState")) != state and time.monotonic() < deadline:
        time.sleep(0.02)
    return now


def test_hidden(driver, html):
    # A fixed viewport: minimizing and restoring the window resizes nothing,
    # so only the page's return can draw.
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1008, "height": 706, "deviceScaleFactor": 1, "mobile": False})
    open_page(driver, html)
    rect = driver.get_window_rect()
    driver.execute_script("document.getElementById('StartButton').click()")
    started = time.monotonic()
    time.sleep(0.5)
    driver.minimize_window()
    state = visibility(driver, "hidden")
    check(state == "hidden", f"a minimized page is {state}")
    before = driver.execute_script("return morvalisTest.frames()")
    time.sleep(5)
    drawn = driver.execute_script("return morvalisTest.frames()") - before
    ticking = driver.execute_script("return morvalisTest.ticking()")
    check(drawn == 0 and not ticking,
          f"hidden for 5 s: {drawn} frames drawn, the timer {'ticks' if ticking else 'sleeps'}")

    hidden = scene_seconds(driver)
    driver.set_window_rect(**rect)
    state = visibility(driver, "visible")
    shown = scene_seconds(driver)
    elapsed = time.monotonic() - started
    # The label jumps by the hidden time at once, and never runs ahead.
    check(state == "visible" and None not in (hidden, shown) and hidden + 5 <= shown <= elapsed + 0.3,
          f"shown again after {elapsed:.1f} s, the label says {shown} s (hidden it said {hidden} s)")
    before = driver.execute_script("return morvalisTest.frames()")
    time.sleep(1)
    drawn = driver.execute_script("return morvalisTest.frames()") - before
    check(drawn >= 10, f"and the clocks run on ({drawn} frames in 1 s)")


def test_embedded(driver, html, scratch):
    """A learning platform's long page with the single file in a frame far
    down: loading it neither scrolls the platform's page nor takes its focus."""
    parent = scratch / "platform.html"
    parent.write_text(f"""<!DOCTYPE html><html lang="de"><body>
        <h1>Kurs Relativität</h1><div style="height: 3000px"></div>
        <iframe src="{html.resolve().as_uri()}" width="1008" height="706" title="Morvalis"></iframe>
        </body></html>""", encoding="utf-8")
    driver.get(parent.as_uri())
    frame = driver.find_element("tag name", "iframe")

    def in_frame(script):
        driver.switch_to.frame(frame)
        try:
            return driver.execute_script(script)
        finally:
            driver.switch_to.default_content()

    def wait_in_frame(script):
        deadline = time.monotonic() + 30
        while not (done := in_frame(script)) and time.monotonic() < deadline:
            time.sleep(0.05)
        return done

    # Started: the page's handlers are wired (a frame out of sight draws
    # only once it comes into view).
    started = wait_in_frame("return typeof globalThis.morvalisTest === 'object'")
    focused = in_frame("return document.activeElement.id || document.activeElement.tagName")
    scrolled = driver.execute_script("return window.scrollY")
    outer_focus = driver.execute_script("return document.activeElement.tagName")
    check(started and scrolled == 0 and outer_focus == "BODY" and focused == "BODY",
          f"in a frame the page starts ({started}), scrolls the platform's page by {scrolled} px and "
          f"leaves the focus where it was (platform: {outer_focus}, frame: {focused})")
    driver.execute_script("arguments[0].scrollIntoView()", frame)
    check(wait_in_frame("return globalThis.morvalisTest.firstFrameMs != null"),
          "scrolled into view, the framed page draws its picture")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("html", type=pathlib.Path)
    parser.add_argument("--screenshots", type=pathlib.Path)
    args = parser.parse_args()
    if args.screenshots:
        args.screenshots.mkdir(parents=True, exist_ok=True)
    # A case per shape ("360x640@3"), and the hidden and the embedded page,
    # which run at scale 1; a browser per scale serves its cases.
    shapes = {f"{shape[0]}x{shape[1]}@{shape[2]}": shape for shape in SHAPES}
    wanted = chosen([*shapes, "hidden", "embedded"])
    for scale in sorted({shapes[name][2] if name in shapes else 1 for name in wanted}, reverse=True):
        with tempfile.TemporaryDirectory() as profile:
            driver = start_browser(profile, scale)
            try:
                for case in wanted:
                    if case in shapes and shapes[case][2] == scale:
                        width, height, _, name, least_em = shapes[case]
                        run_case(case, test_shape, driver, args.html, width, height, scale, name, least_em,
                                 args.screenshots, pathlib.Path(profile) / "files")
                if scale == 1 and "hidden" in wanted:
                    run_case("hidden", test_hidden, driver, args.html)
                if scale == 1 and "embedded" in wanted:
                    run_case("embedded", test_embedded, driver, args.html, pathlib.Path(profile))
                errors = [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]
                check(not errors, f"no console errors at scale {scale}" + (f": {errors}" if errors else ""))
            finally:
                driver.quit()
    return verdict("devices")


if __name__ == "__main__":
    sys.exit(main())
