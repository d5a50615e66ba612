// The WebAssembly module seen from JavaScript: the program's behaviour (the
// core), its frames and its texts. The page and the tests under node use
// this and nothing else of the module.
import { inflate } from './inflate.js';


// Texts cross into the module as code points. The field's texts hold only
// characters of the Basic Multilingual Plane (its rules refuse all others),
// so a position in them is the same in UTF-16 and in code points.
function codePoints(text) {
  return Array.from(text, (c) => c.codePointAt(0));
}

// The keys the speed field answers itself, in the core's order.
const FIELD_KEYS = ['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Enter'];

export class Engine {
  // `module` is what createMorvalisModule() resolves to.
  constructor(module) {
    this.m = module;
    this.lastImage = null; // image()'s wrapper and what it was made for
  }

  // `options` go to the module's factory: under node the WebAssembly bytes
  // as `wasmBinary`, in the single file those of inlineModule().
  static async create(factory, options = {}) {
    return new Engine(await Promise.race([factory(options), options.failed ?? new Promise(() => {})]));
  }

  // The views are taken afresh each time: memory growth replaces the buffer.
  u32(pointer, length) {
    return new Uint32Array(this.m.HEAPU32.buffer, pointer, length);
  }

  string(pointer) {
    return this.m.UTF8ToString(pointer);
  }

  // A text of the program's table ("Start", "Explanation", …).
  text(key) {
    this.pass(key);
    return this.string(this.m._mv_text());
  }

  // The languages the module speaks ("de", "en", …).
  languages() {
    return this.string(this.m._mv_languages()).split(',');
  }

  // Speaks the first of `tags` (BCP 47, best first) the module has, German
  // when it has none; returns the language chosen.
  useLanguages(tags) {
    this.pass(tags.join(','));
    return this.string(this.m._mv_use_languages());
  }

  // --- the user's actions. Each returns the core's result for the page
  // to apply (page.js): the fields the action set, of timerRunning,
  // caption, clicks ({ dropLater, frameTick, clicks: [{ moving, delayMs }] }),
  // timeLabel, framed, tell ('picture' or 'speed'), soundOn, movingFrame,
  // speedCaption, explanation, drawNow and announcement.

  result(pointer) {
    return JSON.parse(this.string(pointer));
  }

  show() {
    return this.result(this.m._mv_show());
  }

  pressButton() {
    return this.result(this.m._mv_press_button());
  }

  // A new speed, typed, stepped or written on leaving the field.
  speedChanged() {
    return this.result(this.m._mv_speed_changed());
  }

  soundToggle() {
    return this.result(this.m._mv_sound_toggle());
  }

  // The light-clock triangle on the picture (`on`) or off.
  setTriangle(on) {
    return this.result(this.m._mv_set_triangle(on ? 1 : 0));
  }

  // The presentation begun (`on`) or ended.
  presented(on) {
    return this.result(this.m._mv_presented(on ? 1 : 0));
  }

  // Slow motion 1:k (1, 2, 5 or 10), or 1:1 and back to the last slow rate.
  setRate(k) {
    return this.result(this.m._mv_set_rate(k));
  }

  toggleSlowMotion() {
    return this.result(this.m._mv_toggle_slow_motion());
  }

  // While stopped: 1/50 s (`direction` +1 or -1), or to the next or previous
  // reflection of either pulse.
  stepUnits(direction) {
    return this.result(this.m._mv_step_units(direction));
  }

  stepReflection(direction) {
    return this.result(this.m._mv_step_reflection(direction));
  }

  // On from the held moment (the button starts from 0).
  continueClocks() {
    return this.result(this.m._mv_continue());
  }

  // Seen from the moving clock (`on`) or from the resting one; the frame
  // shown already gives its words again.
  setMovingFrame(on) {
    return this.result(this.m._mv_set_moving_frame(on ? 1 : 0));
  }

