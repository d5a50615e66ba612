#!/usr/bin/python3
"""The single file in WebKitGTK (Safari's engine): Debian's MiniBrowser,
driven through WebKitWebDriver, on a private Xvfb display.

    webkit_test.py MORVALIS_HTML [--screenshots DIR]

Opened from disk, the page shows the picture, starts and stops the clocks,
and takes a typed speed.
"""
import argparse
import os
import pathlib
import subprocess
import sys
import time

from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from webcheck import CLOCKS_HEIGHT, check, wait_for, verdict

MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        display = pipe.readline().strip()
    if not display:
        server.kill()
        raise RuntimeError("Xvfb reported no display")
    return server, f":{display}"


# Counts the pure aqua (mirrors) and green (dial) pixels of the canvas.
FIGURE_PIXELS = """
const c = document.getElementById('Picture');
const data = new Uint32Array(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.buffer);
let aqua = 0, green = 0;
for (const p of data) { if (p === 0xFFFFFF00) ++aqua; else if (p === 0xFF008000) ++green; }
return [c.width, c.height, aqua, green];
"""


# The strip's controls shown that lie closer than two pixels side by side.
STRIP_GAPS = "return " + "\n".join(
    line for line in (pathlib.Path(__file__).resolve().parent / "strip_gaps.js").read_text(encoding="utf-8").splitlines()
    if not line.startswith("//"))
BUTTON_LEFT = "return document.getElementById('StartButton').getBoundingClientRect().left"


def frames(driver):
    return driver.execute_script("return morvalisTest.frames()")


def run(driver, html, screenshots):
    driver.set_window_rect(0, 0, 1008, 706)
    driver.get(html.resolve().as_uri())
    check(wait_for(driver, "return globalThis.morvalisTest?.firstFrameMs != null"), "the page starts")
    width, height, aqua, green = driver.execute_script(FIGURE_PIXELS)
    check(width > 0 and height > 0 and aqua > 1000 and green > 1000,
          f"the picture ({width} x {height}) shows mirrors and dials ({aqua} aqua, {green} green pixels)")
    if screenshots:
        driver.save_screenshot(str(screenshots / "webkit-1008x706.png"))

    button = driver.find_element(By.ID, "StartButton")
    button.click()
    check(button.text == "Uhren anhalten", f"a click starts the clocks (the button says {button.text!r})")
    before = frames(driver)
    time.sleep(1)
    count = frames(driver) - before
    check(count >= 5, f"{count} frames in 1 s")
    button.click()
    check(button.text == "Uhren starten", "a second click stops them")
    before = frames(driver)
    time.sleep(0.5)
    check(frames(driver) - before == 0, "stopped, nothing more is drawn")

    speed = driver.find_element(By.ID, "Speed")
    separator = driver.execute_script("return document.getElementById('Speed').value")[1]
    speed.click()
    speed.send_keys(Keys.CONTROL, "a")
    speed.send_keys("0.9x")
    value = speed.get_attribute("value")
    check(value == f"0{separator}9" and speed.get_attribute("aria-valuenow") == "0.9",
          f"typing \"0.9x\" enters 0{separator}9 (the field reads {value!r})")
    check(wait_for(driver, "return document.getElementById('announcer').textContent.includes('Dilatationsfaktor 2,294')", 3),
          "the picture's texts follow the typed speed")

    # The English strip at the design size: judged on every control shown,
    # each two pixels or more clear of the others; a later resize leaves the
    # button where it is.
    driver.get(html.resolve().as_uri() + "?lang=en")
    check(wait_for(driver, "return globalThis.morvalisTest?.firstFrameMs != null"), "the English page starts")
    gaps = driver.execute_script(STRIP_GAPS)
    check(not gaps, f"the English strip at {driver.execute_script('return innerWidth')} px keeps its controls apart {gaps}")
    left = driver.execute_script(BUTTON_LEFT)
    driver.set_window_rect(0, 0, 1100, 706)
    driver.set_window_rect(0, 0, 1008, 706)
    time.sleep(0.3)
    after = driver.execute_script(BUTTON_LEFT)
    check(after == left, f"a resize leaves the English button where it is (x = {left}, then {after})")

    if screenshots:
        # For people to look at: windows of a phone's and a tablet's size.
        for width, height in ((360, 640), (768, 1024)):
            driver.set_window_rect(0, 0, width, height)
            driver.refresh()
            wait_for(driver, "return globalThis.morvalisTest?.firstFrameMs != null")
            driver.save_screenshot(str(screenshots / f"webkit-{width}x{height}.png"))


# The strip's faults as WebKitGTK reports boxes inside a zoomed strip: in
# the strip's own pixels, rounded each on its own (a whole text measures a
# pixel wider than its box). A control's text cut, or a strip wider than
# the window holds.
STRIP_OVERFLOW = """
const faults = [];
for (const strip of document.querySelectorAll('.strip')) {
  if (strip.scrollWidth > strip.clientWidth + 1) faults.push(`${strip.id} is wider than the window`);
  for (const e of strip.children)
    if (e.getClientRects().length > 0 && e.clientWidth > 0 && e.scrollWidth > e.clientWidth + 1)
      faults.push(`${e.id} cuts its text (${e.scrollWidth} > ${e.clientWidth})`);
}
return faults;
"""


def present(driver, html, screenshots):
    """Presentation on the 1280 x 1024 screen (a window manager makes the
    window full screen): the strip enlarged and whole, the clocks no smaller
    than in the window."""
    driver.set_window_rect(0, 0, 1100, 800)
    driver.get(html.resolve().as_uri())
    check(wait_for(driver, "return globalThis.morvalisTest?.firstFrameMs != null"), "the page starts again")
    window_clocks = driver.execute_script(CLOCKS_HEIGHT)
    driver.find_element(By.ID, "Present").click()
    check(wait_for(driver, "return document.fullscreenElement !== null && innerHeight === screen.height", 10),
          "\"Präsentation\" fills the screen")
    time.sleep(0.5)  # the resize and the frame that follows it
    picture = driver.execute_script("return [innerHeight, document.getElementById('Picture').getBoundingClientRect().height]")
    strip = picture[0] - picture[1]
    check(strip >= 100, f"the strip is enlarged ({strip:.0f} px high, 91 in the window)")
    faults = driver.execute_script(STRIP_GAPS) + driver.execute_script(STRIP_OVERFLOW)
    check(not faults, f"presenting, the strip keeps its controls apart and whole {faults}")
    clocks = driver.execute_script(CLOCKS_HEIGHT)
    check(clocks >= window_clocks, f"presenting, the clocks ({clocks:.0f} px) are no smaller than in the window "
          f"({window_clocks:.0f} px)")
    if screenshots:
        driver.save_screenshot(str(screenshots / "webkit-presenting-1280x1024.png"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("html", type=pathlib.Path)
    parser.add_argument("--screenshots", type=pathlib.Path)
    args = parser.parse_args()
    server, display = start_xvfb()
    os.environ["DISPLAY"] = display
    try:
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
        try:
            run(driver, args.html, args.screenshots)
            # Full screen needs a window manager; the design-size checks
            # above want none, as the window's frame would take its share.
            manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                time.sleep(0.5)
                present(driver, args.html, args.screenshots)
            finally:
                manager.terminate()
                manager.wait()
        finally:
            driver.quit()
    finally:
        server.terminate()
        server.wait()
    return verdict("webkit")


if __name__ == "__main__":
    sys.exit(main())
