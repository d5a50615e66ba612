#!/usr/bin/python3
"""The single-file web edition in a real browser: Debian's chromium, headless,
driven through chromium-driver, the page opened from disk with the network
switched off.

    browser_test.py MORVALIS_HTML RENDER_FRAME [--screenshots DIR]

The page's test hook (globalThis.morvalisTest, documented in web/page.js)
fixes the tick count where a picture must be reproducible; everything else
is driven through the page's own controls.
"""
import argparse
import io
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import time
import wave

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

from savedfiles import allow_downloads, downloaded, palette_misses, rgb_words
from webcheck import (CLOCKS_HEIGHT, axe_violations, canvas_rgba, check, chosen, chromium, open_page, run_case,
                      verdict, wait_for)

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "support"))
from framecompare import native_frame  # noqa: E402


def start_browser(lang, scale, profile):
    driver = chromium(profile, f"--force-device-scale-factor={scale}", "--allow-file-access-from-files", lang=lang,
                      console=True)
    # The desktop window's client area, whatever the headless window's frame.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1008, "height": 706, "deviceScaleFactor": scale, "mobile": False})
    # No network at all: the single file must need none.
    driver.set_network_conditions(offline=True, latency=0, download_throughput=0, upload_throughput=0)
    return driver


def canvas_words(driver):
    """The canvas as the desktop's 0xFFRRGGBB words (little-endian bytes)."""
    width, height, data = canvas_rgba(driver)
    rgba = bytearray(data)
    rgba[0::4], rgba[2::4] = rgba[2::4], rgba[0::4]  # R, G, B, A -> B, G, R, A
    return width, height, bytes(rgba)


def check_canvas_equals_native(driver, render_frame, speed, scale, what):
    # The speed change restarted the scene at the fixed tick, so the frame is t = 0.
    width, height, words = canvas_words(driver)
    expected = native_frame(render_frame, width, height, 0, speed, scale, words=True)
    check(words == expected, f"{what}: the canvas ({width} x {height}) equals the native frame")


def screenshot(driver, path):
    """The page 2.5 s into the scene at 0.3 c, for the documentation."""
    driver.execute_script("morvalisTest.showAt(2500); morvalisTest.fixTick(null)")
    time.sleep(0.2)
    driver.save_screenshot(str(path))


def field(driver):
    return driver.find_element(By.ID, "Speed")


def text_of(driver, element_id):
    return driver.find_element(By.ID, element_id).text


# The names the licence note shows in bold, in every language.
BOLD_NAMES = ["Morvalis", "FreeType", "libpng", "zlib", "giflib", "DejaVu Sans"]


def open_about(driver):
    """Opens the licence note; its summary, its text and its bold names."""
    about = driver.find_element(By.ID, "about")
    if not about.get_attribute("open"):
        about.find_element(By.TAG_NAME, "summary").click()
    note = driver.find_element(By.ID, "aboutText")
    names = [b.text for b in note.find_elements(By.TAG_NAME, "b")]
    return about.find_element(By.TAG_NAME, "summary").text, note.text if note.is_displayed() else "", names


