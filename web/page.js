// The browser front end: the desktop window's controls and handlers, with
// every frame made by the module's frame home and every rule of the speed
// field applied by the module's TSpinEditText.
import { Engine, inlineModule } from './engine.js';

const TIMER_MS = 20;
const FIRST_REPEAT_MS = 400;
const REPEAT_MS = 100;
const INCREMENT = 0.05;
const ANNOUNCE_MS = 1000;

const $ = (id) => document.getElementById(id);
const PB10 = $('PB10');
const Rx1 = $('Rx1');
const Rx1Button = $('Rx1Button');
const Button1 = $('Button1');
const Label3 = $('Label3');
const announcer = $('announcer');

// For the browser test only: a fixed tick count makes the picture
// reproducible (null: the real clock).
let fixedTick = null;

// The tick count: milliseconds as an unsigned 32-bit number, wrapping as
// the desktop's does.
function tickCount() {
  return fixedTick ?? Math.floor(performance.now()) >>> 0;
}

function localeSeparator() {
  try {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    return parts.find((p) => p.type === 'decimal')?.value ?? '.';
  } catch {
    return '.';
  }
}

class Page {
  constructor(engine) {
    this.engine = engine;
    this.context = PB10.getContext('2d', { alpha: false });
    this.timer = null;
    this.running = false; // the clocks run (the timer sleeps while hidden)
    this.lastText = '';
    this.lastAnnounced = -Infinity;
    this.pendingAnnouncement = null;
    this.repeat = null;
    this.pressed = null; // 'up' or 'down' while the spin button is held
    this.overPressed = false;
    this.frames = 0;
    this.firstFrameMs = null;
    this.paintWaiting = false; // a paint was asked for while the page was hidden
    this.scale = window.devicePixelRatio || 1; // device pixels per CSS pixel of the picture
  }

  start() {
    this.engine.setSeparator(localeSeparator());
    this.setText(this.engine.write(0.3), false);
    this.wireField();
    this.wireSpinButton();
    Button1.addEventListener('click', () => this.Button1Click());
    window.addEventListener('languagechange', () => this.followLanguage());
    document.addEventListener('visibilitychange', () => this.visibilityChanged());
    // Watching device pixels also catches a move to a screen of another
    // pixel ratio, where the CSS size stays the same.
    const observer = new ResizeObserver((entries) => this.resized(entries));
    try {
      observer.observe(PB10, { box: 'device-pixel-content-box' });
    } catch {
      observer.observe(PB10);
    }
    // Inside a learning platform's frame the page waits to be used: taking
    // the focus would scroll the platform's page to it.
    if (window.self === window.top) Button1.focus({ preventScroll: true });
    this.FormShow();
  }

  // --- the desktop's handlers ---

  FormShow() {
    this.running = false;
    this.stopTimer();
    this.engine.restart(tickCount());
  }

  Button1Click() {
    this.engine.restart(tickCount());
    this.running = !this.running;
    if (this.running) this.startTimer();
    else this.stopTimer();
    Button1.textContent = this.running ? 'Uhren anhalten' : 'Uhren starten';
  }

  Rx1Change() {
    this.engine.restart(tickCount());
    this.PB10Paint();
  }

  Timer6Timer() {
    this.PB10Paint();
  }

  // The timer sleeps while the page is hidden; `running` is what the
  // button says.
  startTimer() {
    if (this.timer === null && !document.hidden)
      this.timer = setInterval(() => this.Timer6Timer(), TIMER_MS);
  }

  stopTimer() {
    if (this.timer !== null) clearInterval(this.timer);
    this.timer = null;
  }

  // Nothing is drawn for a hidden page. On its return the clocks show the
  // scene time that has passed meanwhile, as a window does when it is
  // restored.
  visibilityChanged() {
    if (document.hidden) {
      this.stopTimer();
      return;
    }
    if (this.running) this.startTimer();
    if (this.running || this.paintWaiting) this.PB10Paint();
  }

  // Draws the frame and puts only its damaged rectangles into the canvas.
  PB10Paint() {
    if (PB10.width === 0 || PB10.height === 0) return;
    this.paintWaiting = document.hidden;
    if (this.paintWaiting) return;
    const frame = this.engine.render({
      tick: tickCount(),
      speed: this.engine.read(Rx1.value),
      width: PB10.width,
      height: PB10.height,
      scale: this.scale,
    });
    if (frame.damage.length > 0) {
      const image = new ImageData(this.engine.rgba(), frame.width, frame.height);
      for (const [left, top, right, bottom] of frame.damage)
        this.context.putImageData(image, 0, 0, left, top, right - left, bottom - top);
    }
    Label3.textContent = frame.timeLabel;
    this.announce(`${frame.timeLabel}, Dilatation ${frame.factor}, Zeitdifferenz ${frame.difference}`);
    ++this.frames;
    this.firstFrameMs ??= performance.now();
  }

