// A lesson in a link: the settings the page's address asks for, applied at
// start-up through the same actions as the controls; the saving panel's
// link and embed buttons (kCopyLink, kEmbed) hand the current settings on.
// The module reads and writes the addresses (core/LessonLink.h); nothing of
// an address is ever written into the page as markup, and the embed code is
// shown as the text of a field.
import { browserLanguage } from './language.js';

export class Lesson {
  // Reads the page's own address (query, or fragment for the single file);
  // each parameter left out is named in the console.
  constructor(engine) {
    this.engine = engine;
    const { warnings, ...settings } = engine.lessonRead(window.location.href);
    for (const warning of warnings) console.warn(warning);
    this.settings = settings;
  }

  // The language the address asks for, if any ("en"): it takes the place of
  // the browser's languages.
  get language() {
    return this.settings.language;
  }

  // Applies the settings after the page's first result (the window shown),
  // in the order of the link: the speed as if typed (the time restarts at
  // 0), the options, the presentation, and last the clocks' start.
  // `apply` is the page's one apply function, `pressButton` the button's
  // action.
  start({ strip, apply, pressButton, picture, programWindow, presentButton }) {
    const { engine, settings } = this;
    if (settings.speed !== undefined) strip.setText(engine.write(settings.speed));
    this.option('slow', settings.slow, 'setRate', (k) => apply(engine.setRate(k)));
    this.option('triangle', settings.triangle, 'setTriangle', (on) => apply(engine.setTriangle(on)));
    this.option('frame', settings.frame, 'setMovingFrame', (frame) => apply(engine.setMovingFrame(frame === 'moving')));
    if (settings.present) presentOnFirstPress(programWindow, presentButton);
    if (settings.run) afterFirstFrame(picture, () => {
      if (!engine.running) pressButton();
    });
  }

  // An option is applied where this edition has its action.
  option(name, value, action, set) {
    if (value === undefined) return;
    if (typeof this.engine[action] === 'function') set(value);
    else console.warn(`Morvalis: address parameter ${name} left out: this page has no such option`);
  }

  // The settings of this moment, as the link hands them on. The language
  // goes into the link only where it is not the one the browser's languages
  // choose, so that a link otherwise follows each reader's browser.
  current(strip) {
    const language = document.documentElement.lang;
    return {
      language: language !== browserLanguage(this.engine.languages()) ? language : '',
      speed: strip.speed,
      slow: this.engine.slow,
      triangle: this.engine.triangle,
      frame: this.engine.movingFrame ? 'moving' : 'resting',
      present: document.fullscreenElement != null,
      run: this.engine.running,
    };
  }

  link(strip) {
    return this.engine.lessonLink(window.location.href, this.current(strip));
  }

  // The link and embed buttons and the embed box's copy and close buttons
  // (kCopyLink, kEmbed, kCopyEmbedCode, kCloseEmbed). Each outcome is shown
  // beside the buttons and said to a screen reader (`say`).
  wireLink(strip, say, { copyLink, linkField, status, embed, embedBox, embedCode, copyCode, closeEmbed }) {
    const { engine } = this;
    const tell = (key) => {
      const text = engine.text(key);
      status.textContent = text;
      say(text);
    };
    copyLink.addEventListener('click', async () => {
      const link = this.link(strip);
      linkField.value = link;
      if (await copied(link)) {
        linkField.hidden = true;
        tell('LinkCopied');
        return;
      }
      // Refused: the address stands selected, for the reader's own Ctrl+C.
      linkField.hidden = false;
      linkField.focus();
      linkField.select();
      tell('CopyRefused');
    });
    embed.addEventListener('click', () => {
      embedCode.value = engine.embedCode(this.link(strip));
      embedBox.hidden = false;
      embed.setAttribute('aria-expanded', 'true');
      status.textContent = '';
      embedCode.focus();
      embedCode.select();
    });
    copyCode.addEventListener('click', async () => {
      if (await copied(embedCode.value)) {
        tell('EmbedCodeCopied');
        return;
      }
      embedCode.focus();
      embedCode.select();
      tell('CopyRefused');
    });
    const close = () => {
      embedBox.hidden = true;
      embed.setAttribute('aria-expanded', 'false');
      embed.focus();
    };
    closeEmbed.addEventListener('click', close);
    embedBox.addEventListener('keydown', (event) => {
      if (event.key !== 'Escape' || document.fullscreenElement) return;
      event.preventDefault();
      close();
    });
  }
}

// Whether the browser took `text` onto the clipboard.
async function copied(text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}

// A browser enters full screen only on a user's gesture, so a link's
// presentation begins with the first click or key press anywhere on the
// page, which also does what it does anyway (a click on the picture, the
// first press of the button). The presentation button itself and Escape
// keep their own meaning.
function presentOnFirstPress(programWindow, presentButton) {
  if (!document.fullscreenEnabled) {
    console.warn('Morvalis: address parameter present left out: full screen is not allowed here'
      + (window.self !== window.top ? ' (an embedding frame needs allow="fullscreen")' : ''));
    return;
  }
  const types = ['click', 'keydown'];
  const stop = () => {
    for (const type of types) window.removeEventListener(type, begin, true);
    document.removeEventListener('fullscreenchange', stop);
  };
  function begin(event) {
    if (document.fullscreenElement) return stop();
    if (event.target === presentButton || (event.type === 'keydown' && event.key === 'Escape')) return;
    programWindow.requestFullscreen().then(stop, () => {});
  }
  for (const type of types) window.addEventListener(type, begin, true);
  document.addEventListener('fullscreenchange', stop);
}

// `run` once the picture has been drawn: the clocks start when there is
// something to see (a hidden page draws nothing until it is shown).
function afterFirstFrame(picture, run) {
  if (picture.frames > 0) {
    run();
    return;
  }
  const follow = picture.onFrame;
  picture.onFrame = (frame) => {
    picture.onFrame = follow;
    follow?.(frame);
    run();
  };
}
