"""What the page tests share: named cases, each run alone or all in turn, a
check that prints its verdict and counts the case's failures, a poll for a
condition in the page, the closing line, and the means to get there:
Debian's headless Chromium, the page opened until its first picture, a
folder served over HTTP, and axe-core's findings.

A script's cases are chosen by the environment, so the node test runner
(tests/web/web.test.mjs) runs each case as a test of its own:
MORVALIS_WEB_CASE=NAME runs that case alone, MORVALIS_WEB_LIST=1 prints the
cases' names, one a line, and runs none."""

import base64
import functools
import http.server
import os
import pathlib
import threading
import time
import traceback

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

failures = []


# The clocks' height in CSS pixels, read from the picture.
CLOCKS_HEIGHT = """
    // From the top of the moving clock's upper mirror to the bottom of the
    // resting clock's lower one: the aqua rows of the picture's left part.
    const c = document.getElementById('Picture');
    const width = Math.min(c.width, Math.ceil(c.width / 4));
    const rgba = c.getContext('2d').getImageData(0, 0, width, c.height).data;
    let top = -1, bottom = -1;
    for (let y = 0; y < c.height; ++y)
      for (let x = 0; x < width; ++x) {
        const i = 4 * (y * width + x);
        if (rgba[i] === 0 && rgba[i + 1] === 255 && rgba[i + 2] === 255) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
      }
    return (bottom - top + 1) / (window.devicePixelRatio || 1);"""


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def wait_for(driver, script, seconds=30):
    """Polls `script` in the page until it returns something true."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if driver.execute_script(script):
            return True
        time.sleep(0.05)
    return False


def verdict(name):
    """Prints the test's last line and returns its exit status."""
    print(f"{name} test: " + ("PASS" if not failures else f"FAIL ({len(failures)} checks)"))
    return 0 if not failures else 1


def chosen(names):
    """The case names of `names` the environment asks for: all of them, or
    the one MORVALIS_WEB_CASE names (an unknown name is an error); none when
    MORVALIS_WEB_LIST asks for the list, which this prints."""
    if os.environ.get("MORVALIS_WEB_LIST"):
        print("\n".join(names))
        return []
    wanted = os.environ.get("MORVALIS_WEB_CASE")
    if not wanted:
        return list(names)
    if wanted not in names:
        raise SystemExit(f"no case {wanted!r}; the cases are {', '.join(names)}")
    return [wanted]


def run_case(name, run, *args):
    """Runs one case, `run(*args)`: an exception fails it instead of ending
    the script; prints the case's own result."""
    before = len(failures)
    try:
        run(*args)
    except Exception:  # noqa: BLE001 - any fault of the page or the browser fails the case
        traceback.print_exc()
        check(False, f"{name}: the case ended early")
    print(f"case {name}: " + ("PASS" if len(failures) == before else f"FAIL ({len(failures) - before} checks)"),
          flush=True)


# A browser that does nothing on its own beside the page: no updates, no
# sync, no first-run pages; no GPU and no sandbox, as in a container.
QUIET_CHROMIUM = ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-dev-shm-usage")


def chromium(profile, *args, lang=None, console=False, javascript=True):
    """Debian's Chromium, headless, through chromium-driver, with its own
    `profile` folder and the further command line `args`. `lang` sets the
    interface language and the languages the page is told the user
    accepts; `console` keeps the page's console for driver.get_log("browser");
    `javascript=False` switches the pages' scripts off as a user can."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in (*QUIET_CHROMIUM, f"--user-data-dir={profile}", *args):
        options.add_argument(arg)
    prefs = {}
    if lang is not None:
        options.add_argument(f"--lang={lang}")
        prefs["intl.accept_languages"] = lang
    if not javascript:
        prefs["profile.managed_default_content_settings.javascript"] = 2
    if prefs:
        options.add_experimental_option("prefs", prefs)
    if console:
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def open_page(driver, html, query=""):
    """Opens the single file `html` (with the URL's `query`, such as
    "?lang=en") and waits for its first picture."""
    driver.get(html.resolve().as_uri() + query)
    deadline = time.monotonic() + 30  # generous: a busy machine; the timing is checked apart
    while time.monotonic() < deadline:
        # Started: the first picture is drawn (the resize observer's paint
        # follows the page's setup by a frame).
        if driver.execute_script("return globalThis.morvalisTest?.firstFrameMs != null"):
            return
        time.sleep(0.02)
    raise RuntimeError("the page did not start")


class _QuietFiles(http.server.SimpleHTTPRequestHandler):
    """Files with the types a web server gives the site's own, whatever the
    system's MIME table says; nothing logged."""
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


def serve(folder):
    """Serves `folder` on 127.0.0.1 at a free port (server.server_port) from
    a thread of its own, until server.shutdown()."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(_QuietFiles, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


AXE = pathlib.Path(__file__).resolve().parent / "node_modules" / "axe-core" / "axe.min.js"


def axe_violations(driver):
    """axe-core's violations on the page as it is, as "rule: element" lines."""
    if not driver.execute_script("return typeof axe === 'object'"):
        driver.execute_script(AXE.read_text(encoding="utf-8"))
    result = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document, {resultTypes: ['violations']}).then((r) => done(r.violations), (e) => done(String(e)));")
    if isinstance(result, str):
        return [f"axe failed: {result}"]
    return [f"{v['id']}: {', '.join(str(n['target']) for n in v['nodes'])}" for v in result]


def canvas_rgba(driver):
    """The picture's canvas: its width, height and R, G, B, A bytes."""
    width, height, data = driver.execute_script("""
        const c = document.getElementById('Picture');
        const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let s = '';
        for (let i = 0; i < rgba.length; i += 0x8000)
            s += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
        return [c.width, c.height, btoa(s)];""")
    return width, height, base64.b64decode(data)
