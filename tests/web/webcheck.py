"""What the page tests share: a check that prints its verdict and counts the
failures, a poll for a condition in the page, and the closing line."""

import time

failures = []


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
