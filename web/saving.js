// Saving: the files are the module's; the page offers them as downloads.
// Loaded only when the saving panel (kSaveMenu) is first opened (see page.js).
export class Saving {
  constructor(engine, { length, progress, status }) {
    this.engine = engine;
    this.length = length;
    this.progress = progress;
    this.status = status;
    this.recording = false;
  }

  savePicture() {
    this.offer(this.engine.pngFile(), 'image/png');
  }

  // Made step by step; between the steps the page keeps drawing and shows
  // how far it got. A second press while it runs does nothing.
  async saveAnimation() {
    if (this.recording) return;
    this.recording = true;
    const { engine, progress } = this;
    this.status.textContent = engine.text('SavingAnimation');
    const steps = engine.gifStart(Number(this.length.value));
    progress.max = Math.max(steps, 1);
    progress.value = 0;
    progress.hidden = false;
    let done = 0;
    while (steps > 0 && done >= 0 && done < steps) {
      await new Promise((resolve) => setTimeout(resolve, 0));
      done = engine.gifStep();
      progress.value = Math.max(done, 0);
    }
    progress.hidden = true;
    this.recording = false;
    this.offer(engine.gifFile(), 'image/gif');
  }

  offer(file, type) {
    this.status.textContent = file ? '' : this.engine.text('SaveFailed');
    if (!file) return;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([file.bytes], { type }));
    link.download = file.name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
}
