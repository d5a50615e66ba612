// What a screen reader hears of the picture: its whole description in the
// focused picture's text, and brief news in the polite live region, as often
// as the module's pacing allows (while the clocks run at most every few
// seconds, after a user action at once).
export class Speech {
  constructor(engine, { picture, description, announcer }) {
    this.engine = engine;
    this.picture = picture;
    this.descriptionElement = description;
    this.announcer = announcer;
    this.describeTimer = null;
    this.describeDue = 0; // when describeTimer runs out, in performance.now() time
    this.rereading = null;
  }

  start() {
    this.picture.addEventListener('focus', () => {
      // Read with the focus; the frame that follows need not tell it again.
      this.descriptionElement.textContent = this.engine.description;
      this.engine.descriptionHush();
    });
    this.picture.addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey || (event.key !== ' ' && event.key !== 'Enter')) return;
      event.preventDefault();
      this.reread();
    });
  }

  // `step` is what the module answered with a frame or a user action.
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

  // The picture's description stays whole for a reader that asks; the
  // live region tells the brief news.
  showDescription() {
    const text = this.engine.announcement;
    clearTimeout(this.rereading);
    this.descriptionElement.textContent = this.engine.description;
    if (this.announcer.textContent !== text) this.announcer.textContent = text;
  }

  // A confirmation of the user's own action ("Ton an"), said at once.
  say(text) {
    clearTimeout(this.rereading);
    this.announcer.textContent = text;
  }

  // Space or Enter on the picture: the description again. A live region
  // speaks only a change, so it is emptied first.
  reread() {
    const text = this.engine.description;
    // Heard out before the brief news resume.
    this.engine.descriptionHush();
    this.descriptionElement.textContent = text;
    this.announcer.textContent = '';
    clearTimeout(this.rereading);
    this.rereading = setTimeout(() => (this.announcer.textContent = text), this.engine.rereadPauseMs);
  }
}
