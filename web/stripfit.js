// The strip's layout: the desktop form's places, or rows that flow (the
// style sheet's rules for #window.flow). The rows flow in narrow windows
// and on touch screens, and wherever the texts shown (another language's)
// do not fit their places on the desktop form, as the strip is shown: in a
// presentation enlarged.
// The query is the window's own (data-flow-query), which the page's first
// layout already follows.
const flowQuery = (programWindow) => programWindow.dataset.flowQuery;

// Controls side by side keep at least this gap: touching, two buttons read
// as one.
const LEAST_GAP = 2;

function tooClose(a, b) {
  return a.left < b.right + LEAST_GAP && b.left < a.right + LEAST_GAP && a.top < b.bottom && b.top < a.bottom;
}

// Whether every control shown, on the desktop form's places, lies clear of
// the others (LEAST_GAP apart) and inside the window, with the button's
// captions inside the button.
function textsFitTheirPlaces(programWindow) {
  const right = programWindow.getBoundingClientRect().right;
  const boxes = [...programWindow.querySelectorAll('.strip > *')]
    .filter((control) => control.getClientRects().length > 0)
    .map((control) => control.getBoundingClientRect());
  const button = document.getElementById('StartButton');
  return button.scrollWidth <= button.clientWidth
    && boxes.every((box, i) => box.right <= right && boxes.slice(0, i).every((other) => !tooClose(box, other)));
}

// How far below the strip's top its rows end: the lowest bottom of the
// controls shown (the strip itself may be as high as its place, beside the
// picture).
function rowsHeight(strip) {
  const top = strip.getBoundingClientRect().top;
  return Math.max(...[...strip.children].map((control) => control.getBoundingClientRect().bottom)) - top;
}

// In flowing rows a button with a short form (its .letters) shows its name
// where the strip has room for it, and its short form where the name would
// cost the strip a row or not fit the button; its name stays its accessible
// name and tooltip.
function fitShortForms(programWindow) {
  for (const letters of programWindow.querySelectorAll('.strip > button > .letters')) {
    const button = letters.parentElement;
    button.classList.remove('short');
    if (!programWindow.classList.contains('flow')) continue;
    const named = rowsHeight(button.parentElement);
    const cut = button.scrollWidth > button.clientWidth;
    button.classList.add('short');
    if (!cut && rowsHeight(button.parentElement) >= named) button.classList.remove('short');
  }
}

// Chooses the strip's layout for what it shows now; again after a change of
// language, of the window's size, of the presentation or of a control shown.
export function fitStrip(programWindow) {
  const narrow = window.matchMedia(flowQuery(programWindow)).matches;
  // Judged on the desktop form's places.
  programWindow.classList.remove('flow');
  programWindow.classList.toggle('flow', narrow || !textsFitTheirPlaces(programWindow));
  fitShortForms(programWindow);
}

// Fits the strip now and whenever the window or the pointer changes.
export function watchStrip(programWindow) {
  fitStrip(programWindow);
  window.addEventListener('resize', () => fitStrip(programWindow));
  window.matchMedia(flowQuery(programWindow)).addEventListener('change', () => fitStrip(programWindow));
}