  // A timer tick or a paint request: one frame for the clock's current
  // reading. Its result comes with the damaged rectangles (an Int32Array of
  // left, top, right, bottom in device pixels, four numbers a rectangle)
  // and the picture's size.
  frame({ speed, width, height, scale }) {
    const count = this.m._mv_frame(speed, width | 0, height | 0, scale);
    return {
      damage: new Int32Array(this.m.HEAP32.buffer, this.m._mv_damage(), count * 4).slice(),
      width: this.m._mv_picture_width(),
      height: this.m._mv_picture_height(),
      ...this.result(this.m._mv_frame_result()),
    };
  }

  get running() {
    return this.m._mv_running() !== 0;
  }

  get timerMs() {
    return this.m._mv_timer_ms();
  }

  get buttonCaption() {
    return this.string(this.m._mv_button_caption());
  }

  // --- the picture's description. Each call returns what to do with it:
  // show it now (`describeNow`), or call descriptionDue() after
  // `describeWaitMs` (>= 0).

  get description() {
    return this.string(this.m._mv_description());
  }

  // How long a reading on demand leaves the live region empty.
  get rereadPauseMs() {
    return this.m._mv_reread_pause_ms();
  }

  // A frame was drawn (a result's `framed`).
  descriptionFrame() {
    this.m._mv_description_frame();
    return this.describeStep();
  }

  // The timer ran out.
  descriptionDue() {
    this.m._mv_description_due();
    return this.describeStep();
  }

  // A result's `tell`: 'picture' after a start or a stop, 'speed' after a
  // new speed.
  descriptionUrge() {
    this.m._mv_description_urge();
    return this.describeStep();
  }

  descriptionUrgeSpeed() {
    this.m._mv_description_urge_speed();
    return this.describeStep();
  }

  // What the live region tells unasked: brief, paced news.
  get announcement() {
    return this.string(this.m._mv_announcement());
  }

  describeStep() {
    return { describeNow: this.m._mv_describe_now() !== 0, describeWaitMs: this.m._mv_describe_wait() };
  }

  // The picture took the focus, which reads its description: the next
  // frame need not tell it again.
  descriptionHush() {
    this.m._mv_description_hush();
  }

  // The last frame as canvas ImageData (R, G, B, A), of the size frame()
  // gave; up to date within the damaged rectangles. It lies in the module's
  // memory, so it is wrapped anew only when that memory grew or the picture
  // moved or changed its size, not for every frame. In the browser only.
  image(width, height) {
    const buffer = this.m.HEAPU8.buffer;
    const pointer = this.m._mv_rgba();
    const last = this.lastImage;
    if (last?.buffer !== buffer || last.pointer !== pointer || last.width !== width || last.height !== height) {
      const bytes = new Uint8ClampedArray(buffer, pointer, width * height * 4);
      this.lastImage = { buffer, pointer, width, height, data: new ImageData(bytes, width, height) };
    }
    return this.lastImage.data;
  }

  // The last frame's own 0xFFRRGGBB words (a copy), for comparing with the
  // desktop's raster frames.
  picture() {
    const w = this.m._mv_picture_width();
    const h = this.m._mv_picture_height();
    return this.u32(this.m._mv_picture(), w * h).slice();
  }

  // The next frame redraws everything.
  invalidate() {
    this.m._mv_invalidate();
  }
  // The em of the picture's text in device pixels, as the last frame drew it.
  get textEm() {
    return this.m._mv_text_em();
  }

  presentationScale(screenHeight) {
    return this.m._mv_presentation_scale(screenHeight);
  }
  // The strip's enlargement up to `most` that keeps the clocks as tall as in
  // the window; the picture `pictureHeight` of `height` device pixels high
  // with the strip enlarged by `most`.
  presentationStripScale(most, width, height, pictureHeight, ratio) {
    return this.m._mv_presentation_strip_scale(most, width, height, pictureHeight, ratio);
  }
  // The picture's, in a box of `width` × `height` device pixels at `ratio`.
  presentationPictureScale(most, width, height, ratio) {
    return this.m._mv_presentation_picture_scale(most, width, height, ratio);
  }


