// The single file in Firefox ESR, headless, driven through WebDriver BiDi
// (Firefox's own remote protocol; no geckodriver):
//   node --experimental-websocket firefox_test.mjs MORVALIS_HTML [SCREENSHOT_DIR]
// Opened from disk, the page shows the picture, starts and stops the
// clocks, and takes a typed speed.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const [htmlPath, screenshots] = process.argv.slice(2);
const failures = [];

function check(condition, what) {
  console.log(`${condition ? 'ok  ' : 'FAIL'}  ${what}`);
  if (!condition) failures.push(what);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A fresh profile that never reaches the network and speaks German.
function makeProfile() {
  const profile = mkdtempSync(join(tmpdir(), 'morvalis-firefox-'));
  const prefs = {
    'intl.accept_languages': 'de-DE',
    'intl.locale.requested': 'de-DE',
    'browser.shell.checkDefaultBrowser': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.reportingpolicy.firstRun': false,
    'app.update.disabledForTesting': true,
    'network.proxy.type': 0,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
  };
  writeFileSync(join(profile, 'user.js'),
                Object.entries(prefs).map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});\n`).join(''));
  return profile;
}

// Starts Firefox and resolves with the BiDi address it reports.
function startFirefox(profile) {
  const firefox = spawn('firefox-esr', ['--headless', '--no-remote', '--profile', profile,
                                        '--remote-debugging-port', '0', '--width', '1008', '--height', '706'],
                        { stdio: ['ignore', 'ignore', 'pipe'] });
  const address = new Promise((done, fail) => {
    let seen = '';
    firefox.stderr.on('data', (chunk) => {
      seen += chunk;
      const match = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(seen);
      if (match) done(match[1]);
    });
    firefox.on('exit', (code) => fail(new Error(`firefox exited (${code}): ${seen}`)));
    setTimeout(() => fail(new Error(`no BiDi address within 60 s: ${seen}`)), 60000);
  });
  return { firefox, address };
}

class Bidi {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.pending = new Map();
    socket.addEventListener('message', (event) => {
      const message = JSON.parse(event.data);
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      if (message.type === 'error') waiting.fail(new Error(`${message.error}: ${message.message}`));
      else waiting.done(message.result);
    });
  }

  static async connect(url) {
    const socket = new WebSocket(url);
    await new Promise((done, fail) => {
      socket.addEventListener('open', done);
      socket.addEventListener('error', fail);
    });
    return new Bidi(socket);
  }

  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((done, fail) => this.pending.set(id, { done, fail }));
  }
}

// The strip's controls shown that lie closer than two pixels side by side.
const STRIP_GAPS = readFileSync(new URL('./strip_gaps.js', import.meta.url), 'utf8')
  .replace(/^\/\/.*\n/gm, '').trim();

async function main() {
  const profile = makeProfile();
  const { firefox, address } = startFirefox(profile);
  let bidi;
  try {
    bidi = await Bidi.connect(`${await address}/session`);
    await bidi.send('session.new', { capabilities: {} });
    const { contexts } = await bidi.send('browsingContext.getTree', {});
    const context = contexts[0].context;

    const evaluate = async (expression) => {
      const { result } = await bidi.send('script.evaluate', {
        expression: `JSON.stringify(${expression})`, target: { context }, awaitPromise: true,
      });
      return result.type === 'string' ? JSON.parse(result.value) : undefined;
    };
    const waitFor = async (expression, ms) => {
      const deadline = Date.now() + ms;
      while (Date.now() < deadline) {
        if (await evaluate(expression)) return true;
        await sleep(50);
      }
      return false;
    };
    const frames = () => evaluate('morvalisTest.frames()');
    // A real click in the middle of an element.
    const click = (id) => bidi.send('input.performActions', {
      context,
      actions: [{
        type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pointerMove', x: 0, y: 0, origin: { type: 'element', element: { sharedId: ids[id] } } },
          { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 },
        ],
      }],
    });
    const type = (...keys) => bidi.send('input.performActions', {
      context,
      actions: [{
        type: 'key', id: 'keyboard',
        actions: keys.flatMap((key) => [{ type: 'keyDown', value: key }, { type: 'keyUp', value: key }]),
      }],
    });

    await bidi.send('browsingContext.navigate', {
      context, url: pathToFileURL(resolve(htmlPath)).href, wait: 'complete',
    });
    check(await waitFor('globalThis.morvalisTest?.firstFrameMs != null', 30000), 'the page starts');

    const ids = {};
    for (const id of ['StartButton', 'Speed']) {
      const { result } = await bidi.send('script.evaluate', {
        expression: `document.getElementById('${id}')`, target: { context }, awaitPromise: false,
      });
      ids[id] = result.sharedId;
    }

    const [width, height, aqua, green] = await evaluate(`(() => {
      const c = document.getElementById('Picture');
      const data = new Uint32Array(c.getContext('2d').getImageData(0, 0, c.width, c.height).data.buffer);
      let aqua = 0, green = 0;
      for (const p of data) { if (p === 0xFFFFFF00) ++aqua; else if (p === 0xFF008000) ++green; }
      return [c.width, c.height, aqua, green];
    })()`);
    check(width > 0 && height > 0 && aqua > 1000 && green > 1000,
          `the picture (${width} x ${height}) shows mirrors and dials (${aqua} aqua, ${green} green pixels)`);
    if (screenshots) {
      const { data } = await bidi.send('browsingContext.captureScreenshot', { context });
      writeFileSync(join(screenshots, 'firefox-1008x706.png'), Buffer.from(data, 'base64'));
    }

    const buttonText = () => evaluate("document.querySelector('#StartButton .caption').textContent");
    await click('StartButton');
    check(await buttonText() === 'Uhren anhalten', 'a click starts the clocks');
    let before = await frames();
    await sleep(1000);
    const count = await frames() - before;
    check(count >= 5, `${count} frames in 1 s`);
    await click('StartButton');
    check(await buttonText() === 'Uhren starten', 'a second click stops them');
    before = await frames();
    await sleep(500);
    check(await frames() - before === 0, 'stopped, nothing more is drawn');

    const separator = (await evaluate("document.getElementById('Speed').value"))[1];
    await click('Speed');
    await bidi.send('input.performActions', {
      context,
      actions: [{ type: 'key', id: 'keyboard', actions: [
        { type: 'keyDown', value: '\uE009' }, { type: 'keyDown', value: 'a' },
        { type: 'keyUp', value: 'a' }, { type: 'keyUp', value: '\uE009' }] }],
    });
    await type('0', '.', '9', 'x');
    const [value, now] = await evaluate("[document.getElementById('Speed').value, document.getElementById('Speed').getAttribute('aria-valuenow')]");
    check(value === `0${separator}9` && now === '0.9', `typing "0.9x" enters 0${separator}9 (the field reads "${value}")`);
    check(await waitFor("document.getElementById('announcer').textContent.includes('Dilatationsfaktor 2,294')", 3000),
          "the picture's texts follow the typed speed");
    // The English strip at the design size: judged on every control shown,
    // each two pixels or more clear of the others; a later resize leaves the
    // button where it is.
    await bidi.send('browsingContext.setViewport', { context, viewport: { width: 1008, height: 706 } });
    await bidi.send('browsingContext.navigate', {
      context, url: `${pathToFileURL(resolve(htmlPath)).href}?lang=en`, wait: 'complete',
    });
    await waitFor('globalThis.morvalisTest?.firstFrameMs != null', 30000);
    const gaps = await evaluate(STRIP_GAPS);
    check(gaps.length === 0, `the English strip at 1008 x 706 keeps its controls apart (${gaps.join(', ')})`);
    const buttonLeft = () => evaluate("document.getElementById('StartButton').getBoundingClientRect().left");
    const left = await buttonLeft();
    await bidi.send('browsingContext.setViewport', { context, viewport: { width: 1100, height: 706 } });
    await bidi.send('browsingContext.setViewport', { context, viewport: { width: 1008, height: 706 } });
    await sleep(200);
    const after = await buttonLeft();
    check(after === left, `a resize leaves the English button where it is (x = ${left}, then ${after})`);
    if (screenshots) {
      // For people to look at: a phone and a tablet, both upright.
      for (const [width, height, devicePixelRatio] of [[360, 640, 3], [768, 1024, 2]]) {
        await bidi.send('browsingContext.setViewport', { context, viewport: { width, height }, devicePixelRatio });
        await bidi.send('browsingContext.reload', { context, wait: 'complete' });
        await waitFor('globalThis.morvalisTest?.firstFrameMs != null', 30000);
        const { data } = await bidi.send('browsingContext.captureScreenshot', { context });
        writeFileSync(join(screenshots, `firefox-${width}x${height}.png`), Buffer.from(data, 'base64'));
      }
    }
    await bidi.send('session.end', {}).catch(() => {});
  } finally {
    bidi?.socket.close();
    firefox.kill();
    await new Promise((done) => (firefox.exitCode !== null ? done() : firefox.on('exit', done)));
    rmSync(profile, { recursive: true, force: true });
  }
  console.log(`firefox test: ${failures.length === 0 ? 'PASS' : `FAIL (${failures.length} checks)`}`);
  process.exit(failures.length === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log(`FAIL  ${error.message}`);
  console.log('firefox test: FAIL');
  process.exit(1);
});