def console_errors(driver):
    return [entry["message"] for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def wait_for_announcement(driver, part, seconds=3):
    deadline = time.monotonic() + seconds
    while True:
        text = driver.execute_script("return document.getElementById('announcer').textContent")
        if part in text or time.monotonic() > deadline:
            return text
        time.sleep(0.05)


def check_no_axe_violations(driver, where):
    found = axe_violations(driver)
    check(not found, f"axe-core finds no violation {where}" + (f": {found}" if found else ""))


def spoken_seconds(text):
    """How long espeak-ng takes to say `text` in German at 175 words a minute."""
    with tempfile.NamedTemporaryFile(suffix=".wav") as wav:
        subprocess.run(["espeak-ng", "-v", "de", "-s", "175", "-w", wav.name, text], check=True)
        with wave.open(wav.name) as w:
            return round(w.getnframes() / w.getframerate(), 2)


def pace_of_announcements(driver, seconds):
    """Starts the clocks and draws `seconds` of frames 0.1 s apart at a
    fixed tick; returns [ms, text] of the live region after the first frame
    and of every change after it."""
    return driver.execute_script("""
        const region = document.getElementById('announcer');
        const start = Math.floor(performance.now()) + 100;
        morvalisTest.fixTick(start);
        document.getElementById('StartButton').click();
        let last = null;
        const said = [];
        for (let ms = 0; ms <= arguments[0] * 1000; ms += 100) {
          morvalisTest.fixTick(start + ms);
          morvalisTest.paint();
          if (region.textContent !== last) said.push([ms, last = region.textContent]);
        }
        document.getElementById('StartButton').click();
        morvalisTest.fixTick(null);
        return said;""", seconds)


def check_accessibility(driver):
    """The picture, the field, the help and the keys as a screen reader user
    meets them (German page)."""
    button = driver.find_element(By.ID, "StartButton")
    if button.text == "Uhren anhalten":
        button.click()
    picture = driver.find_element(By.ID, "Picture")
    label = picture.get_attribute("aria-label") or ""
    check((picture.get_attribute("role"), picture.get_attribute("tabindex")) == ("img", "0")
          and label.startswith("Zwei Lichtuhren"), f"the picture is a focusable image named {label!r}")
    driver.execute_script("morvalisTest.fixTick(null)")
    speed = field(driver)
    speed.send_keys(Keys.CONTROL, "a")
    speed.send_keys("0,3")
    check(speed.get_attribute("aria-valuetext") == "0,3", "aria-valuetext reads the field as shown")
    speed.send_keys(Keys.TAB)
    check(speed.get_attribute("aria-valuetext") == "0,30", "aria-valuetext reads \"0,30\"")

    said = pace_of_announcements(driver, 20)
    gaps = [b[0] - a[0] for a, b in zip(said, said[1:])]
    check(3 <= len(said) <= 5 and all(gap >= 4000 for gap in gaps),
          f"20 s of running clocks: {len(said)} texts in the live region, {gaps} ms apart (at most 5, 4 s apart)")
    check(bool(said) and said[0][0] == 0 and said[0][1] == "Zeit 0 Sekunden.",
          f"the live region tells the start at once: {said[:1]}")
    check([text for _, text in said[1:3]] == ["R\u00fcckstand 0,21 Sekunden.", "Zeit 9 Sekunden."],
          f"then the lag and the time in turn, brief: {said[1:3]}")
    # Each is heard out before the next: spoken as a screen reader's German
    # voice speaks (espeak-ng, 175 words a minute), at most 4 s.
    lengths = [spoken_seconds(text) for _, text in said]
    check(all(0 < s <= 4.0 for s in lengths), f"each announcement takes at most 4 s to speak: {lengths}")

    picture.send_keys(Keys.SPACE)
    description = driver.find_element(By.ID, "PictureDescription").get_attribute("textContent")
    check(description.startswith("Zeit ") and "Sekunde" in description, f"the picture is described: {description!r}")
    check(wait_for_announcement(driver, "Sekunde") == description, "Space on the picture reads it again")

    ActionChains(driver).key_down(Keys.ALT).send_keys("u").key_up(Keys.ALT).perform()
    focused = driver.switch_to.active_element.get_attribute("id")
    check((button.text, focused) == ("Uhren anhalten", "StartButton"),
          f"Alt+U presses the button (it reads {button.text!r}; the focus is on {focused!r})")
    button.click()
    ActionChains(driver).key_down(Keys.ALT).send_keys("g").key_up(Keys.ALT).perform()
    focused = driver.switch_to.active_element.get_attribute("id")
    check(focused == "Speed", f"Alt+G goes to the field (the focus is on {focused!r})")

    main_window = driver.current_window_handle
    for how, press in (("F1", lambda: speed.send_keys(Keys.F1)),
                       ("the help button", lambda: driver.find_element(By.ID, "HelpButton").click())):
        before = set(driver.window_handles)
        press()
        deadline = time.monotonic() + 5
        while set(driver.window_handles) == before and time.monotonic() < deadline:
            time.sleep(0.05)
        opened = set(driver.window_handles) - before
        check(len(opened) == 1, f"{how} opens the help")
        if opened:
            driver.switch_to.window(opened.pop())
            check(driver.title == "Morvalis – Hilfe", f"{how}: the help page's title is {driver.title!r}")
            driver.close()
            driver.switch_to.window(main_window)

    # The tab order the help tells: the button, the field, the picture.
    driver.execute_script("document.getElementById('StartButton').focus()")
    order = ["StartButton"]
    for _ in range(2):
        driver.switch_to.active_element.send_keys(Keys.TAB)
        order.append(driver.switch_to.active_element.get_attribute("id"))
    check(order == ["StartButton", "Speed", "Picture"], f"Tab goes from the button to the field and the picture ({order})")

    # Ctrl+C on the picture puts it on the clipboard as a PNG of its size.
    driver.execute_cdp_cmd("Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    driver.switch_to.active_element.send_keys(Keys.CONTROL, "c")
    # The PNG is made and written a moment after the key.
    copied = driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const deadline = performance.now() + 5000;
        const look = async () => {
          try {
            const [item] = await navigator.clipboard.read();
            if (item?.types.includes('image/png')) {
              const image = await createImageBitmap(await item.getType('image/png'));
              return done([item.types, image.width, image.height]);
            }
            if (performance.now() > deadline) return done([item?.types ?? []]);
            setTimeout(look, 100);
          } catch (error) {
            done(String(error));
          }
        };
        look();""")
    size = driver.execute_script("const c = document.getElementById('Picture'); return [c.width, c.height]")
    check(copied == [["image/png"], *size], f"Ctrl+C on the picture copies a PNG of {size}: {copied}")
    said = wait_for_announcement(driver, "Bild kopiert")
    check(said == "Bild kopiert", f"a screen reader hears that the picture was copied: {said!r}")

    check_no_axe_violations(driver, "at the desktop size")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
    check_no_axe_violations(driver, "at a phone's size")
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1008, "height": 706, "deviceScaleFactor": 1, "mobile": False})


def frames(driver):
    return driver.execute_script("return morvalisTest.frames()")


def test_german(html, render_frame, profile, screenshots):
    driver = start_browser("de-DE", 1, profile)
    try:
        # The first opening also starts the browser's own machinery; the
        # second shows what opening the page costs.
        open_page(driver, html)
        open_page(driver, html)
        first = driver.execute_script("return morvalisTest.firstFrameMs")
        check(first is not None and first < 1000, f"first picture after {first:.0f} ms (within 1 s)")
        check(field(driver).get_attribute("value") == "0,30", "the field starts as \"0,30\" under de-DE")
        check(text_of(driver, "TimeLabel").startswith("Zeit: "), "the time label is written by the first frame")
        if screenshots:
            screenshot(driver, screenshots / "web-dpr1.png")

        button = driver.find_element(By.ID, "StartButton")
        button.click()
        check(button.text == "Uhren anhalten", "a click starts the clocks")
        before = frames(driver)
        time.sleep(5)
        count = frames(driver) - before
        # 250 at the 20 ms period; a busy machine delays some timer ticks, but
        # none may come early, and a much slower clock would be a fault.
        check(150 <= count <= 255, f"{count} frames in 5 s (about 250)")
        button.click()
        check(button.text == "Uhren starten", "a second click stops them")

        driver.execute_script("morvalisTest.fixTick(123456)")
        speed = field(driver)
        speed.click()
        speed.send_keys(Keys.CONTROL, "a")
        before = frames(driver)
        speed.send_keys("0.9")
        check(speed.get_attribute("value") == "0,9", "typed \"0.9\" reads \"0,9\"")
        check(frames(driver) - before == 3, "each typed key redrew at once")
        check(speed.get_attribute("aria-valuenow") == "0.9", "aria-valuenow follows the text")
        check_canvas_equals_native(driver, render_frame, 0.9, 1, "after typing 0.9")

        speed.send_keys("x")
        check(speed.get_attribute("value") == "0,9", "a refused character leaves the text unchanged")
        speed.send_keys(Keys.ARROW_DOWN)
        check(speed.get_attribute("value") == "0,85", "the down key steps by 0,05")
        speed.send_keys(Keys.PAGE_UP, Keys.ENTER)
        check(speed.get_attribute("value") == "0,85", "page keys and Enter do nothing")
        speed.send_keys(Keys.CONTROL, "a")
        # Leaving the field reformats it; back to the button, since the
        # picture, taking the focus, would be read with the factor in its
        # description instead.
        speed.send_keys("5", Keys.SHIFT, Keys.TAB, Keys.NULL)
        check(speed.get_attribute("value") == "0,90", "leaving the field writes \"5\" back as \"0,90\"")
        announced = wait_for_announcement(driver, "Dilatationsfaktor 2,294")
        check(announced == "Dilatationsfaktor 2,294.", f"the live region tells the new speed's factor: {announced!r}")
        described = driver.find_element(By.ID, "PictureDescription").get_attribute("textContent")
        check("Zeitdifferenz 0,00 F" in described, f"the description has the difference with a comma: {described!r}")
        check_accessibility(driver)
        # The single file carries FreeType, zlib, libpng, giflib and DejaVu Sans: its note names them and their
        # licences.
        summary, note, names = open_about(driver)
        check(summary == "Über Morvalis" and all(part in note for part in (
            "MIT-Lizenz", "FreeType", "FTL", "DejaVu Sans", "Bitstream-Vera-Lizenz", "libpng-Lizenz", "zlib-Lizenz",
            "giflib")), "\"Über Morvalis\" opens the licences of Morvalis, FreeType, zlib, libpng, giflib and DejaVu Sans")
        check(names == BOLD_NAMES, f"the note names them in bold: {names}")
        errors = console_errors(driver)
        check(not errors, "no console errors" + (f": {errors}" if errors else ""))
    finally:
        driver.quit()


def test_english(html, render_frame, profile):
    driver = start_browser("en-US", 1, profile)
    try:
        open_page(driver, html)
        check(driver.execute_script("return document.documentElement.lang") == "en", "an en-US browser gets English")
        check(text_of(driver, "StartButton") == "Start clocks", "the button reads \"Start clocks\"")
        check(text_of(driver, "SpeedCaption").strip() == "Speed of the upper clock in c", "the field's caption is English")
        check(field(driver).get_attribute("value") == "0.30", "the field starts as \"0.30\" under en-US")
        check(Select(driver.find_element(By.ID, "Language")).first_selected_option.text == "English",
              "the language choice shows English")
        driver.execute_script("morvalisTest.fixTick(99)")
        speed = field(driver)
        speed.click()
        speed.send_keys(Keys.ARROW_UP)
        check(speed.get_attribute("value") == "0.35", "the up key steps to \"0.35\"")
        # The live region speaks at most once a second, so the stepped
        # frame's texts arrive within about a second.
        wait_for_announcement(driver, "Dilation factor 1.068")
        described = driver.find_element(By.ID, "PictureDescription").get_attribute("textContent")
        check("Time difference 0.00 f" in described, f"the difference has a point: {described!r}")


        # A change of the browser's languages, as the browser reports it: the
        # page follows them.
        driver.execute_script("Object.defineProperty(navigator, 'language', {get: () => 'de-DE'});"
                              "Object.defineProperty(navigator, 'languages', {get: () => ['de-DE']});"
                              "window.dispatchEvent(new Event('languagechange'))")
        check(speed.get_attribute("value") == "0,35", "after a change to German the field reads \"0,35\"")
        check(text_of(driver, "StartButton") == "Uhren starten", "and the button \"Uhren starten\"")
        check_canvas_equals_native(driver, render_frame, 0.35, 1, "after the language change")
        errors = console_errors(driver)
        check(not errors, "no console errors" + (f": {errors}" if errors else ""))
    finally:
        driver.quit()


def test_german_page_in_an_english_browser(html, render_frame, profile):
    """?lang=de in an en-US browser: a page has no regional settings apart
    from its language, so every number takes the German comma."""
    driver = start_browser("en-US", 1, profile)
    try:
        open_page(driver, html, "?lang=de")
        check(text_of(driver, "StartButton") == "Uhren starten", "?lang=de gives German in an English browser")
        check(field(driver).get_attribute("value") == "0,30", "the field starts as \"0,30\"")
        driver.execute_script("morvalisTest.fixTick(99)")
        speed = field(driver)
        speed.click()
        speed.send_keys(Keys.ARROW_UP)
        check(speed.get_attribute("value") == "0,35", "the up key steps to \"0,35\"")
        wait_for_announcement(driver, "Dilatationsfaktor 1,068")
        described = driver.find_element(By.ID, "PictureDescription").get_attribute("textContent")
        check("Zeitdifferenz 0,00" in described and "Dilatationsfaktor 1,068" in described,
              f"the description writes both with a comma: {described!r}")
        # The native frame writes the time difference with a comma too.
        check_canvas_equals_native(driver, render_frame, 0.35, 1, "the German picture")
    finally:
        driver.quit()


def test_start_on_a_phone(html, profile):
    """A phone opening the page: nothing moves while it starts, and the
    start button's focus shows no ring until a key is used; the picture
    shows the keyboard focus inside its edges."""
    driver = chromium(profile, "--allow-file-access-from-files", lang="de-DE", console=True)
    try:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 412, "height": 823, "deviceScaleFactor": 2, "mobile": True})
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            globalThis.shifts = [];
            new PerformanceObserver((list) => {
              for (const e of list.getEntries())
                shifts.push(`${e.value.toFixed(4)} at ${Math.round(e.startTime)} ms: ` +
                            e.sources.map((s) => s.node?.id ?? s.node?.nodeName).join(', '));
            }).observe({ type: 'layout-shift', buffered: true });"""})
        open_page(driver, html)
        time.sleep(1)
        shifts = driver.execute_script("return shifts")
        check(not shifts, f"nothing shifts while the page starts on a phone: {shifts}")
        ring = "return [document.activeElement.id, getComputedStyle(document.activeElement).outlineStyle]"
        check(driver.execute_script(ring) == ["StartButton", "none"],
              f"the start button has the focus, without a ring: {driver.execute_script(ring)}")
        ActionChains(driver).send_keys(Keys.TAB).send_keys(Keys.TAB).perform()
        outline = driver.execute_script(ring)
        check(outline[0] == "Picture" and outline[1] == "solid", f"Tab onto the picture shows its focus: {outline}")
        # The saving panel opens by its summary, not over the moving clock
        # at the picture's top.
        summary, panel = driver.execute_script("""
            const summary = document.querySelector('#Saving > summary');
            summary.click();
            const box = (e) => { const r = e.getBoundingClientRect(); return [r.top, r.bottom]; };
            const boxes = [box(summary), box(document.getElementById('SavingPanel'))];
            summary.click();
            return boxes;""")
        check(0 <= summary[0] - panel[1] <= 16, f"the saving panel ({panel}) opens just above its summary ({summary})")
    finally:
        driver.quit()