  // --- a lesson in a link (core/LessonLink.h)

  // The settings the address asks for: { language, speed, slow, triangle,
  // frame ('resting' or 'moving'), present, run }, each only where the
  // address names it readably, and `warnings`, a sentence for the console
  // for each parameter left out.
  lessonRead(address) {
    this.pass(address);
    return this.result(this.m._mv_lesson_read());
  }

  // The address of the page at `address` with the settings given (missing
  // ones at their start values); `language` only where the link is to set
  // it for every reader.
  lessonLink(address, { language = '', speed, slow = 1, triangle = false, frame = 'resting', present = false,
    run = false }) {
    this.pass(`${language}\n${address}`);
    return this.string(this.m._mv_lesson_link(speed ?? this.field.start, slow | 0, triangle ? 1 : 0,
      frame === 'moving' ? 1 : 0, present ? 1 : 0, run ? 1 : 0));
  }

  // The <iframe> code that embeds `address`, with the title in the page's
  // language; empty for an address that is not http, https or file.
  embedCode(address) {
    this.pass(address);
    return this.string(this.m._mv_lesson_embed());
  }

  // The slow motion the core runs at: 1, 2, 5 or 10.
  get slow() {
    return this.m._mv_lesson_slow();
  }

  // Whether the light-clock triangle is on the picture.
  get triangle() {
    return this.m._mv_triangle_on() !== 0;
  }

  // Whether the picture is seen from the moving clock.
  get movingFrame() {
    return this.m._mv_moving_frame() !== 0;
  }

  // --- saving: files as { name, bytes } (a copy), or null when they cannot
  // be written.

  // The picture as the last frame drew it, as a PNG.
  pngFile() {
    return this.takeFile(this.m._mv_save_png());
  }

  // An animation of `seconds` from time 0, made in steps: gifStart()
  // returns how many there are (0: nothing to record), each gifStep() works
  // for the module's step budget and returns the steps done (-1: it
  // failed), and gifFile() gives the finished file.
  gifStart(seconds) {
    return this.m._mv_gif_start(seconds | 0);
  }

  gifStep() {
    return this.m._mv_gif_step();
  }

  gifFile() {
    return this.takeFile(this.m._mv_gif_finish());
  }

  takeFile(size) {
    if (size < 0) return null;
    const bytes = new Uint8Array(this.m.HEAPU8.buffer, this.m._mv_file(), size).slice();
    const name = this.string(this.m._mv_file_name());
    this.m._mv_file_free();
    return { name, bytes };
  }

  // --- the clocks' clicks

  // A click due longer ago than this (s) is not played any more.
  get lateClickSeconds() {
    return this.m._mv_late_click_seconds();
  }

  // A clock's click as samples at `rate`.
  click(moving, rate) {
    const pointer = this.m._mv_click(moving ? 1 : 0, rate | 0);
    return new Float32Array(this.m.HEAPF32.buffer, pointer, this.m._mv_click_length()).slice();
  }

  // For tests: hold the clock at `tick` (null lets it run).
  fixTick(tick) {
    if (tick === null) this.m._mv_free_tick();
    else this.m._mv_fix_tick(tick >>> 0);
  }

  // --- the speed field

  get field() {
    return {
      min: this.m._mv_field_min(),
      max: this.m._mv_field_max(),
      start: this.m._mv_field_start(),
    };
  }

  // The field writes with the separator of the page's language, as the
  // picture's numbers and texts do: a page has no regional settings apart
  // from its language.
  setSeparator() {
    this.m._mv_set_separator();
  }

  // The language changed while the field shows `text`: the text with the
  // old separator replaced, or null when the separator stays.
  changeSeparator(text) {
    this.pass(text);
    return this.take(this.m._mv_field_change_separator());
  }

