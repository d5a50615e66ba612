// The picture: the module's frames drawn into the canvas at the size and
// scale its device pixels really have, and the clock's timer that asks for
// them. Nothing is drawn for a hidden page.
export class Picture {
  constructor(engine, speech, { canvas }) {
    this.engine = engine;
    this.speech = speech;
    this.onFrame = null; // given each frame's result once it is drawn
    this.canvas = canvas;
    this.context = canvas.getContext('2d', { alpha: false });
    this.timer = null;
    this.speed = 0; // the field's value, as the strip last read it
    this.frames = 0;
    this.firstFrameMs = null;
    this.paintWaiting = false; // a paint was asked for while the page was hidden
    this.scale = window.devicePixelRatio || 1; // device pixels per CSS pixel of the picture
    this.presentMost = 1; // the presentation's enlargement of the strip; 1 outside it
    this.presentScale = 1; // the picture's, on top of the device pixels
  }

  start() {
    document.addEventListener('visibilitychange', () => this.visibilityChanged());
    // Ctrl+C on the picture: the picture as shown, as a PNG, for worksheets.
    this.canvas.addEventListener('keydown', (event) => {
      if (!(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey || event.code !== 'KeyC') return;
      event.preventDefault();
      this.copy();
    });
    // Watching device pixels also catches a move to a screen of another
    // pixel ratio, where the CSS size stays the same.
    const observer = new ResizeObserver((entries) => this.resized(entries));
    try {
      observer.observe(this.canvas, { box: 'device-pixel-content-box' });
    } catch {
      observer.observe(this.canvas);
    }
  }

  // The timer runs while the clocks do, and sleeps while the page is hidden.
  followClock() {
    const ticking = this.engine.running && !document.hidden;
    if (ticking && this.timer === null)
      this.timer = setInterval(() => this.paint(), this.engine.timerMs);
    else if (!ticking && this.timer !== null) {
      clearInterval(this.timer);
      this.timer = null;
    }
  }

  // On its return the clocks show the scene time that has passed meanwhile,
  // as a window does when it is restored.
  visibilityChanged() {
    this.followClock();
    if (!document.hidden && (this.engine.running || this.paintWaiting)) this.paint();
  }

  // Where the browser lets a page write images to the clipboard.
  copy() {
    if (!navigator.clipboard?.write || typeof ClipboardItem !== 'function') return;
    const png = new Promise((resolve) => this.canvas.toBlob(resolve, 'image/png'));
    navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]).then(
      () => this.speech.say(this.engine.text('PictureCopied')),
      (error) => console.info('Morvalis: the picture could not be copied', error));
  }

  // The presentation with the strip enlarged by `most` (1: none). The
  // picture grows with it, in each box it gets only as far as its clocks
  // stay as tall as in the window; the module decides that. Whether the
  // picture's scale changed.
  present(most) {
    const before = this.presentScale;
    this.presentMost = most;
    // The box the enlarged strip leaves, before the canvas is resized to it.
    const box = this.canvas.getBoundingClientRect();
    this.fitPresentation(Math.round(box.width * this.scale), Math.round(box.height * this.scale));
    return this.presentScale !== before;
  }

  fitPresentation(width = this.canvas.width, height = this.canvas.height) {
    this.presentScale = this.presentMost > 1
      ? this.engine.presentationPictureScale(this.presentMost, width, height, this.scale) : 1;
  }

  // Draws the frame, puts only its damaged rectangles into the canvas and
  // hands its result on.
  paint() {
    const canvas = this.canvas;
    if (canvas.width === 0 || canvas.height === 0) return;
    this.paintWaiting = document.hidden;
    if (this.paintWaiting) return;
    const frame = this.engine.frame({
      speed: this.speed,
      width: canvas.width,
      height: canvas.height,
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
    ++this.frames;
    this.firstFrameMs ??= performance.now();
    this.onFrame?.(frame);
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
    const canvas = this.canvas;
    if (width === canvas.width && height === canvas.height && !rescaled) return;
    canvas.width = width; // clears the canvas
    canvas.height = height;
    this.fitPresentation();
    this.engine.invalidate();
    this.paint(); // the system's paint request
  }
}