# The keys the page answers, each pressed by this test or the devices test:
# F1 (and with Shift), Alt+G, Alt+U, Tab and Shift+Tab, the field's arrow
# keys, Space and Enter on the picture and the buttons, Ctrl+C and the
# steps (Left and Right, with Shift) on the picture, Escape in the help and
# the full screen.
WEB_KEYS = {"F1", "Shift+F1", "Alt+G", "Alt+U", "Tab", "Shift+Tab", "Up", "Down", "Space", "Enter", "Ctrl+C", "Esc",
            "Left", "Right", "Shift+Left", "Shift+Right"}
KEY_WORDS = {"Strg": "Ctrl", "Umschalt": "Shift", "↑": "Up", "↓": "Down", "←": "Left", "→": "Right", "Leertaste": "Space",
             "Eingabetaste": "Enter", "Menütaste": "Menu", "Menu key": "Menu"}
NAMED_KEY = re.compile(r"(?:(?:Strg|Ctrl|Alt|Umschalt|Shift)\+)+(?:F\d+|Plus|Minus|Tab|[A-Z0-9↑↓←→](?!\w))|\bF\d+\b|[←→]|"
                       r"\bEsc\b|Menütaste|Menu key|Leertaste|\bSpace\b|Eingabetaste|\bEnter\b|\bTab\b|"
                       r"Pfeiltasten|arrow keys")


