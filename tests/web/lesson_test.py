#!/usr/bin/python3
"""A lesson in a link, in headless Chromium: the settings an address asks
for (query, or fragment for the single file), good and bad, and what the
page then shows; "Link kopieren" and the link it copies opened again;
"Einbetten" and its code working in a frame; the presentation a link asks
for; and the options' parameters, where the page has the options.

    lesson_test.py MORVALIS_HTML
"""
import argparse
import json
import pathlib
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from webcheck import axe_violations, check, chosen, chromium, open_page, run_case, serve, verdict, wait_for

# A value that would show as markup if the page ever wrote one into itself.
INJECTED = "<img src=x onerror=window.injected=1>"

# (address parameters, field text, page language, clocks running, a part of
# the console's warning or None) in a German browser.
ADDRESSES = [
    ("", "0,30", "de", False, None),
    ("?v=0,8", "0,80", "de", False, None),
    ("?v=0.8&lang=en", "0.80", "en", False, None),
    ("?v=5", "0,90", "de", False, 'v="5" lies outside 0 to 0.9'),
    ("?v=-1", "0,00", "de", False, 'v="-1" lies outside 0 to 0.9'),
    ("?v=abc", "0,30", "de", False, 'v="abc" left out: not a speed'),
    ("?lang=xx", "0,30", "de", False, 'lang="xx" left out: Morvalis has no texts in this language'),
    ("?slow=3", "0,30", "de", False, 'slow="3" left out: slow motion is 1, 2, 5 or 10'),
    ("?run", "0,30", "de", True, None),
    ("?run=0&v=0.5", "0,50", "de", False, None),
    ("?run=maybe", "0,30", "de", False, 'run="maybe" left out'),
    ("?unknown=1&v=0.7", "0,70", "de", False, None),
    # The single file's form: the settings in the fragment.
    ("#v=0.6&lang=en&run", "0.60", "en", True, None),
    ("?v=0.4#v=0.6", "0,40", "de", False, "v is given more than once"),
    (f"?v={INJECTED}", "0,30", "de", False, 'v="<img src=x onerror=window.injected=1>" left out'),
    (f"#lang={INJECTED}&run", "0,30", "de", True, "left out: not a language tag"),
    ("?v=%3Cscript%3Ewindow.injected=1%3C/script%3E", "0,30", "de", False, 'v="<script>'),
]


def load(driver, html, query=""):
    """The page afresh, even where only the fragment differs from the last."""
    driver.get("about:blank")
    open_page(driver, html, query)


def start_browser(profile, lang="de-DE"):
    driver = chromium(profile, "--allow-file-access-from-files", lang=lang, console=True)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1008, "height": 706, "deviceScaleFactor": 1, "mobile": False})
    return driver


def console(driver, level):
    """The console's messages of `level`; a page's own text (Chromium
    writes it after its place, as a JSON string) as the page wrote it."""
    messages = []
    for entry in driver.get_log("browser"):
        if entry["level"] != level:
            continue
        message = entry["message"]
        quote = message.find('"')
        try:
            messages.append(json.loads(message[quote:]) if quote >= 0 else message)
        except ValueError:
            messages.append(message)
    return messages


def shown(driver):
    """The field's text, the page's language, whether the clocks run and
    the button's caption."""
    return driver.execute_script("""
        return [document.getElementById('Speed').value, document.documentElement.lang,
                morvalisTest.ticking(), document.querySelector('#StartButton .caption').textContent];""")


# Whether a value ran, became an element, or stands in the page's markup.
INJECTION = """
    return [window.injected !== undefined,
            [...document.querySelectorAll('img, script, iframe')].filter((e) => e.outerHTML.includes('injected'))
              .length,
            document.documentElement.outerHTML.includes('window.injected')];"""


