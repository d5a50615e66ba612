#!/usr/bin/env python3
"""The morvalis-export command as a user runs it: bad command lines, files
that must not be touched, and the pictures it writes read back (PNG with the
standard library, GIF through Pillow and ImageMagick) against
tools/render_frame.

    export_test.py MORVALIS_EXPORT RENDER_FRAME VERSION
"""

import os
import pty
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from framecompare import native_frame, pixel_differences  # noqa: E402
from pngread import read_png  # noqa: E402

EXPORT, RENDER_FRAME = (os.path.abspath(p) for p in sys.argv[1:3])
VERSION = sys.argv[3]
WIDTH, HEIGHT = 1008, 615
ENGLISH = {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"}
GERMAN = {"LC_ALL": "", "LC_MESSAGES": "", "LANG": "de_DE.UTF-8"}
# The pictures are compared with render_frame's, which draws German captions;
# the numbers keep C.UTF-8's decimal point.
PICTURES = dict(ENGLISH, LANGUAGE="de")


def run(args, cwd, env=None, **kwargs):
    environment = dict(os.environ)
    environment.update(env or ENGLISH)
    return subprocess.run([EXPORT, *args], cwd=cwd, env=environment, capture_output=True, text=True, **kwargs)


def rendered(ms, speed):
    """The frame the scene library draws, by the developer tool."""
    return native_frame(RENDER_FRAME, WIDTH, HEIGHT, ms, speed)


def gif_frames(path):
    """(frame count, width, height, delays in cs, rgb of every frame) via ImageMagick."""
    info = subprocess.run(["identify", "-format", "%w %h %T\n", path], check=True, capture_output=True,
                          text=True).stdout.split("\n")
    rows = [line.split() for line in info if line]
    width, height = int(rows[0][0]), int(rows[0][1])
    raw = subprocess.run(["convert", path, "-coalesce", "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    size = width * height * 3
    return len(rows), width, height, [int(r[2]) for r in rows], [raw[i:i + size] for i in range(0, len(raw), size)]


class BadArguments(unittest.TestCase):
    # args, status, message part; every case leaves the folder as it was.
    CASES = [
        ([], 2, "no output file given"),
        (["--speed=-0.1", "a.png"], 2, "--speed must not be negative: -0.1"),
        (["--speed=abc", "a.png"], 2, "--speed: 'abc' is not a number"),
        (["--speed=nan", "a.png"], 2, "'nan' is not a number"),
        (["--speed", "0.95", "a.png"], 2, "--speed must lie between 0 and 0.9: 0.95"),
        (["--time=-5", "a.png"], 2, "--time must not be negative: -5"),
        (["--time=1e3", "a.png"], 2, "'1e3' is not a number"),
        (["--time=2.5", "a.png"], 2, "--time must be whole milliseconds: 2.5"),
        (["--to=0.0005s", "a.gif"], 2, "--to must be whole milliseconds: 0.0005s"),
        (["--time=5min", "a.png"], 2, "--time: '5min' is not a number"),
        (["--time=99999999999999999999", "a.png"], 2, "--time must lie between 0 and 4294967295"),
        (["a.png", "--time"], 2, "option '--time' needs a value"),
        (["--width=0", "a.png"], 2, "--width must lie between 1 and 16384: 0"),
        (["-W", "20000", "a.png"], 2, "-W must lie between 1 and 16384: 20000"),
        (["--scale=0.5", "a.png"], 2, "--scale must lie between 1 and 8: 0.5"),
        (["--scale=8", "--width=4000", "a.png"], 2, "32000 x 4920 pixels; each side may have at most 16384"),
        (["--to=4000000000", "--interval=1", "a.png"], 2, "the animation would have 4000000001 frames"),
        (["--scale=8", "--to=600000", "a.gif"], 2, "the animation would have 15001 frames of 8064 x 4920"),
        (["--to=100", "--interval=10", "a.gif"], 2, "at least 20 ms"),
        (["--time=5", "--to=9", "a.png"], 2, "--time cannot be combined with --from or --to"),
        (["--from=10", "a.png"], 2, "--from needs --to"),
        (["--from=10", "--to=5", "a.gif"], 2, "--to (5) lies before --from (10)"),
        (["--separator=ab", "a.png"], 2, "--separator takes one character: 'ab'"),
        (["--slow=3", "a.png"], 2, "--slow takes 1, 2, 5 or 10 (slow motion 1:K): '3'"),
        (["--slow=10.0", "a.gif"], 2, "--slow takes 1, 2, 5 or 10 (slow motion 1:K): '10.0'"),
        (["--slow=", "a.gif"], 2, "--slow takes 1, 2, 5 or 10 (slow motion 1:K): ''"),
        (["--frame=sideways", "a.png"], 2, "--frame takes 'resting' or 'moving': 'sideways'"),
        (["--bogus", "a.png"], 2, "unknown option '--bogus'"),
        (["-x", "a.png"], 2, "unknown option '-x'"),
        (["--force=yes", "a.png"], 2, "option '--force' takes no value"),
        (["a.png", "b.png"], 2, "more than one output file given: 'b.png'"),
        (["a.jpg"], 2, "'a.jpg': the output file's name must end in .png or .gif"),
        (["no-folder/a.png"], 1, "cannot write 'no-folder/a.png': No such file or directory"),
        (["plain.txt/a.png"], 1, "cannot write 'plain.txt/a.png': Not a directory"),
        (["folder.png"], 1, "'folder.png' is a folder"),
        (["old.png"], 1, "'old.png' exists already; --force replaces it"),
        (["--to=40", "old.png"], 1, "'old-0001.png' exists already"),
    ]

    def test_each_gives_its_message_and_status_and_writes_nothing(self):
        for args, status, message in self.CASES:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as folder:
                os.mkdir(os.path.join(folder, "folder.png"))
                for name in ("plain.txt", "old.png", "old-0001.png"):
                    with open(os.path.join(folder, name), "w") as f:
                        f.write("keep me")
                before = sorted(os.listdir(folder))
                result = run(args, folder)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertIn(message, result.stderr)
                self.assertEqual(result.stdout, "")
                if status == 2:
                    self.assertIn("morvalis-export --help", result.stderr)
                self.assertEqual(sorted(os.listdir(folder)), before, "files appeared or vanished")
                for name in ("plain.txt", "old.png", "old-0001.png"):
                    with open(os.path.join(folder, name)) as f:
                        self.assertEqual(f.read(), "keep me", name)

    def test_german_locale_gives_german_messages(self):
        with tempfile.TemporaryDirectory() as folder:
            result = run(["--speed=-1", "a.png"], folder, GERMAN)
            self.assertEqual(result.returncode, 2)
            self.assertIn("--speed darf nicht negativ sein: -1", result.stderr)
            result = run(["--speed=0.95", "a.png"], folder, GERMAN)
            self.assertIn("--speed muss zwischen 0 und 0,9 liegen: 0.95", result.stderr)
            self.assertIn("Mehr dazu mit »morvalis-export --help«.", result.stderr)
            result = run(["--slow=4", "a.png"], folder, GERMAN)
            self.assertIn("--slow nimmt 1, 2, 5 oder 10 (die Zeitlupe 1:K): »4«", result.stderr)
            self.assertIn("Aufruf: morvalis-export", run(["--help"], folder, GERMAN).stdout)
            english = run(["-h"], folder, {"LC_ALL": "en_GB.UTF-8"})
            self.assertEqual(english.returncode, 0)
            self.assertIn("Usage: morvalis-export", english.stdout)

    def test_the_locale_chooses_the_language_even_where_it_is_not_installed(self):
        # Only C and C.UTF-8 need exist: glibc would ignore LANGUAGE in "C".
        cases = (
            ({"LC_ALL": "", "LANG": "en_US.UTF-8"}, "Usage:"),
            ({"LC_ALL": "", "LANG": "de_AT.UTF-8"}, "Aufruf:"),
            ({"LC_ALL": "", "LANG": "fr_FR.UTF-8", "LANGUAGE": "fr:de"}, "Aufruf:"),
            ({"LC_ALL": "", "LANG": "de_DE.UTF-8", "LANGUAGE": "en"}, "Usage:"),
            ({"LC_ALL": "", "LANG": "fr_FR.UTF-8"}, "Usage:"),  # no catalogue: English
        )
        for env, start in cases:
            with self.subTest(env=env):
                env = {"LC_MESSAGES": "", "LANGUAGE": "", **env}
                self.assertTrue(run(["--help"], tempfile.gettempdir(), env).stdout.startswith(start))

    def test_version(self):
        result = run(["--version"], tempfile.gettempdir())
        self.assertEqual((result.returncode, result.stdout), (0, f"morvalis-export (Morvalis) {VERSION}\n"))


class Pictures(unittest.TestCase):
    def setUp(self):
        self.folder_object = tempfile.TemporaryDirectory()
        self.folder = self.folder_object.name

    def tearDown(self):
        self.folder_object.cleanup()

    def path(self, name):
        return os.path.join(self.folder, name)

    def assert_no_temporary_files(self):
        self.assertEqual([n for n in os.listdir(self.folder) if n.startswith(".")], [])

    def test_png_equals_the_scene_librarys_frame(self):
        # render_frame draws with the German separator.
        for ms, speed in ((0, 0.3), (2500, 0.6), (7777, 0.9)):
            with self.subTest(ms=ms, speed=speed):
                name = f"p{ms}.png"
                result = run([f"--time={ms}", f"--speed={speed}", "--separator=,", name], self.folder, PICTURES)
                self.assertEqual(result.returncode, 0, result.stderr)
                width, height, pixels = read_png(self.path(name))
                self.assertEqual((width, height), (WIDTH, HEIGHT))
                self.assertTrue(pixels == rendered(ms, speed), "pixels differ from render_frame")
        identify = subprocess.run(["identify", "-format", "%m %w %h", self.path("p2500.png")], capture_output=True,
                                  text=True, check=True)
        self.assertEqual(identify.stdout, "PNG 1008 615")
        self.assert_no_temporary_files()

    def test_an_english_locale_writes_english_captions(self):
        english = {"LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": "", "LANG": "en_US.UTF-8"}
        for env, name in ((english, "en.png"), (PICTURES, "de.png")):
            result = run(["--time=2500", "--speed=0.6", "--separator=,", name], self.folder, env)
            self.assertEqual(result.returncode, 0, result.stderr)
        german = read_png(self.path("de.png"))[2]
        english_pixels = read_png(self.path("en.png"))[2]
        self.assertTrue(german == rendered(2500, 0.6))
        self.assertNotEqual(english_pixels, german)
        # The captions are what differs: the clocks' region below the
        # captions' rows is the same.
        width = WIDTH * 4 if len(english_pixels) == WIDTH * HEIGHT * 4 else WIDTH * 3
        self.assertEqual(english_pixels[width * 60:width * 300], german[width * 60:width * 300])

    def test_the_moving_clocks_frame_mirrors_the_upper_row_and_keeps_the_dials(self):
        for frame in ("resting", "moving"):
            for ms in (0, 2500):
                result = run([f"--frame={frame}", f"--time={ms}", "--speed=0.6", "--separator=,", f"{frame}{ms}.png"],
                             self.folder, PICTURES)
                self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(read_png(self.path("resting2500.png"))[2], rendered(2500, 0.6), "--frame=resting is the default")
        for ms in (0, 2500):
            width, height, resting = read_png(self.path(f"resting{ms}.png"))
            moving = read_png(self.path(f"moving{ms}.png"))[2]
            bpp = len(resting) // (width * height)

            def pixel(pixels, x, y):
                return tuple(pixels[(y * width + x) * bpp:(y * width + x) * bpp + 3])

            # The upper clock's mirror, aqua at y = 60: the resting observer's
            # from x = round(D + 50), the moving clock's mirrored to W - x - 80.
            drift = round(0.6 * 180 * ms / 1000)
            aqua = (0, 255, 255)
            self.assertEqual(pixel(resting, 50 + drift + 40, 60), aqua)
            self.assertEqual(pixel(moving, WIDTH - 50 - drift - 40, 60), aqua)
            self.assertNotEqual(pixel(moving, 50 + drift + 40, 60), aqua)
            # The dials, their readings, the factor and the difference are
            # the same: everything right of the resting clock below the captions.
            row = width * bpp
            for y in range(330, height):
                self.assertEqual(resting[y * row + 140 * bpp:(y + 1) * row], moving[y * row + 140 * bpp:(y + 1) * row],
                                 f"row {y} at {ms} ms")

    def test_the_triangle_option_draws_the_light_clock_triangle(self):
        # 0.3 c at 2.5 s: the vertical of the moving pulse's leg runs down
        # x = 203 in the triangle's orange; without the option no pixel has it.
        orange = bytes((204, 85, 0))
        for args, name in ((["--triangle"], "t.png"), ([], "n.png")):
            result = run(args + ["--time=2500", "--speed=0.3", "--separator=,", name], self.folder, PICTURES)
            self.assertEqual(result.returncode, 0, result.stderr)
        width, height, on = read_png(self.path("t.png"))
        off = read_png(self.path("n.png"))[2]
        channels = len(on) // (width * height)
        pixel = lambda data, x, y: data[(y * width + x) * channels:(y * width + x) * channels + 3]
        for y in (100, 150, 200):
            self.assertEqual(pixel(on, 203, y), orange, f"vertical at y {y}")
        self.assertEqual(off, rendered(2500, 0.3))
        self.assertNotIn(orange, [pixel(off, x, y) for y in range(0, height, 3) for x in range(0, width, 3)])
        result = run(["--triangle=yes", "x.png"], self.folder, PICTURES)
        self.assertEqual(result.returncode, 2)
        self.assertIn("--triangle", result.stderr)

    def test_the_separator_follows_the_option(self):
        # The time difference is the one text with a decimal separator.
        for separator in (",", "."):
            run(["--time=3000", "--speed=0.8", f"--separator={separator}", f"s{separator}.png"], self.folder, PICTURES)
        self.assertNotEqual(read_png(self.path("s,.png")), read_png(self.path("s..png")))
        self.assertEqual(read_png(self.path("s,.png"))[2], rendered(3000, 0.8))

    def test_sizes_at_other_scales_are_rounded_up(self):
        for args, size in ((["--scale=1.5"], (1512, 923)), (["--scale=2", "-W", "100", "-H", "50"], (200, 100)),
                           (["--scale=1,25", "--width=3", "--height=1"], (4, 2))):
            with self.subTest(args=args):
                result = run([*args, "-f", "scaled.png"], self.folder, PICTURES)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(read_png(self.path("scaled.png"))[:2], size)

    def assert_close_to_rendered(self, frame, ms, speed, label):
        """The palette rule: rare colours take the nearest of the 255 kept
        ones (at most 48 off), everything else is exact."""
        differing, worst = pixel_differences(frame, rendered(ms, speed), WIDTH, 3)
        self.assertLess(len(differing), WIDTH * HEIGHT // 500, label)
        self.assertLessEqual(worst, 48, label)

    def test_gif_frames_equal_the_scene_librarys_frames(self):
        result = run(["--speed=0.6", "--from=100", "--to=300", "--interval=40", "--separator=,", "a.gif"],
                     self.folder, PICTURES)
        self.assertEqual(result.returncode, 0, result.stderr)
        count, width, height, delays, frames = gif_frames(self.path("a.gif"))
        self.assertEqual((count, width, height), (6, WIDTH, HEIGHT))
        self.assertEqual(delays, [4] * 6)
        self.assertEqual(len(frames), 6)
        for index, frame in enumerate(frames):
            self.assert_close_to_rendered(frame, 100 + 40 * index, 0.6, f"frame {index}")

    def test_every_gif_frame_decodes_in_pillow_to_the_renderers_frame(self):
        # Frames after the first are rectangles drawn over the one before;
        # Pillow, a decoder of its own, must see the scene's frames in them.
        # The default 40 ms apart, and the window's 20 ms, where most changes
        # are one pixel wide.
        for speed, interval, options in ((0.3, 40, []), (0.9, 20, ["--interval=20ms"])):
            with self.subTest(speed=speed, interval=interval):
                result = run([f"--speed={speed}", "--to=1s", *options, "--separator=,", "-f", "b.gif"], self.folder, PICTURES)
                self.assertEqual(result.returncode, 0, result.stderr)
                magick = gif_frames(self.path("b.gif"))[4]
                with Image.open(self.path("b.gif")) as gif:
                    self.assertEqual(gif.n_frames, 1000 // interval + 1)
                    boxes = []
                    for index in range(gif.n_frames):
                        gif.seek(index)
                        boxes.append(gif.tile[0][1])
                        frame = gif.convert("RGB").tobytes()
                        self.assertTrue(frame == magick[index], f"Pillow and ImageMagick differ in frame {index}")
                        self.assert_close_to_rendered(frame, interval * index, speed, f"frame {index}")
                # Only the first frame is stored whole.
                self.assertEqual(boxes[0], (0, 0, WIDTH, HEIGHT))
                self.assertNotIn((0, 0, WIDTH, HEIGHT), boxes[1:])

    def test_ten_seconds_for_a_slide_stay_small(self):
        # Ten seconds at the design size with the defaults, as a teacher
        # would export them for a slide or an e-mail.
        for speed in ("0.3", "0.9"):
            with self.subTest(speed=speed):
                result = run([f"--speed={speed}", "--to=10s", "-f", "slide.gif"], self.folder, PICTURES)
                self.assertEqual(result.returncode, 0, result.stderr)
                with Image.open(self.path("slide.gif")) as gif:
                    durations = set()
                    for index in range(gif.n_frames):
                        gif.seek(index)
                        durations.add(gif.info["duration"])
                    self.assertEqual((gif.n_frames, gif.size, durations), (251, (WIDTH, HEIGHT), {40}))
                self.assertLessEqual(os.path.getsize(self.path("slide.gif")), 1_500_000)

    def test_gif_delays_carry_their_rounding(self):
        run(["--to=100", "--interval=25", "-W", "64", "-H", "48", "a.gif"], self.folder, PICTURES)
        self.assertEqual(gif_frames(self.path("a.gif"))[3], [3, 2, 3, 2, 3])

    def test_slow_motion_runs_the_scene_time_at_a_fraction_of_the_wall_time(self):
        # Wall times 12,44 s to 12,52 s at 1:2 and 0.9 c: scene times 6,22 s
        # and 6,23 s, where the moving clock has left the picture, then the
        # scene restarts at that frame's wall time and runs on at 1:2.
        result = run(["--speed=0.9", "--slow=2", "--from=12440", "--to=12520", "--separator=,", "s.png"],
                     self.folder, PICTURES)
        self.assertEqual(result.returncode, 0, result.stderr)
        for index, ms in enumerate((6220, 6230, 10, 20, 30)):
            with self.subTest(frame=index):
                self.assertTrue(read_png(self.path(f"s-{index:04}.png"))[2] == rendered(ms, 0.9),
                                f"frame {index} is not the scene at {ms} ms")
        # A single picture: --time is wall time too.
        result = run(["--speed=0.6", "--slow=10", "--time=25s", "--separator=,", "one.png"], self.folder, PICTURES)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(read_png(self.path("one.png"))[2] == rendered(2500, 0.6))

    def test_png_series_is_numbered_and_all_or_nothing(self):
        result = run(["--to=40", "--interval=20", "-W", "120", "-H", "80", "s.png"], self.folder, PICTURES)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(os.listdir(self.folder)), ["s-0000.png", "s-0001.png", "s-0002.png"])
        self.assertNotEqual(read_png(self.path("s-0000.png")), read_png(self.path("s-0002.png")))
        again = run(["--to=40", "--interval=20", "-W", "120", "-H", "80", "s.png"], self.folder, PICTURES)
        self.assertEqual(again.returncode, 1)
        forced = run(["--to=40", "--interval=20", "-W", "120", "-H", "80", "--force", "s.png"], self.folder, PICTURES)
        self.assertEqual(forced.returncode, 0, forced.stderr)
        self.assert_no_temporary_files()

    def test_names_up_to_the_limit_are_written(self):
        # The temporary name is the file's with 8 bytes more; it must not
        # push a name near the 255-byte limit over it.
        for size, status in ((248, 0), (255, 0), (256, 1)):
            with self.subTest(size=size):
                name = "ä" * ((size - 5) // 2) + "b" * ((size - 5) % 2) + "c.png"
                self.assertEqual(len(name.encode()), size)
                result = run(["-W", "20", "-H", "10", name], self.folder, PICTURES)
                self.assertEqual(result.returncode, status, result.stderr)
                self.assertEqual(os.path.exists(self.path(name)), status == 0)
                self.assert_no_temporary_files()

    def test_force_replaces_a_file(self):
        with open(self.path("old.png"), "w") as f:
            f.write("old")
        self.assertEqual(run(["-f", "-W", "30", "-H", "20", "old.png"], self.folder, PICTURES).returncode, 0)
        self.assertEqual(read_png(self.path("old.png"))[:2], (30, 20))
        self.assertEqual(oct(os.stat(self.path("old.png")).st_mode & 0o777), oct(0o666 & ~current_umask()))

    def test_an_interrupted_animation_leaves_nothing_behind(self):
        for output, sig in (("long.gif", signal.SIGINT), ("long.png", signal.SIGTERM)):
            with self.subTest(output=output):
                environment = dict(os.environ, **ENGLISH)
                process = subprocess.Popen([EXPORT, "--to=1000000", "-W", "200", "-H", "100", output],
                                           cwd=self.folder, env=environment, stderr=subprocess.PIPE, text=True)
                deadline = time.monotonic() + 30
                while not os.listdir(self.folder) and process.poll() is None and time.monotonic() < deadline:
                    time.sleep(0.02)
                process.send_signal(sig)
                _, errors = process.communicate(timeout=30)
                self.assertEqual(process.returncode, 130, errors)
                self.assertIn("interrupted; no file was written", errors)
                self.assertEqual(os.listdir(self.folder), [])

    def test_progress_line_on_a_terminal_only(self):
        args = ["--to=400", "--interval=20", "-W", "60", "-H", "40"]
        quiet = run([*args, "piped.gif"], self.folder, PICTURES)
        self.assertEqual(quiet.stderr, "")
        controller, terminal = pty.openpty()
        try:
            environment = dict(os.environ, **ENGLISH)
            subprocess.run([EXPORT, *args, "tty.gif"], cwd=self.folder, env=environment, stderr=terminal, check=True)
            os.close(terminal)
            terminal = -1
            shown = read_all(controller)
        finally:
            os.close(controller)
            if terminal >= 0:
                os.close(terminal)
        self.assertIn("frame 21 of 21", shown)
        self.assertTrue(shown.endswith("\n"), repr(shown))


def read_all(fd):
    chunks = []
    while True:
        try:
            chunk = os.read(fd, 4096)
        except OSError:  # the terminal's other side is closed
            break
        if not chunk:
            break
        chunks.append(chunk)
    return b"".join(chunks).decode().replace("\r\n", "\n")


def current_umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