def check_help_names_the_pages_keys(html):
    """Each web help in the single file names only keys the page answers,
    and nothing of the desktop's alone."""
    page = html.read_text(encoding="utf-8")
    helps = re.findall(r'<script type="text/html" id="(help-page[\w-]*)">(.*?)</script>', page, re.DOTALL)
    check(len(helps) >= 2, f"the single file holds the German and the English help ({[n for n, _ in helps]})")
    for name, text in helps:
        text = re.sub(r"<[^>]+>", " ", text)
        named = set()
        for key in NAMED_KEY.findall(text):
            if key in ("Pfeiltasten", "arrow keys"):
                named |= {"Up", "Down"}
                continue
            for word, portable in KEY_WORDS.items():
                key = key.replace(word, portable)
            named.add(key)
        check(named and named <= WEB_KEYS, f"{name} names only the page's keys: {sorted(named - WEB_KEYS)} are not")
        desktop = [word for word in ("Kontextmenü", "context menu", "Mausrad", "mouse wheel", "data-edition")
                   if word in text]
        check(not desktop, f"{name} says nothing of the desktop's alone: {desktop}")


def test_english_comma(html, profile):
    """An English page with a German keypad or phone, whose decimal key
    gives ","."""
    driver = start_browser("en-US", 1, profile)
    try:
        open_page(driver, html)
        driver.execute_script("morvalisTest.fixTick(99)")
        speed = field(driver)
        speed.click()
        # A German keypad's comma, typed or pasted, is the English point; the
        # write on leaving keeps the running time where the speed stays.
        speed.send_keys(Keys.CONTROL, "a")
        speed.send_keys("0,5")
        check(speed.get_attribute("value") == "0.5", f"a typed \"0,5\" reads {speed.get_attribute('value')!r}")
        # A paste is filtered, never refused as a whole (which browsers and
        # Lighthouse count as preventing pasting).
        pasted = driver.execute_script("""
            const field = document.getElementById('Speed');
            field.select();
            const data = new DataTransfer();
            data.setData('text/plain', '0,7');
            const paste = new ClipboardEvent('paste', { clipboardData: data, cancelable: true, bubbles: true });
            field.dispatchEvent(paste);
            field.dispatchEvent(new InputEvent('beforeinput', { inputType: 'insertFromPaste', data: '0,7',
                                                               cancelable: true, bubbles: true }));
            return [paste.defaultPrevented, field.value];""")
        check(pasted == [False, "0.7"], f"a pasted \"0,7\" is let through the paste and entered as 0.7: {pasted}")
        driver.execute_script("document.getElementById('StartButton').click()")
        speed.click()
        speed.send_keys(Keys.CONTROL, "a")
        speed.send_keys("0,8")
        driver.execute_script("morvalisTest.fixTick(4099); morvalisTest.paint()")
        speed.send_keys(Keys.TAB)
        driver.execute_script("morvalisTest.paint()")
        check((speed.get_attribute("value"), text_of(driver, "TimeLabel")) == ("0.80", "Time: 4 s"),
              f"leaving \"0,8\" writes \"0.80\" and the clocks run on: {text_of(driver, 'TimeLabel')!r}")
        driver.execute_script("document.getElementById('StartButton').click()")
    finally:
        driver.quit()


def test_language_parameter_and_choice(html, profile):
    """A German browser told ?lang=en, as an embedding page does; then the
    visible choice back to German."""
    driver = start_browser("de-DE", 1, profile)
    try:
        driver.get(html.resolve().as_uri() + "?lang=en")
        deadline = time.monotonic() + 30
        while not driver.execute_script("return globalThis.morvalisTest?.firstFrameMs != null"):
            if time.monotonic() > deadline:
                raise RuntimeError("the page did not start")
            time.sleep(0.02)
        check(text_of(driver, "StartButton") == "Start clocks", "?lang=en gives English in a German browser")
        check(field(driver).get_attribute("value") == "0.30", "with a decimal point")
        summary, note, names = open_about(driver)
        check(summary == "About Morvalis" and "MIT License" in note and "This page also contains" in note
              and "Lizenz" not in note, f"the licence note is English: {summary!r}, {note[:60]!r}…")
        check(names == BOLD_NAMES, f"with the names in bold: {names}")
        before = set(driver.window_handles)
        main_window = driver.current_window_handle
        driver.find_element(By.ID, "HelpButton").click()
        deadline = time.monotonic() + 5
        while set(driver.window_handles) == before and time.monotonic() < deadline:
            time.sleep(0.05)
        opened = set(driver.window_handles) - before
        check(len(opened) == 1, "the help button opens the help")
        if opened:
            driver.switch_to.window(opened.pop())
            check(driver.title == "Morvalis – Help", f"the help is English: its title is {driver.title!r}")
            driver.close()
            driver.switch_to.window(main_window)
        Select(driver.find_element(By.ID, "Language")).select_by_value("de")
        check(text_of(driver, "StartButton") == "Uhren starten", "choosing Deutsch gives German")
        check(field(driver).get_attribute("value") == "0,30", "with the German browser's comma")
        check(driver.execute_script("return document.documentElement.lang") == "de", "the page says it is German")
        summary, note, names = open_about(driver)
        check(summary == "Über Morvalis" and "MIT-Lizenz" in note and names == BOLD_NAMES,
              f"and the licence note German again: {summary!r}, {names}")
    finally:
        driver.quit()