def test_addresses(html, profile):
    driver = start_browser(profile)
    try:
        for query, text, language, running, warning in ADDRESSES:
            console(driver, "WARNING")  # what the last page said
            load(driver, html, query)
            # The start (the clocks after the first frame) is within a frame.
            time.sleep(0.1)
            field, lang, ticking, caption = shown(driver)
            check((field, lang, ticking) == (text, language, running),
                  f"{query or 'no parameters'}: the field reads {field!r}, the page speaks {lang!r}, "
                  f"the clocks {'run' if ticking else 'stand'} ({caption!r})")
            warnings = [w for w in console(driver, "WARNING") if "Morvalis:" in w]
            if warning is None:
                check(not warnings, f"{query or 'no parameters'}: no warning" + (f": {warnings}" if warnings else ""))
            else:
                check(any(warning in w for w in warnings), f"{query}: the console says {warning!r}: {warnings}")
            injected = driver.execute_script(INJECTION)
            check(injected == [False, 0, False], f"{query or 'no parameters'}: nothing of the address became "
                  f"markup or ran (ran, elements, in the page's HTML: {injected})")
        # The speed restarts the time at 0, as a typed speed does.
        load(driver, html, "?v=0.8")
        label = driver.find_element(By.ID, "TimeLabel").text
        check(label == "Zeit: 0 s", f"?v=0.8 starts at time 0: {label!r}")
        # The clocks the address started stop at the button, as any do.
        load(driver, html, "?run")
        driver.find_element(By.ID, "StartButton").click()
        field, _, ticking, caption = shown(driver)
        check(not ticking and caption == "Uhren starten", f"?run: the button stops the clocks ({caption!r})")
        errors = console(driver, "SEVERE")
        check(not errors, "no console errors" + (f": {errors}" if errors else ""))
    finally:
        driver.quit()


def grant_clipboard(driver):
    driver.execute_cdp_cmd("Browser.grantPermissions",
                           {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})


