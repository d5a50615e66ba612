#!/usr/bin/python3
"""The site folder served over HTTP, in headless Chromium: the browser finds
it installable (manifest, icons, service worker), and once opened it starts
again with the network gone.

    site_test.py SITE_DIR
"""
import argparse
import json
import pathlib
import sys
import tempfile
import time

from webcheck import check, chromium, serve, verdict, wait_for


def check_manifest(driver, path, language, name):
    # The page links its language's manifest as it starts; the browser reads
    # the new link a moment later, so the manifest is asked for until it is
    # the one linked or the time is up.
    deadline = time.monotonic() + 10
    while True:
        manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
        if manifest.get("url", "").endswith(path) or time.monotonic() > deadline:
            break
        time.sleep(0.1)
    errors = manifest.get("errors", [])
    data = json.loads(manifest.get("data") or "{}")
    check(manifest.get("url", "").endswith(path) and not errors and data.get("lang") == language
          and data.get("name") == name,
          f"the {language} page links its manifest, read without errors: {manifest.get('url')!r}, "
          f"{data.get('name')!r}" + (f", {errors}" if errors else ""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site", type=pathlib.Path)
    args = parser.parse_args()
    server = serve(args.site)
    url = f"http://127.0.0.1:{server.server_port}/"
    with tempfile.TemporaryDirectory() as profile:
        driver = chromium(profile, lang="de-DE")
        try:
            driver.get(url)
            check(wait_for(driver, "return globalThis.morvalisTest?.firstFrameMs != null"), "the site starts")
            check_manifest(driver, "/manifest.webmanifest", "de", "Morvalis – Lichtuhren zur Zeitdilatation")
            # The worker claims the open page once it has kept the files.
            check(wait_for(driver, "return navigator.serviceWorker.controller !== null"),
                  "a service worker controls the page")
            installable = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}).get("installabilityErrors")
            check(not installable, f"the browser finds the site installable ({installable})")

            # The page's language chooses the manifest: the name an
            # installed app shows is in it.
            driver.get(url + "?lang=en")
            check(wait_for(driver, "return globalThis.morvalisTest?.firstFrameMs != null"), "the site starts in English")
            check_manifest(driver, "/manifest.en.webmanifest", "en", "Morvalis – Light Clocks for Time Dilation")
            driver.get(url)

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