  pass(...texts) {
    const points = texts.flatMap(codePoints);
    this.u32(this.m._mv_in(points.length), points.length).set(points);
  }

  take(length) {
    return length < 0 ? null : String.fromCodePoint(...this.u32(this.m._mv_out(), length));
  }

  read(text) {
    this.pass(text);
    return this.m._mv_field_read();
  }

  write(value) {
    return this.take(this.m._mv_field_write(value));
  }

  // One step up (direction 1) or down (-1) from the text.
  step(text, direction) {
    return this.key(direction > 0 ? 'ArrowUp' : 'ArrowDown', text);
  }

  // Leaving the field: its value written back, clamped and formatted.
  leave(text) {
    this.pass(text);
    return this.take(this.m._mv_field_leave());
  }

  // Whether leaving the field that shows `text` writes another speed, one
  // that restarts the time ("0,8" rewritten "0,80" does not).
  leaveRestarts(text) {
    this.pass(text);
    return this.m._mv_field_leave_restarts() !== 0;
  }

  // What the key `name` (a KeyboardEvent's key) makes of the text: the text
  // after it (unchanged for a key the field swallows), or null when the key
  // is not the field's.
  key(name, text) {
    const index = FIELD_KEYS.indexOf(name);
    if (index < 0) return null;
    this.pass(text);
    return this.take(this.m._mv_field_key(index));
  }

  // What typing or pasting `typed` over the selection enters, or null when
  // the field refuses it (then nothing of it is entered).
  filter(text, selStart, selLength, typed) {
    this.pass(text, typed);
    return this.take(this.m._mv_field_filter(codePoints(text).length, selStart, selLength));
  }

  // --- the spin button: halves are 1 (up), -1 (down), 0 (none); press and
  // tick return the step to make.

  halfAt(x, y, width, height) {
    return this.m._mv_spin_half_at(x, y, width, height);
  }

  spinPress(half) {
    return this.m._mv_spin_press(half);
  }

  spinTick() {
    return this.m._mv_spin_tick();
  }

  spinMove(overPressed) {
    this.m._mv_spin_move(overPressed ? 1 : 0);
  }

  spinRelease() {
    this.m._mv_spin_release();
  }

  get spinPressed() {
    return this.m._mv_spin_pressed();
  }

  get spinShown() {
    return this.m._mv_spin_shown();
  }

  // How long until the next spinTick; -1 when the button is not held.
  get spinNextMs() {
    return this.m._mv_spin_next_ms();
  }
}

// The single file carries the module's JavaScript (the classic script that
// defines createMorvalisModule) gzipped too, a third of its size: it runs
// from there. Without such an element the page has loaded it already.
export async function runInlineScript(element) {
  if (!element) return;
  const code = await inflate(element, 'text/javascript').then((response) => response.blob());
  const script = document.createElement('script');
  script.src = URL.createObjectURL(code);
  await new Promise((resolve, reject) => {
    script.onload = resolve;
    script.onerror = () => reject(new Error('the module\'s script did not run'));
    document.head.append(script);
  });
  URL.revokeObjectURL(script.src);
}

// The single file carries its WebAssembly gzipped, as base64 text in a
// script element of a type no browser runs: half the size of the bare
// module. It is inflated and compiled as a stream, as the site's own file
// is, away from the main thread, instead of being decoded and compiled in
// one long task; the compiling starts at once, while the module's
// JavaScript is still being inflated and run. Without such an element the
// module fetches its .wasm file beside it.
export function inlineModule(element) {
  if (!element) return {};
  const inflated = () => inflate(element, 'application/wasm');
  const compiled = WebAssembly.compileStreaming(inflated())
    .catch(() => inflated().then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes)));
  let fail;
  const failed = new Promise((resolve, reject) => {
    fail = reject;
  });
  compiled.catch(fail);
  return {
    failed,
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch(fail);
      return {};
    },
  };
}
