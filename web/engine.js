// The WebAssembly module seen from JavaScript: frames through the scene's
// frame home, and the speed field's text rules (TSpinEditText). The page and
// the tests under node use this and nothing else of the module.

// Texts cross into the module as code points. The field's texts hold only
// characters of the Basic Multilingual Plane (its rules refuse all others),
// so a position in them is the same in UTF-16 and in code points.
function codePoints(text) {
  return Array.from(text, (c) => c.codePointAt(0));
}

export class Engine {
  // `module` is what createMorvalisModule() resolves to.
  constructor(module) {
    this.m = module;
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

  // Where the module reads the tick count afresh (the drift restart takes
  // its new start from the moment it happens).
  set tickSource(read) {
    this.m.readTick = read;
  }

  restart(tick) {
    this.m._mv_restart(tick >>> 0);
  }

  get startTick() {
    return this.m._mv_start_tick() >>> 0;
  }

  // One frame for `tick`; returns its damaged rectangles ([left, top,
  // right, bottom] in device pixels) and the texts the page shows.
  render({ tick, speed, width, height, scale }) {
    const count = this.m._mv_render(tick >>> 0, speed, width | 0, height | 0, scale);
    const rects = new Int32Array(this.m.HEAP32.buffer, this.m._mv_damage(), count * 4);
    const damage = [];
    for (let i = 0; i < count; ++i) damage.push(Array.from(rects.subarray(i * 4, i * 4 + 4)));
    return {
      damage,
      width: this.m._mv_picture_width(),
      height: this.m._mv_picture_height(),
      timeLabel: this.m.UTF8ToString(this.m._mv_time_label()),
      factor: this.m.UTF8ToString(this.m._mv_factor_text()),
      difference: this.m.UTF8ToString(this.m._mv_difference_text()),
    };
  }

  // The last frame as canvas ImageData bytes (R, G, B, A); up to date within
  // the damaged rectangles.
  rgba() {
    const w = this.m._mv_picture_width();
    const h = this.m._mv_picture_height();
    return new Uint8ClampedArray(this.m.HEAPU8.buffer, this.m._mv_rgba(), w * h * 4);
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

  // The separator the field and the difference text use; one that could be
  // mistaken for part of a number falls back to '.'.
  setSeparator(separator) {
    this.m._mv_set_separator(codePoints(separator)[0] ?? 0x2e);
  }

  get separator() {
    return String.fromCodePoint(this.m._mv_separator());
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

  step(text, delta) {
    this.pass(text);
    return this.take(this.m._mv_field_step(delta));
  }

  // What typing or pasting `typed` over the selection enters, or null when
  // the field refuses it (then nothing of it is entered).
  filter(text, selStart, selLength, typed) {
    this.pass(text, typed);
    return this.take(this.m._mv_field_filter(codePoints(text).length, selStart, selLength));
  }
}

// The single file carries its WebAssembly gzipped, as base64 text in a
// script element of a type no browser runs: half the size of the bare
// module. It is inflated and compiled as a stream, as the site's own file
// is, away from the main thread, instead of being decoded and compiled in
// one long task. Without such an element the module fetches its .wasm file
// beside it.
export function inlineModule(element) {
  if (!element) return {};
  const url = `data:application/gzip;base64,${element.textContent.trim()}`;
  const inflated = () => fetch(url).then((response) => new Response(
    response.body.pipeThrough(new DecompressionStream('gzip')), { headers: { 'Content-Type': 'application/wasm' } }));
  let fail;
  const failed = new Promise((resolve, reject) => {
    fail = reject;
  });
  return {
    failed,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiateStreaming(inflated(), imports)
        .catch(() => inflated().then((response) => response.arrayBuffer())
          .then((bytes) => WebAssembly.instantiate(bytes, imports)))
        .then((result) => receive(result.instance, result.module), fail);
      return {};
    },
  };
}