  // The picture's size in device pixels, exact where the browser reports it.
  resized(entries) {
    const entry = entries[entries.length - 1];
    const ratio = window.devicePixelRatio || 1;
    const device = entry.devicePixelContentBoxSize?.[0];
    const width = device ? device.inlineSize : Math.round(entry.contentRect.width * ratio);
    const height = device ? device.blockSize : Math.round(entry.contentRect.height * ratio);
    // The picture is drawn at the scale its pixels really have: device
    // emulation (a phone's shape in a desktop browser) may report the box in
    // CSS pixels while devicePixelRatio says 3, and at 3 the picture would
    // not fit its canvas.
    const css = entry.contentRect.width;
    const scale = css > 0 && Math.abs(width - css * ratio) > 1 ? width / css : ratio;
    const rescaled = scale !== this.scale;
    this.scale = scale;
    if (width === PB10.width && height === PB10.height && !rescaled) return;
    PB10.width = width; // clears the canvas
    PB10.height = height;
    this.engine.invalidate();
    this.PB10Paint(); // the system's paint request
  }

  // A polite live region, rewritten at most once a second; the latest text
  // of a quieter second follows when the second is over.
  announce(text) {
    const now = performance.now();
    if (now - this.lastAnnounced >= ANNOUNCE_MS) {
      this.lastAnnounced = now;
      this.pendingAnnouncement = null;
      if (announcer.textContent !== text) announcer.textContent = text;
      return;
    }
    if (this.pendingAnnouncement === null)
      setTimeout(() => {
        const pending = this.pendingAnnouncement;
        this.pendingAnnouncement = null;
        if (pending !== null) this.announce(pending);
      }, ANNOUNCE_MS - (now - this.lastAnnounced));
    this.pendingAnnouncement = text;
  }

  followLanguage() {
    const old = this.engine.separator;
    this.engine.setSeparator(localeSeparator());
    const separator = this.engine.separator;
    if (separator === old) return;
    // The text keeps reading as the same value.
    this.setText(Rx1.value.split(old).join(separator));
    this.PB10Paint();
  }

  // --- the speed field ---

  // Every change of the text, however it came, runs Rx1Change once.
  setText(text, notify = true) {
    Rx1.value = text;
    this.textChanged(notify);
  }

  textChanged(notify = true) {
    if (Rx1.value === this.lastText) return;
    this.lastText = Rx1.value;
    Rx1.setAttribute('aria-valuenow', String(this.engine.read(Rx1.value)));
    Rx1.setAttribute('aria-valuetext', Rx1.value);
    if (notify) this.Rx1Change();
  }

  step(delta) {
    this.setText(this.engine.step(Rx1.value, delta));
  }

  // Enters `typed` as if typed key by key at the selection; refused as a
  // whole.
  enter(typed) {
    const start = Rx1.selectionStart ?? Rx1.value.length;
    const end = Rx1.selectionEnd ?? start;
    const entered = this.engine.filter(Rx1.value, start, end - start, typed);
    if (entered === null) return;
    Rx1.setRangeText(entered, start, end, 'end');
    this.textChanged();
  }

