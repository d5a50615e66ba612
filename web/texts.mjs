// Writes the texts the page's elements name (data-text="Key" in index.html)
// as the module gives them, into a JSON file that pack_site.py fills into
// the page: the strip shows its words before the module has loaded, and
// the module stays the one place they come from.
//   node texts.mjs MORVALIS_ENGINE_JS INDEX_HTML OUT_JSON
import { readFileSync, writeFileSync } from 'node:fs';
import { loadEngine } from './node_engine.mjs';

const [enginePath, indexPath, outPath] = process.argv.slice(2);
const engine = await loadEngine(enginePath);
const keys = [...readFileSync(indexPath, 'utf8').matchAll(/data-text="(\w+)"/g)].map((m) => m[1]);
writeFileSync(outPath, `${JSON.stringify(Object.fromEntries(keys.map((key) => [key, engine.text(key)])), null, 1)}\n`);
