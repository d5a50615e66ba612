// The browser front end: maps the page's events to the core's calls, one
// per user action, and applies what each answers in one function (apply).
// The rules, the timings and the texts are the module's; the modules beside
// this one each know their part of the page:
// the strip (strip.js), the picture and its frames (picture.js), what a
// screen reader hears (speech.js), help and presentation (help.js), and
// saving (saving.js, loaded when it is first wanted), the settings in the
// page's address and the link and embed code that hand them on (lesson.js).
import { Engine, inlineModule, runInlineScript } from './engine.js';
import { fallbackLanguage, startLanguage } from './language.js';
import { Sound } from './sound.js';
import { Picture } from './picture.js';
import { Speech } from './speech.js';
import { Strip } from './strip.js';
import { fitStrip, watchStrip } from './stripfit.js';
import { wireHelp, wirePresentation } from './help.js';
import { Lesson } from './lesson.js';

const $ = (id) => document.getElementById(id);
const programWindow = $('window');
watchStrip(programWindow); // before the module starts, so the strip does not jump
const pictureCanvas = $('Picture');

// `text` in `element`; where the element is marked data-marked, <b>…</b>
// in it is a name in bold.
function showText(element, text) {
  if (!element.hasAttribute('data-marked')) {
    element.textContent = text;
    return;
  }
  element.replaceChildren(...text.split(/(<b>.*?<\/b>)/).filter((part) => part).map((part) => {
    const name = /^<b>(.*)<\/b>$/.exec(part);
    if (!name) return document.createTextNode(part);
    const bold = document.createElement('b');
    bold.textContent = name[1];
    return bold;
  }));
}

// Elements name the text they show (data-text); the texts are the module's.
function showTexts(engine) {
  for (const element of document.querySelectorAll('[data-text]'))
    showText(element, engine.text(element.dataset.text));
  pictureCanvas.setAttribute('aria-label', `${engine.text('PictureName')}: ${engine.text('PictureSummary')}`);
}

// A module the page needs only later: its file beside the page, or in the
// single file the inert script block that carries its text.
function loadLater(name) {
  const inside = document.querySelector(`script[data-module="${name}"]`);
  return import(inside ? URL.createObjectURL(new Blob([inside.textContent], { type: 'text/javascript' }))
                       : `./${name}`);
}

// The export code is loaded when the saving panel (kSaveMenu) is first
// opened; a press that comes before it waits for it.
function wireSaving(engine) {
  let saving = null;
  const load = () => {
    saving ??= loadLater('saving.js').then(({ Saving }) => new Saving(engine, {
      length: $('SaveLength'), progress: $('SaveProgress'), status: $('SaveStatus'),
    }));
    return saving;
  };
  $('Saving').addEventListener('toggle', (event) => {
    if (event.target.open) load();
  });
  $('SavePicture').addEventListener('click', () => load().then((s) => s.savePicture()));
  $('SaveAnimation').addEventListener('click', () => load().then((s) => s.saveAnimation()));
}

// Slow motion and the steps of the stopped clocks: the strip's choice and
// buttons, and the desktop's keys on the picture (→ and ← by 1/50 s, with
// Shift to the next or previous reflection).
function wireSteps(engine, apply, slowMotion) {
  slowMotion.addEventListener('change', () => apply(engine.setRate(Number(slowMotion.value))));
  const buttons = {
    StepBack: () => engine.stepUnits(-1),
    StepForward: () => engine.stepUnits(1),
    PreviousReflection: () => engine.stepReflection(-1),
    NextReflection: () => engine.stepReflection(1),
    Continue: () => engine.continueClocks(),
  };
  for (const [id, act] of Object.entries(buttons)) $(id).addEventListener('click', () => apply(act()));
  pictureCanvas.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey) return;
    const direction = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
    if (!direction) return;
    event.preventDefault();
    apply(event.shiftKey ? engine.stepReflection(direction) : engine.stepUnits(direction));
  });
}

