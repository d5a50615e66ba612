#!/usr/bin/python3
"""The page's clicks, heard where the page sends them: the single file in
headless Chromium, speed 0,9, the "Ton" button pressed, the clocks started,
and 10 s of what the page's clicks put out recorded from its audio graph.
Split by pitch, the resting clock ticks every 1.000 s and the moving clock
every 2.294 s, each within 40 ms (tests/e2e/sound_check.py, which the
desktop's recording goes through too). Also: the button is a toggle that
says so (aria-pressed) and a screen reader hears "Ton an" and "Ton aus".

    sound_test.py MORVALIS_HTML
"""
import array
import base64
import pathlib
import sys
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from webcheck import check, chromium, open_page, verdict

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "e2e"))
from sound_check import check_recording  # noqa: E402

# Taps the page's sound output (every click passes its gain node) with an
# audio worklet: it runs on the audio thread and stamps each chunk with its
# place on the audio clock, so a busy page loses nothing of the timeline.
START_RECORDING = """
const done = arguments[arguments.length - 1];
const sound = morvalisTest.sound;
const context = sound.context;
const code = `registerProcessor('tap', class extends AudioWorkletProcessor {
  constructor() { super(); this.chunk = new Float32Array(4800); this.used = 0; this.start = 0; }
  process(inputs) {
    const input = inputs[0][0];
    if (!input) return true;
    if (this.used === 0) this.start = currentFrame;
    this.chunk.set(input, this.used);
    this.used += input.length;
    if (this.used + 128 > this.chunk.length) {
      this.port.postMessage({ start: this.start, data: this.chunk.slice(0, this.used) });
      this.used = 0;
    }
    return true;
  }
});`;
const url = URL.createObjectURL(new Blob([code], { type: 'application/javascript' }));
context.audioWorklet.addModule(url).then(() => {
  const tap = new AudioWorkletNode(context, 'tap', { numberOfOutputs: 1, outputChannelCount: [1] });
  const silent = context.createGain();
  silent.gain.value = 0;
  const chunks = [];
  tap.port.onmessage = (event) => chunks.push(event.data);
  sound.output.connect(tap);
  tap.connect(silent);
  silent.connect(context.destination);
  globalThis.soundRecording = { chunks, tap, rate: context.sampleRate };
  done(true);
}, (error) => done(String(error)));
"""

# The recording as 16-bit samples, base64, each chunk at its place on the
# audio clock.
STOP_RECORDING = """
const { chunks, tap, rate } = globalThis.soundRecording;
tap.port.onmessage = null;
const first = chunks[0].start;
const last = chunks[chunks.length - 1];
const samples = new Int16Array(last.start + last.data.length - first);
for (const { start, data } of chunks)
  for (let i = 0; i < data.length; ++i) samples[start - first + i] = Math.max(-1, Math.min(1, data[i])) * 32767;
const bytes = new Uint8Array(samples.buffer);
let text = '';
for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
return [rate, btoa(text)];
"""


def announced(driver):
    return driver.find_element(By.ID, "announcer").get_attribute("textContent")


def test_clicks(html, profile):
    # A German browser: the page speaks German.
    driver = chromium(profile, "--allow-file-access-from-files", lang="de-DE")
    # The design picture, so the drift restart comes after 6.2 s.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 1008, "height": 706, "deviceScaleFactor": 1, "mobile": False})
    driver.set_script_timeout(20)
    try:
        open_page(driver, html)
        button = driver.find_element(By.ID, "SoundButton")
        check(button.text == "Ton" and button.get_attribute("aria-pressed") == "false",
              "the \"Ton\" toggle is there and off")
        speed = driver.find_element(By.ID, "Speed")
        speed.click()
        speed.send_keys(Keys.CONTROL, "a")
        speed.send_keys("0,9", Keys.TAB)
        button.click()
        check(button.get_attribute("aria-pressed") == "true", "pressed, the toggle says it is on")
        check(announced(driver) == "Ton an", f"a screen reader hears \"Ton an\" (heard {announced(driver)!r})")
        # The audio clock runs once the context has started.
        deadline = time.monotonic() + 10
        while driver.execute_script("return morvalisTest.sound.context.state") != "running":
            if time.monotonic() > deadline:
                check(False, "the audio context started")
                return
            time.sleep(0.1)
        started = driver.execute_async_script(START_RECORDING)
        check(started is True, f"the recorder listens to the page's output ({started})")
        driver.find_element(By.ID, "StartButton").click()
        time.sleep(10.3)
        rate, data = driver.execute_script(STOP_RECORDING)
        samples = array.array("h")
        samples.frombytes(base64.b64decode(data))
        if sys.byteorder != "little":
            samples.byteswap()
        check(check_recording(samples, int(rate)), "the page's clicks keep both clocks' rhythm")
        button.click()
        check(button.get_attribute("aria-pressed") == "false" and announced(driver) == "Ton aus",
              "pressed again, the toggle is off and a screen reader hears \"Ton aus\"")
    finally:
        driver.quit()


def main():
    with tempfile.TemporaryDirectory() as profile:
        test_clicks(pathlib.Path(sys.argv[1]), pathlib.Path(profile))
    return verdict("sound")


if __name__ == "__main__":
    sys.exit(main())
