// The help page (the help button and F1) and the presentation (the page
// full screen for a projector, the picture and the strip enlarged alike).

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

// "Präsentation": Escape leaves it, as it leaves any full screen. The
// enlargement is the module's, from the screen's height.
export function wirePresentation(engine, picture, apply, { programWindow, button }) {
  // Without the browser's full screen the style sheet hides the button.
  if (!document.fullscreenEnabled) return;
  button.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else programWindow.requestFullscreen().catch(() => {});
  });
  document.addEventListener('fullscreenchange', () => {
    const on = document.fullscreenElement !== null;
    const scale = on ? engine.presentationScale(screen.height) : 1;
    programWindow.classList.toggle('presenting', on);
    programWindow.style.setProperty('--present-scale', String(scale));
    button.setAttribute('aria-pressed', String(on));
    picture.presentScale = scale;
    apply(engine.presented(on));
  });
}