# What in the strip would cut a text or hide a control behind another, one
# line each: controls over each other, beyond the window's sides, or with a
# caption wider than themselves.
STRIP_FAULTS = """
    const right = document.getElementById('window').getBoundingClientRect().right;
    const shown = [...document.querySelectorAll('.strip > *')].filter((e) => e.getClientRects().length > 0);
    const faults = [];
    shown.forEach((e, i) => {
      const a = e.getBoundingClientRect();
      if (a.left < 0 || a.right > right) faults.push(`${e.id} leaves the window`);
      if (e.scrollWidth > e.clientWidth && e.clientWidth > 0) faults.push(`${e.id} cuts its text`);
      for (const other of shown.slice(0, i)) {
        const b = other.getBoundingClientRect();
        // Side by side they keep two pixels apart: touching, two buttons read as one.
        if (a.left < b.right + 2 && b.left < a.right + 2 && a.top < b.bottom && b.top < a.bottom)
          faults.push(`${e.id} over or touching ${other.id}`);
      }
    });
    return faults;"""


def test_strip_in_every_language(html, profile):
    """German, English and the pseudo-translation (every text 40 % longer):
    the strip holds its texts at the desktop size and on a phone; German
    keeps the desktop form's picture."""
    driver = start_browser("de-DE", 1, profile)
    try:
        for lang in ("de", "en", "pseudo"):
            for width, height in ((1008, 706), (360, 640)):
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
                open_page(driver, html, f"?lang={lang}")
                check(driver.execute_script("return document.documentElement.lang") == lang, f"?lang={lang} speaks it")
                faults = driver.execute_script(STRIP_FAULTS)
                check(not faults, f"the strip holds its texts in {lang} at {width} x {height}: {faults}")
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                               {"width": 1008, "height": 706, "deviceScaleFactor": 1, "mobile": False})
        open_page(driver, html, "?lang=de")
        # Slow motion and the steps have no place on the desktop form: the
        # strip's rows are as high as the form's strip.
        size = driver.execute_script("const c = document.getElementById('Picture'); return [c.width, c.height]")
        check(size == [1008, 615], f"in German the picture keeps the desktop form's size: {size}")
    finally:
        driver.quit()


def steps_shown(driver):
    return driver.execute_script("return getComputedStyle(document.getElementById('Steps')).visibility") == "visible"


def test_slow_motion_and_steps(html, render_frame, profile):
    """The strip's "Zeitlupe" choice, the step buttons and "Weiter", and the
    arrows on the picture, at 0.9 c: each step is drawn at once (the
    native frame of its moment), labelled and told."""
    driver = start_browser("de-DE", 1, profile)
    try:
        open_page(driver, html)
        driver.execute_script("morvalisTest.fixTick(500000)")
        speed = field(driver)
        speed.click()
        speed.send_keys(Keys.CONTROL, "a")
        speed.send_keys("0.9", Keys.TAB)
        check(steps_shown(driver), "the step buttons show while the clocks stand still")
        canvas = driver.find_element(By.ID, "Picture")
        driver.execute_script("arguments[0].focus()", canvas)
        width, height = driver.execute_script("const c = arguments[0]; return [c.width, c.height]", canvas)

        def act(what, label, said, ms=None):
            """`what`: a button's id, or the keys typed on the picture ("+" for Shift)."""
            if what.startswith(("→", "←", "+")):
                keys = ActionChains(driver)
                for key in what:
                    if key == "+":
                        keys.key_down(Keys.SHIFT)
                    else:
                        keys.send_keys(Keys.ARROW_RIGHT if key == "→" else Keys.ARROW_LEFT)
                if what.startswith("+"):
                    keys.key_up(Keys.SHIFT)
                keys.perform()
            else:
                driver.find_element(By.ID, what).click()
            shown = text_of(driver, "TimeLabel")
            check(shown == label, f"{what}: the label reads {shown!r}")
            if said:
                heard = wait_for_announcement(driver, said)
                check(said in heard, f"{what}: told {said!r} ({heard!r})")
            if ms is not None:
                words = canvas_words(driver)[2]
                check(words == native_frame(render_frame, width, height, ms, 0.9, 1, words=True),
                      f"{what}: the canvas is the native frame at {ms} ms")

        act("←", "Zeit: 0 s", "0 s; Anfang erreicht")
        act("→", "Zeit: 0,02 s", "0,02 s", 20)
        act("+→→→", "Zeit: 2,29 s", "2,294 s; bewegte Uhr reflektiert", 2294)
        act("PreviousReflection", "Zeit: 2 s", "2 s; ruhende Uhr reflektiert")
        act("StepBack", "Zeit: 1,98 s", "1,98 s")
        act("NextReflection", "Zeit: 2 s", "2 s; ruhende Uhr reflektiert")
        act("StepForward", "Zeit: 2,02 s", "2,02 s", 2020)
        choice = Select(driver.find_element(By.ID, "SlowMotion"))
        choice.select_by_value("5")
        check(text_of(driver, "TimeLabel") == "Zeit: 2,02 s (Zeitlupe 1:5)", "1:5 shows in the label")
        check(wait_for_announcement(driver, "Zeitlupe 1:5") == "Zeitlupe 1:5", "and is confirmed")

        # "Weiter" runs on at 1:5 from the held moment: a second of the
        # clock is 0.2 s of the scene.
        act("Continue", "Zeit: 2,02 s (Zeitlupe 1:5)", None)
        check(text_of(driver, "StartButton") == "Uhren anhalten", "Weiter starts the clocks")
        check(not steps_shown(driver), "the step buttons hide while the clocks run")
        driver.execute_script("morvalisTest.fixTick(501000); morvalisTest.paint()")
        check(text_of(driver, "TimeLabel") == "Zeit: 2,22 s (Zeitlupe 1:5)", "a second later the scene is at 2,22 s")
        check(canvas_words(driver)[2] == native_frame(render_frame, width, height, 2220, 0.9, 1, words=True),
              "the canvas is the native frame at 2220 ms")
        driver.execute_script("arguments[0].focus()", canvas)
        ActionChains(driver).send_keys(Keys.ARROW_RIGHT).perform()
        check(text_of(driver, "TimeLabel") == "Zeit: 2,22 s (Zeitlupe 1:5)", "running, the arrows change nothing")
        choice.select_by_value("1")
        check(wait_for_announcement(driver, "Zeitlupe aus") == "Zeitlupe aus", "1:1 is told as \"Zeitlupe aus\"")

        open_page(driver, html, "?lang=en")
        Select(driver.find_element(By.ID, "SlowMotion")).select_by_value("10")
        shown = text_of(driver, "TimeLabel")
        check(shown == "Time: 0 s (slow motion 1:10)", f"in English the label reads {shown!r}")
        names = driver.execute_script("return [...document.querySelectorAll('#Steps button')].map((b) => b.textContent)")
        check(names == ["◀1/50 s back", "▶1/50 s forward", "⇤Previous reflection", "⇥Next reflection", "Continue"],
              f"the buttons are named in English: {names}")
        errors = console_errors(driver)
        check(not errors, "no console errors" + (f": {errors}" if errors else ""))
    finally:
        driver.quit()


