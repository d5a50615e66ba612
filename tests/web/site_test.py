#!/usr/bin/python3
"""The site folder served over HTTP, in headless Chromium: the browser finds
it installable (manifest, icons, service worker), and once opened it starts
again with the network gone.

    site_test.py SITE_DIR
"""
import argparse
import functools
import http.server
import pathlib
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from webcheck import check, wait_for, verdict


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site", type=pathlib.Path)
    args = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=str(args.site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_port}/"
    with tempfile.TemporaryDirectory() as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for arg in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                    "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-dev-shm-usage",
                    f"--user-data-dir={profile}"):
            options.add_argument(arg)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.get(url)
            check(wait_for(driver, "return globalThis.morvalisTest?.firstFrameMs != null"), "the site starts")
            manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
            errors = manifest.get("errors", [])
            check(manifest.get("url", "").endswith("manifest.webmanifest") and not errors,
                  "the manifest is read without errors" + (f": {errors}" if errors else ""))
            # The worker claims the open page once it has kept the files.
            check(wait_for(driver, "return navigator.serviceWorker.controller !== null"),
                  "a service worker controls the page")
            installable = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}).get("installabilityErrors")
            check(not installable, f"the browser finds the site installable ({installable})")

            # No network at all, and no server either.
            server.shutdown()
            driver.set_network_conditions(offline=True, latency=0, download_throughput=0, upload_throughput=0)
            driver.refresh()
            check(wait_for(driver, "return globalThis.morvalisTest?.firstFrameMs != null"),
                  "offline, the site starts again from the kept files")
        finally:
            driver.quit()
    return verdict("site")


if __name__ == "__main__":
    sys.exit(main())