  wireField() {
    Rx1.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      switch (event.key) {
        case 'ArrowUp':
          this.step(INCREMENT);
          break;
        case 'ArrowDown':
          this.step(-INCREMENT);
          break;
        case 'PageUp':
        case 'PageDown':
        case 'Enter':
          break;
        default:
          return;
      }
      event.preventDefault();
    });
    // Typing, pasting, dropping and autocorrection all pass the filter;
    // deleting and undoing go through as they are.
    Rx1.addEventListener('beforeinput', (event) => {
      if (!event.inputType.startsWith('insert')) return;
      event.preventDefault();
      if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') return;
      const typed = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
      if (typed !== '') this.enter(typed);
    });
    Rx1.addEventListener('paste', (event) => {
      event.preventDefault();
      this.enter(event.clipboardData?.getData('text/plain') ?? '');
    });
    Rx1.addEventListener('drop', (event) => event.preventDefault());
    Rx1.addEventListener('input', () => this.textChanged());
    Rx1.addEventListener('wheel', (event) => event.preventDefault(), { passive: false });
    // Leaving the field writes the value back, clamped and formatted; a
    // switch to another window or tab is not leaving it.
    Rx1.addEventListener('blur', () => {
      this.release();
      if (document.hasFocus()) this.setText(this.engine.write(this.engine.read(Rx1.value)));
    });
  }

  // The upper-left half steps up, the lower-right half (the diagonal
  // included) steps down. Where the style sheet shows separate targets
  // instead (for touch), each is its own half.
  halfAt(event) {
    const inside = (box) => event.clientX >= box.left && event.clientX < box.right &&
      event.clientY >= box.top && event.clientY < box.bottom;
    const steps = Rx1Button.querySelectorAll('.step');
    if (steps.length > 0 && steps[0].offsetParent !== null) {
      for (const step of steps) if (inside(step.getBoundingClientRect())) return step.dataset.step;
      return null;
    }
    const box = Rx1Button.getBoundingClientRect();
    if (!inside(box)) return null;
    const x = event.clientX - box.left;
    const y = event.clientY - box.top;
    return x / box.width + y / box.height + 1 / box.width < 1 ? 'up' : 'down';
  }

  wireSpinButton() {
    Rx1Button.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      const half = this.halfAt(event);
      if (half === null) return;
      event.preventDefault();
      Rx1Button.setPointerCapture(event.pointerId);
      // A finger on the step targets should not bring up the keyboard.
      if (event.pointerType !== 'touch') Rx1.focus({ preventScroll: true });
      this.press(half);
    });
    Rx1Button.addEventListener('pointermove', (event) => {
      if (this.pressed === null) return;
      this.overPressed = this.halfAt(event) === this.pressed;
      this.showPressed();
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
      Rx1Button.addEventListener(type, () => this.release());
    Rx1Button.addEventListener('wheel', (event) => event.preventDefault(), { passive: false });
    // A long press is a held button, not a request for a menu. The click
    // handler does nothing but marks the targets as tappable, so a browser
    // does not move a tap near their edge to the field beside them.
    Rx1Button.addEventListener('contextmenu', (event) => event.preventDefault());
    Rx1Button.addEventListener('click', (event) => event.preventDefault());
  }

  press(half) {
    this.pressed = half;
    this.overPressed = true;
    this.showPressed();
    this.stepHalf(half);
    this.repeat = setTimeout(() => this.repeatTick(), FIRST_REPEAT_MS);
  }

  // Keeps running while the pointer is away from the pressed half, so
  // coming back resumes at the fast rate.
  repeatTick() {
    if (this.pressed === null) return;
    if (this.overPressed) this.stepHalf(this.pressed);
    this.repeat = setTimeout(() => this.repeatTick(), REPEAT_MS);
  }

  release() {
    clearTimeout(this.repeat);
    this.repeat = null;
    this.pressed = null;
    this.overPressed = false;
    this.showPressed();
  }

  stepHalf(half) {
    this.step(half === 'up' ? INCREMENT : -INCREMENT);
  }

  showPressed() {
    Rx1Button.classList.toggle('up-pressed', this.overPressed && this.pressed === 'up');
    Rx1Button.classList.toggle('down-pressed', this.overPressed && this.pressed === 'down');
  }
}

function showNoWebAssembly() {
  $('window').hidden = true;
  $('no-wasm').hidden = false;
}

async function main() {
  if (typeof WebAssembly !== 'object' || typeof globalThis.createMorvalisModule !== 'function') {
    showNoWebAssembly();
    return;
  }
  let engine;
  try {
    engine = await Engine.create(globalThis.createMorvalisModule, inlineModule($('morvalis-wasm')));
  } catch (error) {
    console.warn('Morvalis: the WebAssembly module could not start', error);
    showNoWebAssembly();
    return;
  }
  engine.tickSource = tickCount;
  // The browser may paint the controls and handle input between compiling
  // the module and setting up the page: no single long task at start.
  await new Promise((resolve) => setTimeout(resolve));
  const page = new Page(engine);
  page.start();
  // Test hooks, used only by the browser test: fixTick(ms) freezes the tick
  // count (null lets the clock run again); frames() counts drawn frames;
  // ticking() tells whether the timer is set.
  globalThis.morvalisTest = {
    fixTick(ms) {
      fixedTick = ms === null ? null : ms >>> 0;
    },
    frames: () => page.frames,
    ticking: () => page.timer !== null,
    get firstFrameMs() {
      return page.firstFrameMs;
    },
    paint: () => page.PB10Paint(),
    restart: (ms) => engine.restart(ms),
  };
}

main();
