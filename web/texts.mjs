// Writes the texts the page's elements name (data-text="Key" in index.html)
// and the web app manifest's, in every language the module speaks, as the
// module gives them, into a JSON file for pack_site.py: { "de": { "Start":
// "Uhren starten", … }, "en": { … } }, German first. The page shows its words
// before the module has loaded, its fallbacks stand in every language, and
// the module stays the one place the texts come from.
//   node texts.mjs MORVALIS_ENGINE_JS INDEX_HTML OUT_JSON
import { readFileSync, writeFileSync } from 'node:fs';
import { loadEngine } from './node_engine.mjs';

const MANIFEST_KEYS = ['ManifestName', 'ManifestDescription'];

const [enginePath, indexPath, outPath] = process.argv.slice(2);
const engine = await loadEngine(enginePath);
const keys = [...readFileSync(indexPath, 'utf8').matchAll(/data-text="(\w+)"/g)].map((m) => m[1]).concat(MANIFEST_KEYS);
const texts = {};
for (const language of engine.languages()) {
  if (engine.useLanguages([language]) !== language) throw new Error(`texts.mjs: the module cannot speak ${language}`);
  texts[language] = Object.fromEntries(keys.map((key) => {
    const text = engine.text(key);
    if (!text) throw new Error(`texts.mjs: the module has no text "${key}"`);
    return [key, text];
  }));
}
writeFileSync(outPath, `${JSON.stringify(texts, null, 1)}\n`);