function startPage(engine) {
  // The settings the address asks for, the language first.
  const lesson = new Lesson(engine);
  // Another language, chosen or followed: its texts, its decimal separator,
  // its picture.
  startLanguage(engine, () => {
    showTexts(engine);
    strip.showCaption();
    // The frame shown keeps its own words for the field and the explanation.
    nameMovingFrameButton();
    if (engine.movingFrame) apply(engine.setMovingFrame(true));
    fitStrip(programWindow);
    strip.followLanguage();
    picture.paint();
  }, lesson.language);
  showTexts(engine);
  const speech = new Speech(engine, { picture: pictureCanvas, description: $('PictureDescription'), announcer: $('announcer') });
  const picture = new Picture(engine, speech, { canvas: pictureCanvas });
  // The clocks' clicks: found with every frame, silenced by the button.
  const sound = new Sound(engine);
  const soundButton = $('SoundButton');
  const movingFrameButton = $('MovingFrameButton');
  // Where the button shows only the clocks' letters, its name is its tooltip.
  const nameMovingFrameButton = () => { movingFrameButton.title = engine.text('SeenFromMovingClock'); };
  nameMovingFrameButton();
  const triangleButton = $('TriangleButton');
  const timeLabel = $('TimeLabel');
  const slowMotion = $('SlowMotion');
  const steps = $('Steps');
  let strip = null;
  // What the core answered to an action, field by field in its order (see
  // core/Program.h).
  function apply(result) {
    if (result.timerRunning !== undefined) picture.followClock();
    if (result.caption !== undefined) strip.showCaption();
    if (result.clicks) sound.queue(result.clicks);
    if (result.timeLabel !== undefined && timeLabel.textContent !== result.timeLabel)
      timeLabel.textContent = result.timeLabel;
    if (result.framed) speech.describe(engine.descriptionFrame());
    if (result.tell) speech.describe(result.tell === 'speed' ? engine.descriptionUrgeSpeed() : engine.descriptionUrge());
    if (result.soundOn !== undefined) {
      sound.switchTo(result.soundOn);
      soundButton.setAttribute('aria-pressed', String(result.soundOn));
    }
    if (result.movingFrame !== undefined) movingFrameButton.setAttribute('aria-pressed', String(result.movingFrame));
    if (result.speedCaption !== undefined) $('SpeedCaption').textContent = result.speedCaption;
    if (result.explanation !== undefined) $('Explanation').textContent = result.explanation;
    // The new words take their room as another language's would.
    if (result.speedCaption !== undefined || result.explanation !== undefined) fitStrip(programWindow);
    if (result.triangle !== undefined) triangleButton.setAttribute('aria-pressed', String(result.triangle));
    if (result.drawNow) picture.paint();
    if (result.announcement !== undefined) speech.say(result.announcement);
    if (result.rate !== undefined) slowMotion.value = String(result.rate);
    if (result.stepping !== undefined) steps.classList.toggle('running', !result.stepping);
  }
  picture.onFrame = apply;
  soundButton.addEventListener('click', () => apply(engine.soundToggle()));
  wireSteps(engine, apply, slowMotion);
  movingFrameButton.addEventListener('click', () => apply(engine.setMovingFrame(!engine.movingFrame)));
  triangleButton.addEventListener('click', () => apply(engine.setTriangle(!engine.triangle)));
  strip = new Strip(engine, { button: $('StartButton'), field: $('Speed'), spinButton: $('SpeedButton') }, {
    onSpeed(value, changed) {
      picture.speed = value;
      if (changed) apply(engine.speedChanged());
      else picture.paint(); // the same speed, read with another separator
    },
    onButton: pressButton,
  });
  // The desktop's Button1Click.
  function pressButton() {
    apply(engine.pressButton());
  }
  strip.start();
  picture.speed = strip.speed;
  speech.start();
  picture.start();
  wireHelp($('HelpButton'));
  wirePresentation(engine, picture, apply, { programWindow, button: $('Present') });
  fitStrip(programWindow); // judged again on every control shown
  wireSaving(engine);
  $('CopyPicture').addEventListener('click', () => picture.copy());
  // Inside a learning platform's frame the page waits to be used: taking
  // the focus would scroll the platform's page to it.
  if (window.self === window.top) focusQuietly($('StartButton'));
  // The desktop's FormShow.
  apply(engine.show());
  lesson.start({ strip, apply, pressButton, picture, programWindow, presentButton: $('Present') });
  lesson.wireLink(strip, (text) => speech.say(text), {
    copyLink: $('CopyLink'), linkField: $('LinkAddress'), status: $('LinkStatus'), embed: $('Embed'),
    embedBox: $('EmbedBox'), embedCode: $('EmbedCode'), copyCode: $('CopyEmbedCode'), closeEmbed: $('CloseEmbed'),
  });
  return { picture, pressButton, sound };
}

// The focus the page starts with shows its ring only once a key is used:
// a phone's user never sees a ring where nothing was pressed, a keyboard's
// sees it from the first key on.
function focusQuietly(element) {
  const root = document.documentElement;
  root.classList.add('quiet-focus');
  window.addEventListener('keydown', () => root.classList.remove('quiet-focus'), { once: true, capture: true });
  element.focus({ preventScroll: true, focusVisible: false });
}

// The message stands in every language: the page's own is shown.
function showNoWebAssembly() {
  programWindow.hidden = true;
  const message = $('no-wasm');
  const parts = [...message.children];
  const language = fallbackLanguage(parts.map((part) => part.lang));
  for (const part of parts) part.hidden = part.lang !== language;
  document.documentElement.lang = language;
  message.hidden = false;
}

async function main() {
  if (typeof WebAssembly !== 'object') {
    showNoWebAssembly();
    return;
  }
  let engine;
  try {
    const wasm = inlineModule($('morvalis-wasm'));
    await runInlineScript($('morvalis-engine'));
    if (typeof globalThis.createMorvalisModule !== 'function') throw new Error('the module\'s script is missing');
    engine = await Engine.create(globalThis.createMorvalisModule, wasm);
  } catch (error) {
    console.warn('Morvalis: the WebAssembly module could not start', error);
    showNoWebAssembly();
    return;
  }
  // The browser may paint the controls and handle input between compiling
  // the module and setting up the page: no single long task at start.
  await new Promise((resolve) => setTimeout(resolve));
  const { picture, pressButton, sound } = startPage(engine);
  // Test hooks, used only by the browser tests: fixTick(ms) holds the
  // module's clock (null lets it run again); frames() counts drawn frames;
  // ticking() tells whether the timer is set; textEm() is the picture's
  // text size; showAt(ms) below.
  globalThis.morvalisTest = {
    fixTick: (ms) => engine.fixTick(ms),
    frames: () => picture.frames,
    ticking: () => picture.timer !== null,
    get firstFrameMs() {
      return picture.firstFrameMs;
    },
    paint: () => picture.paint(),
    // The em of the picture's text in CSS pixels.
    textEm: () => engine.textEm / picture.scale,
    // The picture `ms` into the scene, stopped there, reached by the clocks'
    // own events: started at tick 0, drawn at `ms`, stopped. The clock stays
    // held at `ms`.
    showAt: (ms) => {
      engine.fixTick(0);
      if (engine.running) pressButton();
      pressButton();
      engine.fixTick(ms);
      picture.paint();
      pressButton();
    },
    sound,
  };
}

main();
