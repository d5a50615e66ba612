// The help page (the help button and F1) and the presentation (the page
// full screen for a projector, the picture and the strip enlarged alike).
import { fitStrip } from './stripfit.js';

// The width of the desktop form, whose places the strip keeps.
const FORM_WIDTH = 1008;

// The help page in the page's language (help.html is German): beside the
// site's page, or inside the single file.
export function showHelp() {
  const language = document.documentElement.lang;
  const inside = document.getElementById(`help-page-${language}`) ?? document.getElementById('help-page');
  // The single file keeps "</script" inside the block as "<\/script". The
  // teachers' tasks link to the page itself ("./?v=0.6"), which a help held
  // in a blob cannot reach: there they name the file, with the settings in
  // its fragment, which every file viewer keeps.
  const here = window.location.href.split(/[?#]/)[0].replaceAll('&', '&amp;').replaceAll('"', '&quot;');
  const page = inside?.textContent.replaceAll('<\\/script', '</script').replaceAll('href="./?', `href="${here}#`);
  const address = inside ? URL.createObjectURL(new Blob([page], { type: 'text/html' }))
                         : language === 'de' ? 'help.html' : `help.${language}.html`;
  window.open(address, 'morvalis-help');
}

// F1 and Shift+F1 as on the desktop.
export function wireHelp(button) {
  button.addEventListener('click', () => showHelp());
  window.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey || event.key !== 'F1') return;
    event.preventDefault();
    showHelp();
  });
}

// The presentation (kPresentation): Escape leaves it, as it leaves any full
// screen. The enlargement is the module's, from the screen's height, and no
// more than keeps the form's width on the screen: on a 4:3 or 5:4 projector the strip
// then keeps its places and the picture its composition beside the dials,
// with clocks larger than in the window. Both grow no further than keeps the
// clocks as tall as the window drew them: from a maximized window on 16:9
// the enlarged strip and texts would take more height than the browser's
// bars gave.
export function wirePresentation(engine, picture, apply, { programWindow, button }) {
  // Without the browser's full screen the style sheet hides the button.
  if (!document.fullscreenEnabled) return;
  button.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else programWindow.requestFullscreen().catch(() => {});
  });
  // The enlargement for the box the page has now; whether the picture's
  // scale changed. Judged again on every resize while presenting: some
  // engines (WebKitGTK) announce the full screen before the window has grown
  // to it.
  const enlarge = (on) => {
    const most = on ? Math.min(engine.presentationScale(screen.height), Math.max(1, screen.width / FORM_WIDTH)) : 1;
    const scaleStrip = (scale) => {
      programWindow.style.setProperty('--present-scale', String(scale));
      fitStrip(programWindow);
    };
    scaleStrip(most);
    let scale = most;
    if (most > 1) {
      // What the fully enlarged strip leaves the picture, read at once.
      const ratio = picture.scale;
      const whole = programWindow.getBoundingClientRect().height * ratio;
      const box = picture.canvas.getBoundingClientRect();
      scale = engine.presentationStripScale(most, Math.round(box.width * ratio), Math.round(whole),
                                            Math.round(box.height * ratio), ratio);
      if (scale !== most) scaleStrip(scale);
    }
    return picture.present(scale);
  };
  document.addEventListener('fullscreenchange', () => {
    const on = document.fullscreenElement !== null;
    programWindow.classList.toggle('presenting', on);
    enlarge(on);
    button.setAttribute('aria-pressed', String(on));
    apply(engine.presented(on));
  });
  window.addEventListener('resize', () => {
    // A new box repaints the picture itself; a new scale alone does not.
    if (programWindow.classList.contains('presenting') && enlarge(true)) picture.paint();
  });
}
