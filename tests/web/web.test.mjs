// The web edition's tests, each case a test of node's own runner:
//   number-texts, core        the GoogleTest suites of the number texts and
//                             of the core, as WebAssembly under node
//   pixel-parity              WebAssembly frames equal the native raster frames
//   browser: CASE             the single file in headless Chromium, network
//                             off, checked by axe-core (npm, in tests/web)
//   sound                     the page's clicks, recorded from its audio graph
//   devices: CASE             phone, tablet and touch-laptop shapes with touch,
//                             a hidden page and an embedded one, in Chromium
//   firefox, webkit           the single file in Firefox ESR and WebKitGTK
//   site                      the site over HTTP: installable, works offline
//   lesson: CASE              the settings in an address, the copied link and
//                             the embed code in a frame, in Chromium
//   network                   a whole session asks for nothing beyond the
//                             page's own files (the single file and the site)
//   lighthouse                the single file's Lighthouse mobile score >= 82
// tools/test_web.sh builds what they need and runs them; one by name:
//   MORVALIS_NATIVE_BUILD=build MORVALIS_WEB_BUILD=build-web \
//     node --test --test-name-pattern='^browser: english$' tests/web/web.test.mjs
// A failing case's message holds the script's whole output.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '../..');
const native = resolve(process.env.MORVALIS_NATIVE_BUILD ?? join(root, 'build'));
const web = resolve(process.env.MORVALIS_WEB_BUILD ?? join(root, 'build-web'));
const html = join(web, 'morvalis.html');
const renderFrame = join(native, 'tools/render_frame');
const exporter = join(native, 'export/morvalis-export');
// Debian's Python, with Selenium and Pillow.
const python = '/usr/bin/python3';
// A browser that hangs fails its case instead of stalling the run.
const BROWSER_MS = 180_000;

// Runs a command to its end; passes when it exits with 0.
async function passes(command, args, { env = {}, timeout = 0 } = {}) {
  const { code, signal, output } = await new Promise((done, fail) => {
    const child = spawn(command, args, {
      env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'], timeout, killSignal: 'SIGKILL',
    });
    let text = '';
    child.stdout.on('data', (data) => { text += data; });
    child.stderr.on('data', (data) => { text += data; });
    child.on('error', fail);
    child.on('close', (status, stopped) => done({ code: status, signal: stopped, output: text }));
  });
  const how = signal ? `was stopped (${signal}, ${timeout / 1000} s)` : `exited with ${code}`;
  assert.ok(code === 0, `${[command, ...args].join(' ')} ${how}:\n${output}`);
}

// The cases a Python script runs (see webcheck.chosen), asked of the script.
function casesOf(script, args) {
  const listed = spawnSync(python, [join(here, script), ...args], {
    env: { ...process.env, MORVALIS_WEB_LIST: '1' }, encoding: 'utf8',
  });
  if (listed.status !== 0) return null;
  return listed.stdout.split('\n').filter((line) => line && !line.includes(' test: '));
}

// A test per case of a Python script; one failing test when the script
// cannot even name them.
function pythonCases(stage, script, args, options = {}) {
  const cases = casesOf(script, args);
  if (cases === null) {
    test(`${stage}: cases`, () => passes(python, [join(here, script), ...args], { env: { MORVALIS_WEB_LIST: '1' } }));
    return;
  }
  for (const name of cases) {
    test(`${stage}: ${name}`, () => passes(python, [join(here, script), ...args],
      { ...options, env: { MORVALIS_WEB_CASE: name } }));
  }
}

test('number-texts', () => passes('node', [join(web, 'wasm/tests/web/web_number_text_test.js')]));
test('core', () => passes('node', [join(web, 'wasm/tests/web/web_core_test.js')]));
test('pixel-parity', () => passes('node', [join(here, 'pixel_parity.mjs'), join(web, 'wasm/web/morvalis-engine.js'),
  renderFrame]));
pythonCases('browser', 'browser_test.py', [html, renderFrame, exporter]);
test('sound', () => passes(python, [join(here, 'sound_test.py'), html], { timeout: BROWSER_MS }));
pythonCases('devices', 'devices_test.py', [html], { timeout: BROWSER_MS });
test('firefox', () => passes('node', ['--experimental-websocket', '--no-warnings', join(here, 'firefox_test.mjs'), html],
  { timeout: BROWSER_MS }));
test('webkit', () => passes(python, [join(here, 'webkit_test.py'), html], { timeout: BROWSER_MS }));
test('site', () => passes(python, [join(here, 'site_test.py'), join(web, 'site')], { timeout: BROWSER_MS }));
// The settings in an address, the copied link and the embed code.
pythonCases('lesson', 'lesson_test.py', [html], { timeout: BROWSER_MS });
// A whole session, the single file and the site, asks for nothing beyond the
// page's own files.
test('network', () => passes(python, [join(here, 'network_test.py'), html, join(web, 'site')], { timeout: BROWSER_MS }));
test('lighthouse', () => passes('node', [join(here, 'lighthouse_score.mjs'), html, '--min', '82'],
  { timeout: BROWSER_MS }));
