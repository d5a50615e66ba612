// The control strip's button and speed field with its spin button: their
// events go to the module's core, which owns the field's rules and the
// button's caption. `onSpeed(value, changed)` hears every change of the
// field's text (changed) and a new reading of the same text (a new decimal
// separator); `onButton()` every press of the button. The field writes with
// the separator of the page's language.

export class Strip {
  constructor(engine, { button, field, spinButton }, { onSpeed, onButton }) {
    this.engine = engine;
    this.button = button;
    this.field = field;
    this.spinButton = spinButton;
    this.onSpeed = onSpeed;
    this.onButton = onButton;
    this.lastText = '';
    this.speed = 0; // the field's text read, kept with lastText and the separator
    this.repeat = null;
  }

  start() {
    const limits = this.engine.field;
    this.field.setAttribute('aria-valuemin', String(limits.min));
    this.field.setAttribute('aria-valuemax', String(limits.max));
    this.engine.setSeparator();
    this.setText(this.engine.write(limits.start), false);
    this.wireField();
    this.wireSpinButton();
    this.button.addEventListener('click', () => this.onButton());
    this.wireKeys();
    window.addEventListener('languagechange', () => this.followLanguage());
  }

  // The shown caption; the hidden ones beside it keep the button's width.
  showCaption() {
    const caption = this.button.querySelector('.caption');
    const text = this.engine.buttonCaption;
    if (caption.textContent !== text) caption.textContent = text;
  }

  // The desktop's keys for the strip, where browsers leave them free:
  // Alt+G (the field), Alt+U (the button).
  wireKeys() {
    window.addEventListener('keydown', (event) => {
      if (event.ctrlKey || event.metaKey || !event.altKey || event.shiftKey) return;
      if (event.code === 'KeyG') {
        event.preventDefault();
        this.field.focus({ preventScroll: true });
      } else if (event.code === 'KeyU') {
        event.preventDefault();
        this.button.focus({ preventScroll: true });
        this.button.click();
      }
    });
  }

  followLanguage() {
    // The text keeps reading as the same value.
    const text = this.engine.changeSeparator(this.field.value);
    if (text === null) return;
    // Read again with the new separator: a text that holds none stays as
    // it is, and setText then leaves it unread.
    this.speed = this.engine.read(this.field.value);
    this.setText(text);
    this.onSpeed(this.speed, false);
  }

  // Every change of the text, however it came, reports the value once.
  setText(text, notify = true) {
    this.field.value = text;
    this.textChanged(notify);
  }

  textChanged(notify = true) {
    const field = this.field;
    if (field.value === this.lastText) return;
    this.lastText = field.value;
    this.speed = this.engine.read(field.value);
    field.setAttribute('aria-valuenow', String(this.speed));
    field.setAttribute('aria-valuetext', field.value);
    if (notify) this.onSpeed(this.speed, true);
  }

  step(direction) {
    if (direction !== 0) this.setText(this.engine.step(this.field.value, direction));
  }

  // Enters `typed` as if typed key by key at the selection; refused as a
  // whole.
  enter(typed) {
    const field = this.field;
    const start = field.selectionStart ?? field.value.length;
    const end = field.selectionEnd ?? start;
    const entered = this.engine.filter(field.value, start, end - start, typed);
    if (entered === null) return;
    field.setRangeText(entered, start, end, 'end');
    this.textChanged();
  }

  wireField() {
    const field = this.field;
    field.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      const after = this.engine.key(event.key, field.value);
      if (after === null) return;
      event.preventDefault();
      // A swallowed key leaves the text, and with it the caret, alone.
      if (after !== field.value) this.setText(after);
    });
    // Typing, pasting, dropping and autocorrection all pass the filter,
    // which enters what it accepts itself; deleting and undoing go through
    // as they are. The paste itself is never refused, only what it brings.
    field.addEventListener('beforeinput', (event) => {
      if (!event.inputType.startsWith('insert')) return;
      event.preventDefault();
      if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') return;
      const typed = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
      if (typed !== '') this.enter(typed);
    });
    field.addEventListener('drop', (event) => event.preventDefault());
    field.addEventListener('input', () => this.textChanged());
    field.addEventListener('wheel', (event) => event.preventDefault(), { passive: false });
    // Leaving the field writes the value back; a switch to another window
    // or tab is not leaving it.
    field.addEventListener('blur', () => {
      this.release();
      if (!document.hasFocus()) return;
      // A write that keeps the value ("0,8" as "0,80") is no new speed.
      const restarts = this.engine.leaveRestarts(field.value);
      this.setText(this.engine.leave(field.value), restarts);
    });
  }

  // Where the style sheet shows two separate step targets (for touch),
  // each is its half (data-half); otherwise the module splits the square.
  halfAt(event) {
    const steps = this.spinButton.querySelectorAll('.step');
    if (steps.length > 0 && steps[0].offsetParent !== null) {
      for (const step of steps) {
        const box = step.getBoundingClientRect();
        if (event.clientX >= box.left && event.clientX < box.right &&
            event.clientY >= box.top && event.clientY < box.bottom) return Number(step.dataset.half);
      }
      return 0;
    }
    const box = this.spinButton.getBoundingClientRect();
    return this.engine.halfAt(event.clientX - box.left, event.clientY - box.top, box.width, box.height);
  }

  wireSpinButton() {
    const spin = this.spinButton;
    spin.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      const half = this.halfAt(event);
      if (half === 0) return;
      event.preventDefault();
      spin.setPointerCapture(event.pointerId);
      // A finger on the step targets should not bring up the keyboard.
      if (event.pointerType !== 'touch') this.field.focus({ preventScroll: true });
      this.press(half);
    });
    spin.addEventListener('pointermove', (event) => {
      if (this.engine.spinPressed === 0) return;
      this.engine.spinMove(this.halfAt(event) === this.engine.spinPressed);
      this.showPressed();
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture'])
      spin.addEventListener(type, () => this.release());
    spin.addEventListener('wheel', (event) => event.preventDefault(), { passive: false });
    // A long press is a held button, not a request for a menu. The click
    // handler does nothing but marks the targets as tappable, so a browser
    // does not move a tap near their edge to the field beside them.
    spin.addEventListener('contextmenu', (event) => event.preventDefault());
    spin.addEventListener('click', (event) => event.preventDefault());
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
    this.spinButton.classList.toggle('up-pressed', shown === 1);
    this.spinButton.classList.toggle('down-pressed', shown === -1);
  }
}