def test_moving_frame(html, render_frame, exporter, profile, downloads):
    """The toggle "Sicht der bewegten Uhr": the picture seen from the moving
    clock is the native one, the field's caption and the explanation say
    what holds there, a screen reader hears the switch both ways, another
    language keeps the frame, an animation saved is the exporter's in that
    frame, and the strip holds its texts in every language."""
    driver = start_browser("de-DE", 1, profile)
    try:
        allow_downloads(driver, downloads)
        open_page(driver, html)
        toggle = driver.find_element(By.ID, "MovingFrameButton")
        check((toggle.get_attribute("aria-pressed"), toggle.accessible_name) == ("false", "Sicht der bewegten Uhr"),
              f"the toggle starts off, named {toggle.accessible_name!r}")
        toggle.click()
        said = wait_for_announcement(driver, "Gesehen von Uhr A")
        check(toggle.get_attribute("aria-pressed") == "true", "a click switches it on")
        check(said == "Gesehen von Uhr A: Uhr B bewegt sich nach links, Uhr A ruht.", f"the switch is heard: {said!r}")
        check((text_of(driver, "SpeedCaption").strip(), text_of(driver, "Explanation")) == (
            "Geschwindigkeit von Uhr B in c", "Der Beobachter fährt mit Uhr A: für ihn ruht sie, und Uhr B bewegt "
            "sich. Die von ihm gemessene Zeit der bewegten Uhr ist kürzer."),
            f"the caption and the explanation hold in that frame: {text_of(driver, 'SpeedCaption')!r}")
        driver.execute_script("morvalisTest.showAt(2500)")
        width, height, words = canvas_words(driver)
        check(words == native_frame(render_frame, width, height, 2500, 0.3, words=True, moving=True),
              f"2.5 s seen from the moving clock: the canvas ({width} x {height}) equals the native frame")
        described = driver.find_element(By.ID, "PictureDescription").get_attribute("textContent")
        check(described.startswith("Gesehen von Uhr A: ") and "Zeit 2,5 Sekunden" in described,
              f"the description says the frame first: {described[:80]!r}")
        faults = driver.execute_script(STRIP_FAULTS)
        check(not faults, f"the strip holds the frame's words: {faults}")
        check_no_axe_violations(driver, "seen from the moving clock")
        driver.find_element(By.CSS_SELECTOR, "#Saving > summary").click()
        Select(driver.find_element(By.ID, "SaveLength")).select_by_value("1")
        driver.find_element(By.ID, "SaveAnimation").click()
        check(downloaded(downloads, "morvalis-0,30c-1s.gif")
              == exported(exporter, ["--speed=0.3", "--to=1s", "--separator=,", "--frame=moving", f"-W{width}",
                                     f"-H{height}"]),
              "\"Animation speichern\" writes morvalis-export's GIF seen from the moving clock")
        driver.find_element(By.CSS_SELECTOR, "#Saving > summary").click()

        Select(driver.find_element(By.ID, "Language")).select_by_value("en")
        check((text_of(driver, "SpeedCaption").strip(), toggle.get_attribute("aria-pressed")) == ("Speed of clock B in c", "true"),
              f"in English the frame keeps its words: {text_of(driver, 'SpeedCaption')!r}")
        Select(driver.find_element(By.ID, "Language")).select_by_value("de")
        toggle.click()
        said = wait_for_announcement(driver, "Gesehen von Uhr B")
        check(said == "Gesehen von Uhr B: Uhr A bewegt sich nach rechts, Uhr B ruht.", f"and back: {said!r}")
        check((toggle.get_attribute("aria-pressed"), text_of(driver, "SpeedCaption").strip()) == (
            "false", "Geschwindigkeit der oberen Uhr in c"),
            f"off, the usual caption again: {toggle.get_attribute('aria-pressed')}, {text_of(driver, 'SpeedCaption')!r}")
        check(text_of(driver, "Explanation").startswith("Von zwei \"Lichtuhren\""), "and the usual explanation")

        for lang in ("en", "pseudo"):
            open_page(driver, html, f"?lang={lang}")
            driver.find_element(By.ID, "MovingFrameButton").click()
            faults = driver.execute_script(STRIP_FAULTS)
            check(not faults, f"seen from the moving clock the strip holds its texts in {lang}: {faults}")
    finally:
        driver.quit()




def test_presentation(html, profile, screenshots):
    """Presentation on 4:3, 5:4, 16:10 and 16:9 screens, in German and in
    English: every control inside the screen and clear of the others, the
    strip enlarged, the clocks no smaller than in the window. (The headless
    window, of the screen's size, leaves the page the height a maximized
    browser's does; on 16:9 the full enlargement of the picture would then
    draw the clocks smaller.)"""
    for lang in ("de", "en"):
        for width, height in ((1024, 768), (1280, 1024), (1280, 800), (1920, 1080), (3840, 2160)):
            what = f"presenting in {lang} on {width} x {height}"
            driver = chromium(profile / f"{lang}-{width}", f"--window-size={width},{height}",
                              f"--screen-info={{{width}x{height}}}", "--allow-file-access-from-files",
                              lang="de-DE", console=True)
            try:
                open_page(driver, html, f"?lang={lang}")
                window_clocks = driver.execute_script(CLOCKS_HEIGHT)
                driver.find_element(By.ID, "Present").click()
                wait_for(driver, "return document.getElementById('window').classList.contains('presenting')")
                time.sleep(0.3)  # the resize and the frame that follows it
                check(not driver.execute_script(STRIP_FAULTS), f"{what}: the strip holds its texts "
                      f"{driver.execute_script(STRIP_FAULTS)}")
                low = driver.execute_script("""
                    return [...document.querySelectorAll('.strip > *')]
                      .filter((e) => e.getClientRects().length > 0)
                      .filter((e) => e.getBoundingClientRect().bottom > innerHeight).map((e) => e.id);""")
                check(not low, f"{what}: every control inside the screen {low}")
                button = driver.execute_script("return document.getElementById('StartButton').getBoundingClientRect().height")
                check(button > 25, f"{what}: the strip is enlarged (the button {button:.1f} px high)")
                clocks = driver.execute_script(CLOCKS_HEIGHT)
                check(clocks >= window_clocks, f"{what}: the clocks ({clocks:.0f} px) no smaller than in the "
                      f"window ({window_clocks:.0f} px)")
                if screenshots:
                    screenshot(driver, screenshots / f"presenting-{lang}-{width}x{height}.png")
            finally:
                driver.quit()


