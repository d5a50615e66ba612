#!/usr/bin/python3
"""How soon the web edition shows its first picture in headless Chromium,
from the navigation's start: cold (a fresh profile, nothing cached or
compiled) and warm (the median of reloads), for the single file opened from
disk and for the site served over HTTP on 127.0.0.1.

    bench/web_start.py [BUILD_WEB] [--reloads N] [--mobile]

--mobile slows the CPU four times and the network to Lighthouse's mobile
figures (1.6 Mbit/s down, 150 ms round trip; a file opened from disk is
read at once).

A measuring tool, not a test: it prints figures and judges nothing.
"""
import argparse
import pathlib
import statistics
import sys
import tempfile
import time

# The browser and the server are the web tests' own.
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
from webcheck import chromium, serve  # noqa: E402


def first_picture(driver, url):
    driver.get(url)
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        ms = driver.execute_script("return globalThis.morvalisTest?.firstFrameMs ?? null")
        if ms is not None:
            return ms
        time.sleep(0.01)
    raise RuntimeError(f"{url}: no picture within 30 s")


def measure(url, reloads, mobile):
    with tempfile.TemporaryDirectory() as profile:
        driver = chromium(profile, "--window-size=1008,706")
        try:
            if mobile:
                driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
                driver.execute_cdp_cmd("Network.enable", {})
                driver.execute_cdp_cmd("Network.emulateNetworkConditions",
                                       {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
                                        "uploadThroughput": 0.75e6 / 8})
            driver.get("about:blank")  # the browser's own start-up is not the page's
            cold = first_picture(driver, url)
            warm = [first_picture(driver, url) for _ in range(reloads)]
        finally:
            driver.quit()
    return cold, statistics.median(warm), min(warm), max(warm)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "build-web")
    parser.add_argument("--reloads", type=int, default=9)
    parser.add_argument("--mobile", action="store_true")
    args = parser.parse_args()
    server = serve(args.build / "site")
    try:
        for name, url in (("single file", (args.build / "morvalis.html").resolve().as_uri()),
                          ("site", f"http://127.0.0.1:{server.server_port}/index.html")):
            cold, median, low, high = measure(url, args.reloads, args.mobile)
            print(f"{name:12} cold {cold:6.0f} ms   warm median {median:5.0f} ms "
                  f"(min {low:.0f}, max {high:.0f}, {args.reloads} reloads)")
    finally:
        server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
