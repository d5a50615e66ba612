// The page's language. An address asks for one with ?lang=en (or #lang=en,
// read with the lesson's other settings, web/lesson.js); else the browser's
// languages decide, best first. The module speaks the first
// it has a catalogue for, German otherwise, and the visible choice (the
// "Language" selection) switches it at any time.

// The browser's languages, best first.
function browserTags() {
  return navigator.languages?.length ? [...navigator.languages] : [navigator.language ?? 'de'];
}

// The tags asked for, best first.
function wanted() {
  const asked = new URLSearchParams(window.location.search).get('lang');
  if (asked) return [asked];
  return browserTags();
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

// The first of `tags` that is one of `languages` (or a variant of one:
// "en-GB" is "en"), German when none is.
function firstOf(tags, languages) {
  for (const tag of tags) {
    const language = tag.toLowerCase().split(/[-_]/)[0];
    if (languages.includes(language)) return language;
  }
  return 'de';
}

// The choice without the module, for what the page shows when the module
// cannot run: the tags asked for (?lang=, else the browser's).
export function fallbackLanguage(languages) {
  return firstOf(wanted(), languages);
}

// The one of `languages` the browser's own languages choose, as the module
// chooses.
export function browserLanguage(languages) {
  return firstOf(browserTags(), languages);
}

// The site's web app manifest in the page's language (pack_site.py writes
// one for every language); the single file has none. Linked only now, and
// changed only with the language: Chromium reads a manifest linked from the
// start as the page loads and may keep it when the link changes meanwhile,
// so an English page could be installed under its German name.
function linkManifest(language) {
  if (!document.querySelector('meta[name="morvalis-manifest"]')) return;
  const href = language === 'de' ? 'manifest.webmanifest' : `manifest.${language}.webmanifest`;
  let link = document.querySelector('link[rel="manifest"]');
  if (!link) {
    link = document.createElement('link');
    link.rel = 'manifest';
    document.head.append(link);
  }
  if (link.getAttribute('href') !== href) link.setAttribute('href', href);
}

function use(engine, tags) {
  const language = engine.useLanguages(tags);
  document.documentElement.lang = language;
  linkManifest(language);
  return language;
}

// Chooses the language and fills the choice; `changed` runs after the user
// picks another one, to show its texts. `asked` is the language the
// address asks for, as the module read it (undefined: the browser's).
export function startLanguage(engine, changed, asked) {
  const language = use(engine, asked ? [asked] : browserTags());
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
    if (picked || asked) return;
    choice.value = use(engine, browserTags());
    changed();
  });
}
