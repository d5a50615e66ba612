#!/usr/bin/env python3
"""Splits a recording of the program's clicks (16-bit mono) by pitch
into the two clocks and checks their rhythm at speed 0.9: the resting clock
1.000 s apart, the moving clock 2.294 s apart, each within 40 ms. Where the
scene restarts (the resting clock's gap is longer than a second), both
clocks start again from the restart: the resting clock one second after it,
the moving one 2.294 s after it, and neither in between.

    sound_check.py RECORDING.raw [RATE]

The web page's test imports check_recording() for the page's clicks.
"""
import array
import math
import sys

RESTING_HZ, MOVING_HZ = 1320.0, 660.0
RESTING_S, MOVING_S = 1.0, 1 / math.sqrt(1 - 0.9 * 0.9)  # 2.294
TOLERANCE_S = 0.040


def band_levels(samples, hertz, rate):
    """The amplitude at `hertz` in each window (Goertzel, Hann-windowed):
    10 ms windows every 5 ms, 100 Hz apart, far finer than an octave."""
    window, hop = rate // 100, rate // 200
    hann = [0.5 - 0.5 * math.cos(2 * math.pi * i / (window - 1)) for i in range(window)]
    coeff = 2 * math.cos(2 * math.pi * hertz / rate)
    levels = []
    for start in range(0, len(samples) - window, hop):
        s1 = s2 = 0.0
        for i in range(window):
            s0 = samples[start + i] * hann[i] + coeff * s1 - s2
            s2, s1 = s1, s0
        power = s1 * s1 + s2 * s2 - coeff * s1 * s2
        levels.append(2 * math.sqrt(max(power, 0.0)) / (window / 2))
    return levels


def onsets(levels, rate):
    """Where the band first rises past a third of its loudest, at least
    0.3 s after the last such rise, in seconds."""
    peak = max(levels, default=0)
    if peak < 300:  # of 32767: nothing but noise
        return []
    found = []
    for index, level in enumerate(levels):
        at = index * (rate // 200) / rate
        if level > peak / 3 and (not found or at - found[-1] > 0.3):
            found.append(at)
    return found


def near(value, want):
    return abs(value - want) <= TOLERANCE_S


def check(resting, moving):
    problems = []
    restarts = []
    for a, b in zip(resting, resting[1:]):
        if near(b - a, RESTING_S):
            continue
        if b - a < RESTING_S:
            problems.append(f"resting clicks at {a:.3f} and {b:.3f} s are only {b - a:.3f} s apart")
        else:
            restarts.append(b - RESTING_S)
    plain = 0
    for a, b in zip(moving, moving[1:]):
        if near(b - a, MOVING_S):
            plain += 1
            continue
        starts = [r for r in restarts if a < r < b]
        if not starts or not near(b - starts[-1], MOVING_S):
            problems.append(f"moving clicks at {a:.3f} and {b:.3f} s: {b - a:.3f} s apart, no restart explains it")
    for r in restarts:
        early = [m for m in moving if r < m < r + MOVING_S - TOLERANCE_S]
        if early:
            problems.append(f"moving click at {early[0]:.3f} s, earlier than {MOVING_S:.3f} s after the restart at {r:.3f} s")
    if sum(near(b - a, RESTING_S) for a, b in zip(resting, resting[1:])) < 4:
        problems.append("fewer than 4 resting intervals of 1.000 s")
    if plain < 1:
        problems.append("no moving interval of 2.294 s")
    if len(restarts) > 1:
        problems.append(f"{len(restarts)} restarts in 10 s, want at most 1")
    return restarts, problems


def check_recording(samples, rate):
    """Prints what it finds in 16-bit `samples`; True when the rhythm holds."""
    print(f"recorded {len(samples) / rate:.2f} s")
    resting = onsets(band_levels(samples, RESTING_HZ, rate), rate)
    moving = onsets(band_levels(samples, MOVING_HZ, rate), rate)
    print("resting clicks:", " ".join(f"{t:.3f}" for t in resting))
    print("moving clicks: ", " ".join(f"{t:.3f}" for t in moving))
    restarts, problems = check(resting, moving)
    print("restarts at:  ", " ".join(f"{r:.3f}" for r in restarts))
    for problem in problems:
        print("FAIL:", problem)
    if not problems:
        print("PASS: resting clock every 1.000 s, moving clock every 2.294 s, restarted together")
    return not problems


def main():
    samples = array.array("h")
    with open(sys.argv[1], "rb") as raw:
        samples.frombytes(raw.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return 0 if check_recording(samples, int(sys.argv[2]) if len(sys.argv) > 2 else 48000) else 1


if __name__ == "__main__":
    sys.exit(main())
