// The browser front end: maps the page's events to the module's core and
// shows what it answers. The rules, the timings and the texts are the
// module's; this file only knows the page's elements and its events.
import { Engine, inlineModule } from './engine.js';
import { Sound } from './sound.js';

const $ = (id) => document.getElementById(id);
const programWindow = $('window');
const PB10 = $('PB10');
const Rx1 = $('Rx1');
const Rx1Button = $('Rx1Button');
const Button1 = $('Button1');
const Label3 = $('Label3');
const announcer = $('announcer');
const PB10Description = $('PB10Description');
const HelpButton = $('HelpButton');
const SoundButton = $('SoundButton');
const Present = $('Present');
const SavePicture = $('SavePicture');
const SaveAnimation = $('SaveAnimation');
const SaveLength = $('SaveLength');
const SaveProgress = $('SaveProgress');
const SaveStatus = $('SaveStatus');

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
    this.describeTimer = null;
    this.describeDue = 0; // when describeTimer runs out, in performance.now() time
    this.rereading = null;
    this.lastText = '';
    this.speed = 0; // the field's text read, kept with lastText and the separator
    this.repeat = null;
    this.frames = 0;
    this.firstFrameMs = null;
    this.paintWaiting = false; // a paint was asked for while the page was hidden
    this.scale = window.devicePixelRatio || 1; // device pixels per CSS pixel of the picture
    this.presentScale = 1;
    this.recording = false;
    this.sound = new Sound(engine); // the clocks' ticks
  }

  start() {
    this.showTexts();
    this.engine.setSeparator(localeSeparator());
    this.setText(this.engine.write(this.engine.field.start), false);
    this.wireField();
    this.wireSpinButton();
    Button1.addEventListener('click', () => this.Button1Click());
    this.wirePicture();
    this.wireKeys();
    this.wirePresentation();
    this.wireSaving();
    SoundButton.addEventListener('click', () => this.toggleSound());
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

  // Elements name the text they show (data-text); the texts are the
  // module's.
  showTexts() {
    for (const element of document.querySelectorAll('[data-text]'))
      element.textContent = this.engine.text(element.dataset.text);
    PB10.setAttribute('aria-label', `${this.engine.text('PictureName')}: ${this.engine.text('PictureSummary')}`);
    const field = this.engine.field;
    Rx1.setAttribute('aria-valuemin', String(field.min));
    Rx1.setAttribute('aria-valuemax', String(field.max));
  }

  // --- the desktop's handlers

  FormShow() {
    this.engine.show();
    this.showTimerState();
  }

  Button1Click() {
    this.engine.pressButton();
    this.showTimerState();
    this.sound.frame(true); // the restart silences what is queued
    this.describe(this.engine.descriptionUrge());
  }

  Rx1Change() {
    this.engine.speedChanged();
    this.engine.descriptionUrge();
    this.PB10Paint();
  }

  Timer6Timer() {
    this.PB10Paint();
  }

  // The timer sleeps while the page is hidden.
  showTimerState() {
    const ticking = this.engine.running && !document.hidden;
    if (ticking && this.timer === null)
      this.timer = setInterval(() => this.Timer6Timer(), this.engine.timerMs);
    else if (!ticking && this.timer !== null) {
      clearInterval(this.timer);
      this.timer = null;
    }
    Button1.textContent = this.engine.buttonCaption;
  }

  // Nothing is drawn for a hidden page. On its return the clocks show the
  // scene time that has passed meanwhile, as a window does when it is
  // restored.
  visibilityChanged() {
    this.showTimerState();
    if (!document.hidden && (this.engine.running || this.paintWaiting)) this.PB10Paint();
  }

  // Draws the frame and puts only its damaged rectangles into the canvas.
  PB10Paint() {
    if (PB10.width === 0 || PB10.height === 0) return;
    this.paintWaiting = document.hidden;
    if (this.paintWaiting) return;
    const frame = this.engine.frame({
      speed: this.speed,
      width: PB10.width,
      height: PB10.height,
      scale: this.scale * this.presentScale,
    });
    const damage = frame.damage;
    if (damage.length > 0) {
      const image = this.engine.image(frame.width, frame.height);
      // Four numbers a rectangle: left, top, right, bottom.
      for (let i = 0; i < damage.length; i += 4) {
        const left = damage[i];
        const top = damage[i + 1];
        this.context.putImageData(image, 0, 0, left, top, damage[i + 2] - left, damage[i + 3] - top);
      }
    }
    this.sound.frame(); // the ticks this frame found
    if (Label3.textContent !== frame.timeLabel) Label3.textContent = frame.timeLabel;
    this.describe(frame);
    ++this.frames;
    this.firstFrameMs ??= performance.now();
  }

  // The polite live region says what the picture shows, as often as the
  // module's pacing allows: while the clocks run at most every few seconds,
  // after a user action at once.
  describe(step) {
    if (step.describeNow) this.showDescription();
    if (step.describeWaitMs < 0) {
      clearTimeout(this.describeTimer);
      this.describeTimer = null;
      return;
    }
    // While the clocks run, every frame finds the same due time: the timer
    // is set once per wait, not once per frame.
    const due = performance.now() + step.describeWaitMs;
    if (this.describeTimer !== null && Math.abs(due - this.describeDue) <= 1) return;
    clearTimeout(this.describeTimer);
    this.describeDue = due;
    this.describeTimer = setTimeout(() => {
      this.describeTimer = null;
      this.describe(this.engine.descriptionDue());
    }, step.describeWaitMs);
  }

  showDescription() {
    const text = this.engine.description;
    clearTimeout(this.rereading);
    PB10Description.textContent = text;
    if (announcer.textContent !== text) announcer.textContent = text;
  }

  // "Ton": the clocks' ticks on or off, told as a toggle and in words.
  toggleSound() {
    const said = this.sound.toggle();
    SoundButton.setAttribute('aria-pressed', String(this.sound.on));
    clearTimeout(this.rereading);
    announcer.textContent = said;
  }

  // Space or Enter on the picture: the description again. A live region
  // speaks only a change, so it is emptied first.
  reread() {
    const text = this.engine.description;
    PB10Description.textContent = text;
    announcer.textContent = '';
    clearTimeout(this.rereading);
    this.rereading = setTimeout(() => (announcer.textContent = text), this.engine.rereadPauseMs);
  }

  wirePicture() {
    PB10.addEventListener('focus', () => {
      // Read with the focus; the frame that follows need not tell it again.
      PB10Description.textContent = this.engine.description;
      this.engine.descriptionHush();
    });
    PB10.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey || (event.key !== ' ' && event.key !== 'Enter')) return;
      event.preventDefault();
      this.reread();
    });
  }

  // The desktop's keys, where browsers leave them free: F1 and Shift+F1
  // (help), Alt+G (the field), Alt+U (the button).
  wireKeys() {
    HelpButton.addEventListener('click', () => showHelp());
    window.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.metaKey) return;
      if (event.key === 'F1' && !event.altKey) {
        event.preventDefault();
        showHelp();
      } else if (event.altKey && !event.shiftKey && event.code === 'KeyG') {
        event.preventDefault();
        Rx1.focus({ preventScroll: true });
      } else if (event.altKey && !event.shiftKey && event.code === 'KeyU') {
        event.preventDefault();
        Button1.focus({ preventScroll: true });
        Button1.click();
      }
    });
  }

  // "Präsentation": the page full screen (Escape leaves it), the picture and
  // the strip enlarged alike.
  wirePresentation() {
    if (!document.fullscreenEnabled) return;
    Present.hidden = false;
    Present.addEventListener('click', () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else programWindow.requestFullscreen().catch(() => {});
    });
    document.addEventListener('fullscreenchange', () => {
      const on = document.fullscreenElement !== null;
      this.presentScale = on ? this.engine.presentationScale(screen.height) : 1;
      programWindow.classList.toggle('presenting', on);
      programWindow.style.setProperty('--present-scale', String(this.presentScale));
      Present.setAttribute('aria-pressed', String(on));
      this.engine.invalidate();
      this.PB10Paint();
    });
  }

  // --- saving: the files are the module's; the page offers them as downloads.

  wireSaving() {
    SavePicture.addEventListener('click', () => this.offer(this.engine.pngFile(), 'image/png'));
    SaveAnimation.addEventListener('click', () => this.saveAnimation());
  }

  // Made step by step; between the steps the page keeps drawing and shows
  // how far it got. A second press while it runs does nothing.
  async saveAnimation() {
    if (this.recording) return;
    this.recording = true;
    SaveStatus.textContent = this.engine.text('SavingAnimation');
    const steps = this.engine.gifStart(Number(SaveLength.value));
    SaveProgress.max = Math.max(steps, 1);
    SaveProgress.value = 0;
    SaveProgress.hidden = false;
    let done = 0;
    while (steps > 0 && done >= 0 && done < steps) {
      await new Promise((resolve) => setTimeout(resolve, 0));
      done = this.engine.gifStep();
      SaveProgress.value = Math.max(done, 0);
    }
    SaveProgress.hidden = true;
    this.recording = false;
    this.offer(this.engine.gifFile(), 'image/gif');
  }

  offer(file, type) {
    SaveStatus.textContent = file ? '' : this.engine.text('SaveFailed');
    if (!file) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([file.bytes], { type }));
    link.download = file.name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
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

  followLanguage() {
    // The text keeps reading as the same value.
    const text = this.engine.changeSeparator(localeSeparator(), Rx1.value);
    if (text === null) return;
    // Read again with the new separator: a text that holds none stays as
    // it is, and setText then leaves it unread.
    this.speed = this.engine.read(Rx1.value);
    this.setText(text);
    this.PB10Paint();
  }

  // --- the speed field

  // Every change of the text, however it came, runs Rx1Change once.
  setText(text, notify = true) {
    Rx1.value = text;
    this.textChanged(notify);
  }

  textChanged(notify = true) {
    if (Rx1.value === this.lastText) return;
    this.lastText = Rx1.value;
    this.speed = this.engine.read(Rx1.value);
    Rx1.setAttribute('aria-valuenow', String(this.speed));
    Rx1.setAttribute('aria-valuetext', Rx1.value);
    if (notify) this.Rx1Change();
  }

  step(direction) {
    if (direction !== 0) this.setText(this.engine.step(Rx1.value, direction));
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
      const after = this.engine.key(event.key, Rx1.value);
      if (after === null) return;
      event.preventDefault();
      // A swallowed key leaves the text, and with it the caret, alone.
      if (after !== Rx1.value) this.setText(after);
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
    // Leaving the field writes the value back; a switch to another window
    // or tab is not leaving it.
    Rx1.addEventListener('blur', () => {
      this.release();
      if (document.hasFocus()) this.setText(this.engine.leave(Rx1.value));
    });
  }

  // Where the style sheet shows two separate step targets (for touch),
  // each is its half (data-half); otherwise the module splits the square.
  halfAt(event) {
    const steps = Rx1Button.querySelectorAll('.step');
    if (steps.length > 0 && steps[0].offsetParent !== null) {
      for (const step of steps) {
        const box = step.getBoundingClientRect();
        if (event.clientX >= box.left && event.clientX < box.right &&
            event.clientY >= box.top && event.clientY < box.bottom) return Number(step.dataset.half);
      }
      return 0;
    }
    const box = Rx1Button.getBoundingClientRect();
    return this.engine.halfAt(event.clientX - box.left, event.clientY - box.top, box.width, box.height);
  }

  wireSpinButton() {
    Rx1Button.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      const half = this.halfAt(event);
      if (half === 0) return;
      event.preventDefault();
      Rx1Button.setPointerCapture(event.pointerId);
      // A finger on the step targets should not bring up the keyboard.
      if (event.pointerType !== 'touch') Rx1.focus({ preventScroll: true });
      this.press(half);
    });
    Rx1Button.addEventListener('pointermove', (event) => {
      if (this.engine.spinPressed === 0) return;
      this.engine.spinMove(this.halfAt(event) === this.engine.spinPressed);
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
    const step = this.engine.spinPress(half);
    this.showPressed();
    this.step(step);
    this.scheduleRepeat();
  }

  scheduleRepeat() {
    const next = this.engine.spinNextMs;
    this.repeat = next < 0 ? null : setTimeout(() => this.repeatTick(), next);
  }

  repeatTick() {
    this.step(this.engine.spinTick());
    this.scheduleRepeat();
  }

  release() {
    clearTimeout(this.repeat);
    this.repeat = null;
    this.engine.spinRelease();
    this.showPressed();
  }

  showPressed() {
    const shown = this.engine.spinShown;
    Rx1Button.classList.toggle('up-pressed', shown === 1);
    Rx1Button.classList.toggle('down-pressed', shown === -1);
  }
}

// The help page: beside the site's page, or inside the single file.
function showHelp() {
  const inside = $('help-page');
  const address = inside
    ? URL.createObjectURL(new Blob([inside.textContent], { type: 'text/html' }))
    : 'help.html';
  window.open(address, 'morvalis-help');
}

function showNoWebAssembly() {
  programWindow.hidden = true;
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
  // The browser may paint the controls and handle input between compiling
  // the module and setting up the page: no single long task at start.
  await new Promise((resolve) => setTimeout(resolve));
  const page = new Page(engine);
  page.start();
  // Test hooks, used only by the browser tests: fixTick(ms) holds the
  // module's clock (null lets it run again); frames() counts drawn frames;
  // ticking() tells whether the timer is set.
  globalThis.morvalisTest = {
    fixTick: (ms) => engine.fixTick(ms),
    frames: () => page.frames,
    ticking: () => page.timer !== null,
    get firstFrameMs() {
      return page.firstFrameMs;
    },
    paint: () => page.PB10Paint(),
    restart: (ms) => engine.restart(ms),
    sound: page.sound,
  };
}

main();
