#!/usr/bin/python3
"""Morvalis sends nothing anywhere: a whole session in headless Chromium
(the page loaded, the clocks started and stopped, a picture saved, an
animation saved, a link copied and the embed code shown and copied, the help
opened and read, a teacher's task followed from it) asks for no address beyond the
page's own files. Run for the single file from disk and for the site over
HTTP.

Two records, so nothing slips by: the browser's own log of every request
the page and its help window make, and a proxy that every address but the
loopback's must pass, which answers none and writes down each host asked
for (it also sees what a worker or a window the log missed asks for). Only
the page's own address, data: and blob: count as the page's own.

    network_test.py MORVALIS_HTML SITE_DIR
"""
import argparse
import http.server
import json
import pathlib
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

from savedfiles import allow_downloads, downloaded
from webcheck import QUIET_CHROMIUM, check, serve, verdict, wait_for


class _Refusing(http.server.BaseHTTPRequestHandler):
    """A proxy that forwards nothing: it writes down what was asked for and
    answers 403."""
    asked = []

    def _refuse(self):
        _Refusing.asked.append(f"{self.command} {self.path}")
        self.send_response(403)
        self.send_header("Content-Length", "0")
        self.end_headers()

    do_GET = do_POST = do_PUT = do_HEAD = do_OPTIONS = do_CONNECT = _refuse

    def log_message(self, *args):
        pass


def refusing_proxy():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), _Refusing)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# What Chromium asks its own services for, unasked, beyond what QUIET_CHROMIUM
# already silences: the network time, sign-in, the search engine's
# preconnect, autofill and extension updates, and the sign-in service, whose
# address goes to a closed port of the loopback instead. Silenced, the proxy
# hears the page alone.
BROWSER_QUIET = ("--gaia-url=http://127.0.0.1:9/", "--disable-extensions", "--disable-default-apps", "--disable-domain-reliability", "--no-pings",
                 "--disable-client-side-phishing-detection", "--no-default-browser-check", "--disable-sync",
                 "--disable-features=NetworkTimeServiceQuerying,AutofillServerCommunication,OptimizationHints,"
                 "MediaRouter,Translate,NtpRealboxPedals,SearchPrefetchServicePrefetching,PreconnectToSearch,"
                 "SignInProfileCreation,ChromeSignin")


def recording_chromium(profile, proxy_port):
    """Chromium with every address but the loopback's sent to the proxy, and
    the requests of the pages it drives in its performance log."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for arg in (*QUIET_CHROMIUM, f"--user-data-dir={profile}", "--allow-file-access-from-files", "--lang=de-DE",
                f"--proxy-server=http://127.0.0.1:{proxy_port}", "--proxy-bypass-list=127.0.0.1",
                "--window-size=1008,706", *BROWSER_QUIET):
        options.add_argument(arg)
    options.add_experimental_option("prefs", {"intl.accept_languages": "de-DE"})
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    options.add_experimental_option("perfLoggingPrefs", {"enableNetwork": True, "enablePage": False})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def requested(driver):
    """Every address the browser's log has a request for since the last
    call."""
    addresses = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        # Requests of the browser's own pages (its new tab page) are not
        # the page's.
        if message["method"] == "Network.requestWillBeSent" and not message["params"].get(
                "documentURL", "").startswith("chrome://"):
            addresses.append(message["params"]["request"]["url"])
    return addresses


def started(driver):
    return wait_for(driver, "return globalThis.morvalisTest?.firstFrameMs != null")


def session(driver, downloads):
    """Start and stop the clocks, save a picture and an animation, copy the
    link and the embed code, open the help, follow its first task and come
    back. Returns the addresses the page's log shows."""
    seen = []
    button = driver.find_element(By.ID, "StartButton")
    button.click()
    time.sleep(1)
    button.click()
    allow_downloads(driver, downloads)
    driver.find_element(By.CSS_SELECTOR, "#Saving > summary").click()
    driver.find_element(By.ID, "SavePicture").click()
    check(len(downloaded(downloads, "morvalis-0,30c.png")) > 0, "a picture is saved")
    Select(driver.find_element(By.ID, "SaveLength")).select_by_value("1")
    driver.find_element(By.ID, "SaveAnimation").click()
    check(len(downloaded(downloads, "morvalis-0,30c-1s.gif", seconds=60)) > 0, "an animation is saved")
    for control in ("CopyLink", "Embed", "CopyEmbedCode", "CloseEmbed"):
        driver.find_element(By.ID, control).click()
    check(wait_for(driver, "return document.getElementById('LinkStatus').textContent !== ''"),
          "the link and the embed code are copied (or the browser's refusal is shown)")
    seen += requested(driver)

    main_window = driver.current_window_handle
    before = set(driver.window_handles)
    driver.find_element(By.ID, "HelpButton").click()
    deadline = time.monotonic() + 10
    while set(driver.window_handles) == before and time.monotonic() < deadline:
        time.sleep(0.05)
    opened = set(driver.window_handles) - before
    check(len(opened) == 1, "the help opens")
    if opened:
        driver.switch_to.window(opened.pop())
        check(wait_for(driver, "return document.readyState === 'complete' && document.querySelector('h1') !== null"),
              "the help is shown")
        driver.execute_script("window.scrollTo(0, document.body.scrollHeight)")
        time.sleep(0.5)
        seen += requested(driver)
        # A teacher's task opens the page itself with its settings.
        lesson = driver.find_element(By.CSS_SELECTOR, "a.lesson")
        driver.execute_script("arguments[0].scrollIntoView({block: 'center'})", lesson)
        lesson.click()
        up = started(driver)
        speed = driver.find_element(By.ID, "Speed").get_attribute("value") if up else None
        check(up and "v=0.6" in driver.current_url and speed == "0,60",
              f"the help's first task opens the page with its settings: {driver.current_url}, the field {speed!r}")
        seen += requested(driver)
        driver.close()
        driver.switch_to.window(main_window)
    time.sleep(0.5)
    return seen + requested(driver)


def own(address, page):
    return address.startswith(("data:", "blob:")) or address.startswith(page)


def check_session(what, driver, proxy, page, address, downloads):
    # What the browser's own first tab asked for is not the page's.
    requested(driver)
    _Refusing.asked.clear()
    driver.get(address)
    up = started(driver)
    check(up, f"{what}: the page starts")
    if not up:
        return
    seen = requested(driver) + session(driver, downloads)
    foreign = sorted({a for a in seen if not own(a, page)})
    check(seen and not foreign, f"{what}: the page asks for its own files only ({len(seen)} requests)"
          + (f"; beyond them: {foreign}" if foreign else ""))
    asked = sorted(set(_Refusing.asked))
    check(not asked, f"{what}: nothing asks the network beyond the loopback" + (f": {asked}" if asked else ""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("html", type=pathlib.Path)
    parser.add_argument("site", type=pathlib.Path)
    args = parser.parse_args()
    proxy = refusing_proxy()
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        driver = recording_chromium(folder / "profile-file", proxy.server_port)
        try:
            page = args.html.resolve().as_uri()
            check_session("the single file", driver, proxy, page, page, folder / "file-downloads")
        finally:
            driver.quit()

        _Refusing.asked.clear()
        site = serve(args.site)
        driver = recording_chromium(folder / "profile-site", proxy.server_port)
        try:
            page = f"http://127.0.0.1:{site.server_port}/"
            check_session("the site", driver, proxy, page, page, folder / "site-downloads")
        finally:
            driver.quit()
            site.shutdown()
    proxy.shutdown()
    return verdict("network")


if __name__ == "__main__":
    sys.exit(main())
