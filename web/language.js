// The page's language. An embedding page asks for one with ?lang=en; else
// the browser's languages decide, best first. The module speaks the first
// it has a catalogue for, German otherwise, and the visible choice (the
// "Language" selection) switches it at any time.

// The tags asked for, best first.
function wanted() {
  const asked = new URLSearchParams(window.location.search).get('lang');
  if (asked) return [asked];
  return navigator.languages?.length ? [...navigator.languages] : [navigator.language ?? 'de'];
}

// A language's own name for itself ("Deutsch", "English").
function ownName(code) {
  try {
    const name = new Intl.DisplayNames([code], { type: 'language' }).of(code);
    return name ? name.charAt(0).toLocaleUpperCase(code) + name.slice(1) : code;
  } catch {
    return code;
  }
}

// The first of the tags asked for that is one of `languages` (or a variant
// of one: "en-GB" is "en"), German when none is: the choice without the
// module, for what the page shows when the module cannot run.
export function fallbackLanguage(languages) {
  for (const tag of wanted()) {
    const language = tag.toLowerCase().split(/[-_]/)[0];
    if (languages.includes(language)) return language;
  }
  return 'de';
}

// The site's web app manifest in the page's language (pack_site.py writes
// one for every language); the single file has none.
function linkManifest(language) {
  const link = document.querySelector('link[rel="manifest"]');
  if (link) link.setAttribute('href', language === 'de' ? 'manifest.webmanifest' : `manifest.${language}.webmanifest`);
}

function use(engine, tags) {
  const language = engine.useLanguages(tags);
  document.documentElement.lang = language;
  linkManifest(language);
  return language;
}

// Chooses the language and fills the choice; `changed` runs after the user
// picks another one, to show its texts.
export function startLanguage(engine, changed) {
  const language = use(engine, wanted());
  const choice = document.getElementById('Language');
  choice.replaceChildren(...engine.languages().map((code) => {
    const option = document.createElement('option');
    option.value = code;
    option.lang = code;
    option.textContent = ownName(code);
    return option;
  }));
  choice.value = language;
  let picked = false;
  choice.addEventListener('change', () => {
    picked = true;
    use(engine, [choice.value]);
    changed();
  });
  // The browser's languages changed: the page follows them, unless it was
  // told its language (?lang=) or the user picked one.
  window.addEventListener('languagechange', () => {
    if (picked || new URLSearchParams(window.location.search).has('lang')) return;
    choice.value = use(engine, wanted());
    changed();
  });
}
