// The clocks' clicks in the browser. The module finds them with every frame
// (which clock, how long after the frame); this plays them through the Web
// Audio API, each started ahead at its time on the audio clock, so the
// frame timer's jitter is not heard. The audio context is made and started
// by the user's switching the sound on, as browsers ask.
export class Sound {
  constructor(engine) {
    this.engine = engine;
    this.lateSeconds = engine.lateClickSeconds;
    this.on = false;
    this.context = null;
    this.output = null; // every click passes here on its way out
    this.clicks = null; // the resting and the moving clock's buffers
    this.queued = new Set(); // { source, when } not yet ended
    this.offset = undefined; // see follow()
    this.offsetAt = 0;
  }

  // The sound as the core switched it (a result's `soundOn`).
  switchTo(on) {
    this.on = on;
    if (on) this.open();
    else this.dropAfter(-Infinity);
  }

  open() {
    if (this.context === null) {
      const Context = globalThis.AudioContext ?? globalThis.webkitAudioContext;
      if (!Context) return;
      this.context = new Context({ latencyHint: 'interactive' });
      this.output = this.context.createGain();
      this.output.connect(this.context.destination);
      const rate = this.context.sampleRate;
      this.clicks = [false, true].map((moving) => {
        const samples = this.engine.click(moving, rate);
        const buffer = this.context.createBuffer(1, samples.length, rate);
        buffer.getChannelData(0).set(samples);
        return buffer;
      });
    }
    this.context.resume().catch(() => {});
  }

  // A result's clicks, after every frame and after the button (whose
  // restart drops what is queued).
  queue(batch) {
    if (this.context === null) return;
    const frameAt = this.audioTime(batch.frameTick);
    if (batch.dropLater) this.dropAfter(frameAt);
    for (const click of batch.clicks) this.play(click.moving, frameAt + click.delayMs / 1000);
  }

  // The audio clock's time of the module's tick (performance.now() in ms,
  // wrapped to 32 bits), as it will be heard.
  audioTime(tick) {
    const now = performance.now();
    const frameMs = now - (((Math.floor(now) >>> 0) - tick) | 0);
    this.follow(now);
    return this.offset + frameMs / 1000;
  }

  // The audio clock less the page's (s), as the output timestamps tell it.
  // Followed by at most 10 ms a second, so a hiccup of the audio clock does
  // not shift the rhythm at once (the clicks keep their spacing on the audio
  // clock); taken afresh after a jump, as after a hidden page.
  follow(now) {
    const stamp = this.context.getOutputTimestamp?.();
    const measured = stamp && stamp.performanceTime > 0
      ? stamp.contextTime - stamp.performanceTime / 1000
      : this.context.currentTime - now / 1000;
    if (this.offset === undefined || Math.abs(measured - this.offset) > 0.25) {
      this.offset = measured;
    } else {
      const step = ((now - this.offsetAt) / 1000) * 0.01;
      this.offset += Math.max(-step, Math.min(step, measured - this.offset));
    }
    this.offsetAt = now;
  }

  play(moving, when) {
    // One that is due long ago (the page was busy) is not played at all.
    if (when < this.context.currentTime - this.lateSeconds) return;
    const source = this.context.createBufferSource();
    source.buffer = this.clicks[moving ? 1 : 0];
    source.connect(this.output);
    const entry = { source, when };
    source.onended = () => this.queued.delete(entry);
    source.start(Math.max(when, this.context.currentTime));
    this.queued.add(entry);
  }

  // Clicks due after `when` belong to a scene that is over.
  dropAfter(when) {
    for (const entry of this.queued) {
      if (entry.when <= when) continue;
      entry.source.onended = null;
      entry.source.stop();
      entry.source.disconnect();
      this.queued.delete(entry);
    }
  }
}