def test_scale_two(html, render_frame, profile, screenshots, downloads):
    driver = start_browser("de-DE", 2, profile)
    try:
        allow_downloads(driver, downloads)
        open_page(driver, html)
        ratio = driver.execute_script("return window.devicePixelRatio")
        check(ratio == 2, f"devicePixelRatio is {ratio}")
        width, height = driver.execute_script(
            "const c = document.getElementById('Picture'); return [c.width, c.height]")
        css = driver.execute_script("return [window.innerWidth, window.innerHeight - 91]")
        check([width, height] == [2 * css[0], 2 * css[1]], f"the canvas has {width} x {height} device pixels")
        if screenshots:
            screenshot(driver, screenshots / "web-dpr2.png")
        driver.execute_script("morvalisTest.fixTick(5000)")
        speed = field(driver)
        speed.click()
        speed.send_keys(Keys.ARROW_UP)
        check_canvas_equals_native(driver, render_frame, 0.35, 2, "at devicePixelRatio 2")
        save_picture_at(driver, 1234, 0.45)
        check_saved_picture(driver, render_frame, downloads, 1234, 0.45, 2, "morvalis-0,45c.png")
        errors = console_errors(driver)
        check(not errors, "no console errors" + (f": {errors}" if errors else ""))
    finally:
        driver.quit()


def save_picture_at(driver, ms, speed):
    """Types the speed, draws the picture `ms` into the scene and presses
    "Bild speichern" in the opened saving panel."""
    speed_field = field(driver)
    speed_field.click()
    speed_field.send_keys(Keys.CONTROL, "a")
    speed_field.send_keys(str(speed), Keys.TAB)  # leaving the field restarts the time
    driver.execute_script(f"morvalisTest.showAt({ms})")
    summary = driver.find_element(By.CSS_SELECTOR, "#Saving > summary")
    if driver.find_element(By.ID, "Saving").get_attribute("open") is None:
        summary.click()
    button = driver.find_element(By.ID, "SavePicture")
    check(button.text == "Bild speichern", f"the panel has the button {button.text!r}")
    button.send_keys(Keys.ENTER)  # by keyboard, as it is focusable


def check_saved_picture(driver, render_frame, folder, ms, speed, scale, name):
    picture = Image.open(io.BytesIO(downloaded(folder, name)))
    width, height = driver.execute_script("const c = document.getElementById('Picture'); return [c.width, c.height]")
    expected = native_frame(render_frame, width, height, ms, speed, scale, words=True)
    check(picture.format == "PNG" and picture.size == (width, height) and rgb_words(picture) == expected,
          f"\"Bild speichern\" at scale {scale}: {name} is a {picture.format} of {picture.size}, "
          f"equal to the native frame of {width} x {height}")


def exported(exporter, arguments):
    """The bytes morvalis-export writes for these arguments, with German
    captions as the German page draws them."""
    env = dict(os.environ, LANGUAGE="de")
    if env.get("LC_ALL") in ("C", "POSIX"):
        env["LC_ALL"] = "C.UTF-8"  # gettext passes LANGUAGE over in "C"
    with tempfile.TemporaryDirectory() as folder:
        out = pathlib.Path(folder) / ("out.gif" if any(a.startswith("--to") for a in arguments) else "out.png")
        subprocess.run([exporter, "--quiet", *arguments, str(out)], check=True, env=env)
        return out.read_bytes()


def test_saving(html, render_frame, exporter, profile, downloads):
    driver = start_browser("de-DE", 1, profile)
    try:
        allow_downloads(driver, downloads)
        open_page(driver, html)
        save_picture_at(driver, 2500, 0.6)
        check_saved_picture(driver, render_frame, downloads, 2500, 0.6, 1, "morvalis-0,60c.png")
        width, height = driver.execute_script("const c = document.getElementById('Picture'); return [c.width, c.height]")
        check(downloaded(downloads, "morvalis-0,60c.png")
              == exported(exporter, ["--speed=0.6", "--time=2500", "--separator=,", f"-W{width}", f"-H{height}"]),
              "\"Bild speichern\" writes the bytes morvalis-export writes for the same picture")
        check_no_axe_violations(driver, "with the saving panel open")

        # A second of animation: 26 frames, 40 ms apart, from time 0.
        Select(driver.find_element(By.ID, "SaveLength")).select_by_value("1")
        # The progress bar as the page shows it between the module's steps.
        driver.execute_script("""
            const bar = document.getElementById('SaveProgress');
            globalThis.progressSeen = [];
            setInterval(() => progressSeen.push(bar.hidden ? null : [bar.value, bar.max]), 1);""")
        began = time.monotonic()
        driver.find_element(By.ID, "SaveAnimation").click()
        gif = Image.open(io.BytesIO(downloaded(downloads, "morvalis-0,60c-1s.gif")))
        took = time.monotonic() - began
        progress = driver.execute_script("return progressSeen")
        shown = [p for p in progress if p is not None]
        check(any(0 < done < total for done, total in shown) and progress[-1] is None,
              f"the progress bar grew while the animation was made, and went away "
              f"({len(shown)} looks at it: {shown[:1] + shown[-1:]})")
        check((gif.n_frames, gif.size) == (26, (1008, 615)),
              f"\"Animation speichern\" (1 s) gives {gif.n_frames} frames of {gif.size} in "
              f"{took:.1f} s")
        misses = []
        for index in range(gif.n_frames):
            gif.seek(index)
            miss = palette_misses(rgb_words(gif), native_frame(render_frame, 1008, 615, 40 * index, 0.6, words=True),
                                  1008, 615)
            if miss:
                misses.append(f"frame {index}: {miss}")
        check(not misses, "every GIF frame decodes (Pillow) to the native frame within the palette rule"
              + (f": {misses[:3]}" if misses else ""))
        check(downloaded(downloads, "morvalis-0,60c-1s.gif")
              == exported(exporter, ["--speed=0.6", "--to=1s", "--separator=,"]),
              "\"Animation speichern\" writes the bytes of morvalis-export's GIF with its default interval")
        errors = console_errors(driver)
        check(not errors, "no console errors" + (f": {errors}" if errors else ""))
    finally:
        driver.quit()


