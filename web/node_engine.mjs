// The engine under node, as the build step that asks it for the page's texts
// and the tests and benchmarks load it: the module's factory from its .js,
// its WebAssembly read from the .wasm beside it.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';
import { Engine } from './engine.js';

// `enginePath`: the module's .js (morvalis-engine.js), relative to the
// working folder or absolute.
export function loadEngine(enginePath) {
  const path = resolve(enginePath);
  return Engine.create(createRequire(import.meta.url)(path),
                       { wasmBinary: readFileSync(path.replace(/\.js$/, '.wasm')) });
}