def clipboard(driver):
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        navigator.clipboard.readText().then(done, (error) => done(String(error)));""")


def announced(driver, text, seconds=3):
    return wait_for(driver, f"return document.getElementById('announcer').textContent === {text!r}", seconds)


def open_saving(driver):
    if driver.find_element(By.ID, "Saving").get_attribute("open") is None:
        driver.find_element(By.CSS_SELECTOR, "#Saving > summary").click()


def test_copy_link(html, profile):
    """The link holds the settings of the moment; opened, it shows them."""
    driver = start_browser(profile)
    try:
        grant_clipboard(driver)
        load(driver, html, "?lang=en&run")
        speed = driver.find_element(By.ID, "Speed")
        speed.click()
        speed.send_keys(Keys.CONTROL, "a")
        speed.send_keys("0.45")
        # Typing restarts the time; the clocks still run.
        open_saving(driver)
        button = driver.find_element(By.ID, "CopyLink")
        check(button.text == "Copy link", f"the saving panel has {button.text!r}")
        button.click()
        check(announced(driver, "Link copied"), "a screen reader hears \"Link copied\"")
        status = driver.find_element(By.ID, "LinkStatus").text
        check(status == "Link copied", f"and the panel shows it: {status!r}")
        link = clipboard(driver)
        expected = html.resolve().as_uri() + "#lang=en&v=0.45&run"
        check(link == expected, f"the copied link is {link!r} (the single file's settings in its fragment)")

        load(driver, html, link[len(html.resolve().as_uri()):])
        time.sleep(0.1)
        field, lang, ticking, _ = shown(driver)
        check((field, lang, ticking) == ("0.45", "en", True),
              f"opened, the link shows {field!r} in {lang!r}, the clocks {'running' if ticking else 'stopped'}")

        # The start values leave the link bare; a stopped page says nothing of run.
        load(driver, html)
        open_saving(driver)
        driver.find_element(By.ID, "CopyLink").click()
        check(announced(driver, "Link kopiert") and clipboard(driver) == html.resolve().as_uri(),
              f"at the start values the link is the bare address: {clipboard(driver)!r}")

        # A browser that refuses: the address selected in a field, and why.
        driver.execute_script("navigator.clipboard.writeText = () => Promise.reject(new DOMException('no', "
                              "'NotAllowedError'))")
        speed = driver.find_element(By.ID, "Speed")
        speed.click()
        speed.send_keys(Keys.CONTROL, "a")
        speed.send_keys("0,7")
        driver.find_element(By.ID, "CopyLink").click()
        refused = "Der Browser lässt nicht kopieren. Der Text ist markiert: bitte mit Strg+C selbst kopieren."
        check(announced(driver, refused), "refused, a screen reader hears why")
        state = driver.execute_script("""
            const f = document.getElementById('LinkAddress');
            return [f.hidden, f.value, f.selectionStart, f.selectionEnd, document.activeElement === f,
                    document.getElementById('LinkStatus').textContent];""")
        address = html.resolve().as_uri() + "#v=0.7"
        check(state == [False, address, 0, len(address), True, refused],
              f"the address stands selected in a focused field, the reason beside it: {state}")
    finally:
        driver.quit()


def test_embed(html, profile, scratch):
    """The embed code as text, copied, and working in a platform's page over
    HTTP, with full screen allowed."""
    (scratch / "site").mkdir()
    (scratch / "site" / "morvalis.html").symlink_to(html.resolve())
    server = serve(scratch / "site")
    driver = start_browser(profile)
    try:
        grant_clipboard(driver)
        origin = f"http://127.0.0.1:{server.server_port}"
        driver.get(f"{origin}/morvalis.html?v=0.6&lang=en")
        check(wait_for(driver, "return globalThis.morvalisTest?.firstFrameMs != null"), "the page starts over HTTP")
        open_saving(driver)
        embed = driver.find_element(By.ID, "Embed")
        embed.click()
        code, children, focused, expanded = driver.execute_script("""
            const code = document.getElementById('EmbedCode');
            return [code.value, code.children.length, document.activeElement === code,
                    document.getElementById('Embed').getAttribute('aria-expanded')];""")
        expected = (f'<iframe src="{origin}/morvalis.html?lang=en&amp;v=0.6" width="1008" height="706" '
                    'title="Morvalis – interactive light clocks for time dilation" allow="fullscreen"></iframe>')
        check(code == expected, f"\"Embed\" shows the code {code!r}")
        check(children == 0 and focused and expanded == "true",
              f"as the text of a focused field (elements inside: {children}; focused: {focused}; "
              f"aria-expanded {expanded})")
        found = axe_violations(driver)
        check(not found, "axe-core finds no violation with the embed code shown" + (f": {found}" if found else ""))
        driver.find_element(By.ID, "CopyEmbedCode").click()
        check(announced(driver, "Code copied") and clipboard(driver) == code, "\"Copy code\" copies it, and says so")
        driver.find_element(By.ID, "CloseEmbed").click()
        state = driver.execute_script(
            "return [document.getElementById('EmbedBox').hidden, document.activeElement.id]")
        check(state == [True, "Embed"], f"\"Close\" folds it away and gives the focus back to \"Embed\": {state}")

        platform = scratch / "site" / "platform.html"
        platform.write_text('<!DOCTYPE html><html lang="en"><title>Course</title><link rel="icon" href="data:,">'
                            f"<body><h1>Course</h1>{code}</body></html>", encoding="utf-8")
        driver.get(f"{origin}/platform.html")
        frame = driver.find_element(By.TAG_NAME, "iframe")
        driver.switch_to.frame(frame)
        started = wait_for(driver, "return globalThis.morvalisTest?.firstFrameMs != null")
        inside = driver.execute_script("return [document.getElementById('Speed').value, document.documentElement.lang, "
                                       "document.fullscreenEnabled, !document.getElementById('Present').hidden]")
        check(started and inside == ["0.60", "en", True, True],
              f"embedded, the page starts with its settings and may go full screen: {inside}")
        driver.switch_to.default_content()
        size = driver.execute_script("return [arguments[0].clientWidth, arguments[0].clientHeight]", frame)
        check(size == [1008, 706], f"the frame shows the page at the design size: {size}")
        errors = console(driver, "SEVERE")
        check(not errors, "no console errors" + (f": {errors}" if errors else ""))
    finally:
        driver.quit()
        server.shutdown()


def test_present(html, profile):
    """A browser goes full screen only on a gesture: ?present begins the
    presentation at the first click, here on the picture."""
    driver = start_browser(profile)
    try:
        load(driver, html, "?present&run")
        before = driver.execute_script("return document.fullscreenElement === null")
        check(before, "?present waits for a gesture")
        driver.find_element(By.ID, "Picture").click()
        entered = wait_for(driver, "return document.fullscreenElement?.id === 'window' "
                           "&& document.getElementById('window').classList.contains('presenting')", 5)
        pressed = driver.find_element(By.ID, "Present").get_attribute("aria-pressed")
        check(entered and pressed == "true", f"the first click begins the presentation (aria-pressed {pressed})")
        check(driver.execute_script("return morvalisTest.ticking()"), "and the clocks ?run started run on")
        driver.execute_script("document.exitFullscreen()")
        wait_for(driver, "return document.fullscreenElement === null", 5)
        driver.find_element(By.ID, "Picture").click()
        time.sleep(0.3)
        check(driver.execute_script("return document.fullscreenElement === null"),
              "left, the presentation does not come back at the next click")
    finally:
        driver.quit()


# The options' parameters, the control that shows each, and what it shows.
# WAITING FOR THE OPTIONS' CONTROLS: the page applies these parameters where
# its engine has the option's action, which comes with the strip's control
# (#SlowMotion, #TriangleButton, #MovingFrameButton). For a control the page
# lacks, the case checks the console's "left out" and prints "skip"; the
# checks of the applied option and of the copied link run once it is there.
OPTIONS = [
    ("slow=5", "SlowMotion", "return document.getElementById('SlowMotion').value", "5"),
    ("triangle", "TriangleButton", "return document.getElementById('TriangleButton').getAttribute('aria-pressed')",
     "true"),
    ("frame=moving", "MovingFrameButton",
     "return document.getElementById('MovingFrameButton').getAttribute('aria-pressed')", "true"),
]


def test_options(html, profile):
    driver = start_browser(profile)
    try:
        grant_clipboard(driver)
        for parameter, control, script, expected in OPTIONS:
            console(driver, "WARNING")
            load(driver, html, f"?v=0.8&{parameter}")
            name = parameter.split("=")[0]
            if not driver.execute_script(f"return document.getElementById('{control}') !== null"):
                warnings = console(driver, "WARNING")
                check(any(f"parameter {name} left out: this page has no such option" in w for w in warnings),
                      f"?{parameter}: without #{control} the console says it was left out: {warnings}")
                print(f"skip  ?{parameter}: the page has no #{control} yet, so it is not applied", flush=True)
                continue
            value = driver.execute_script(script)
            check(value == expected, f"?{parameter}: #{control} shows {value!r}")
            open_saving(driver)
            driver.find_element(By.ID, "CopyLink").click()
            announced(driver, "Link kopiert")
            link = clipboard(driver)
            check(link.endswith(f"#v=0.8&{parameter}"), f"?{parameter}: the copied link keeps it: {link!r}")
    finally:
        driver.quit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("html", type=pathlib.Path)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        scratch = pathlib.Path(folder)
        cases = {
            "addresses": lambda: test_addresses(args.html, scratch / "addresses"),
            "copy-link": lambda: test_copy_link(args.html, scratch / "copy"),
            "embed": lambda: test_embed(args.html, scratch / "embed", scratch),
            "present": lambda: test_present(args.html, scratch / "present"),
            "options": lambda: test_options(args.html, scratch / "options"),
        }
        for name in chosen(list(cases)):
            run_case(name, cases[name])
    return verdict("lesson")


if __name__ == "__main__":
    sys.exit(main())
