// The strip's controls shown that lie closer than two pixels side by side
// (touching, two buttons read as one), as "id by id" lines: an expression
// the Firefox and WebKitGTK tests evaluate in the page.
(() => {
  const shown = [...document.querySelectorAll('.strip > *')].filter((e) => e.getClientRects().length > 0);
  const faults = [];
  shown.forEach((e, i) => {
    const a = e.getBoundingClientRect();
    for (const o of shown.slice(0, i)) {
      const b = o.getBoundingClientRect();
      if (a.left < b.right + 2 && b.left < a.right + 2 && a.top < b.bottom && b.top < a.bottom)
        faults.push(e.id + ' by ' + o.id);
    }
  });
  return faults;
})()