def test_triangle(html, render_frame, exporter, profile):
    """The "Dreieck" button puts the light-clock triangle on the picture at
    the moment shown, as the exporter's --triangle draws it, tells it to the
    screen reader and in the description, and takes it off again: the plain
    picture."""
    driver = start_browser("de-DE", 1, profile)
    try:
        open_page(driver, html)
        driver.execute_script("morvalisTest.showAt(2500)")  # at 0,30, stopped
        button = driver.find_element(By.ID, "TriangleButton")
        name = button.get_attribute("textContent")
        check(name == "Dreieck" and button.get_attribute("aria-pressed") == "false",
              f"the strip has the button named {name!r}, not pressed")
        width, height, plain = canvas_words(driver)
        button.click()
        check(button.get_attribute("aria-pressed") == "true", "a click presses it")
        announced = wait_for_announcement(driver, "Dreieck an")
        check(announced == "Dreieck an", f"and tells it: {announced!r}")
        _, _, shown = canvas_words(driver)
        drawn = Image.open(io.BytesIO(exported(exporter, ["--speed=0.3", "--time=2500", "--separator=,", "--triangle",
                                                          f"-W{width}", f"-H{height}"])))
        check(shown == rgb_words(drawn), "the canvas equals morvalis-export --triangle at the same moment")
        # The picture, taking the focus, is read with its description.
        driver.execute_script("document.getElementById('Picture').focus()")
        described = driver.find_element(By.ID, "PictureDescription").get_attribute("textContent")
        check("Das Licht der bewegten Uhr läuft schräg" in described, f"the description ends with the derivation: "
              f"{described[-120:]!r}")
        button.send_keys(Keys.SPACE)
        check(button.get_attribute("aria-pressed") == "false", "Space on the button releases it")
        _, _, off = canvas_words(driver)
        check(off == plain and off == native_frame(render_frame, width, height, 2500, 0.3, words=True),
              "off, the canvas is the plain native frame")
        errors = console_errors(driver)
        check(not errors, "no console errors" + (f": {errors}" if errors else ""))
    finally:
        driver.quit()


# What a browser that cannot run the page shows: (its language, the
# language of the message shown, its heading).
FALLBACKS = [
    ("de-DE", "de", "Morvalis kann hier nicht laufen"),
    ("en-US", "en", "Morvalis cannot run here"),
]


def test_fallbacks(html, profile):
    for browser_language, language, heading in FALLBACKS:
        driver = start_browser(browser_language, 1, profile / browser_language)
        try:
            # As in a browser that has no WebAssembly at all.
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": "delete globalThis.WebAssembly;"})
            driver.get(html.resolve().as_uri())
            time.sleep(1)
            message = driver.find_element(By.ID, "no-wasm")
            shown = [part.get_attribute("lang") for part in message.find_elements(By.XPATH, "./*")
                     if part.is_displayed()]
            check(message.is_displayed() and shown == [language] and message.text.startswith(heading)
                  and "WebAssembly" in message.text,
                  f"without WebAssembly a {browser_language} browser is told so in {language}: "
                  f"{shown}, {message.text[:40]!r}")
            check(driver.execute_script("return document.documentElement.lang") == language, "and the page says so")
            check(not driver.find_element(By.ID, "Picture").is_displayed(), "and shows no empty picture")
        finally:
            driver.quit()
    # Without JavaScript nothing can choose: the message stands in every
    # language, each marked with its own.
    driver = chromium(profile / "noscript", lang="en-US", javascript=False)
    try:
        driver.get(html.resolve().as_uri())
        parts = driver.find_elements(By.CSS_SELECTOR, ".no-script")
        seen = [(part.get_attribute("lang"), part.text.split(".")[0]) for part in parts if part.is_displayed()]
        check(seen == [("de", "Morvalis braucht JavaScript und WebAssembly"),
                       ("en", "Morvalis needs JavaScript and WebAssembly")],
              f"without JavaScript the page says so in German and English: {seen}")
        check(not driver.find_element(By.ID, "window").is_displayed(), "and shows no controls that do nothing")
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("html", type=pathlib.Path)
    parser.add_argument("render_frame")
    parser.add_argument("exporter")
    parser.add_argument("--screenshots", type=pathlib.Path)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        profiles = pathlib.Path(folder)
        cases = {
            "german": lambda: test_german(args.html, args.render_frame, profiles / "de", args.screenshots),
            "english": lambda: test_english(args.html, args.render_frame, profiles / "en"),
            "german-in-english-browser": lambda: test_german_page_in_an_english_browser(
                args.html, args.render_frame, profiles / "de-in-en"),
            "help-keys": lambda: check_help_names_the_pages_keys(args.html),
            "english-comma": lambda: test_english_comma(args.html, profiles / "comma"),
            "phone-start": lambda: test_start_on_a_phone(args.html, profiles / "phone"),
            "language": lambda: test_language_parameter_and_choice(args.html, profiles / "lang"),
            "strip": lambda: test_strip_in_every_language(args.html, profiles / "strip"),
            "presentation": lambda: test_presentation(args.html, profiles / "present", args.screenshots),
            "slow-motion": lambda: test_slow_motion_and_steps(args.html, args.render_frame, profiles / "slow"),
            "moving-frame": lambda: test_moving_frame(args.html, args.render_frame, args.exporter, profiles / "frame",
                                                      profiles / "files-frame"),
            "scale-two": lambda: test_scale_two(args.html, args.render_frame, profiles / "x2", args.screenshots,
                                                profiles / "files-x2"),
            "saving": lambda: test_saving(args.html, args.render_frame, args.exporter, profiles / "save",
                                          profiles / "files"),
            "fallbacks": lambda: test_fallbacks(args.html, profiles / "fallbacks"),
            "triangle": lambda: test_triangle(args.html, args.render_frame, args.exporter, profiles / "triangle"),
        }
        for name in chosen(list(cases)):
            run_case(name, cases[name])
    return verdict("browser")


if __name__ == "__main__":
    sys.exit(main())
