// Lighthouse's performance score of a page file (the single file) on its
// mobile preset: a mid-range phone on a slow 4G line, simulated from a trace
// of one real load in Debian's chromium. Lighthouse takes only http(s)
// addresses, so the file is served from 127.0.0.1 as a plain static server
// would, uncompressed: the figure holds for a file opened from disk or put
// on any server. The browser has no other network.
//   node lighthouse_score.mjs PAGE.html [--runs N] [--min SCORE]
// Prints each run and the median of N (default 3). With --min, as a test:
// one run (the simulation gives the same score run after run, about 7 s
// each); only a run below SCORE (0 to 100) is measured twice more, and the
// median of the three decides.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';

const { values, positionals } = parseArgs({
  allowPositionals: true,
  options: { runs: { type: 'string', default: '3' }, min: { type: 'string' } },
});
const page = readFileSync(positionals[0]);
const runs = values.min === undefined ? Number(values.runs) : 1;

const server = createServer((request, response) => {
  response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8', 'Content-Length': page.length });
  response.end(page);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/morvalis.html`;

const METRICS = {
  'first-contentful-paint': 'FCP',
  'largest-contentful-paint': 'LCP',
  'speed-index': 'SI',
  'total-blocking-time': 'TBT',
  'cumulative-layout-shift': 'CLS',
};

async function measure() {
  const profile = mkdtempSync(join(tmpdir(), 'morvalis-lighthouse-'));
  const flags = ['--headless=new', `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-default-apps',
    '--disable-extensions', '--mute-audio'];
  // Chromium's sandbox needs a user namespace, which root does not get.
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({ chromePath: '/usr/bin/chromium', chromeFlags: flags,
    userDataDir: profile, logLevel: 'silent' });
  try {
    const result = await lighthouse(address, { port: chrome.port, onlyCategories: ['performance'], logLevel: 'silent' });
    const { lhr } = result;
    if (lhr.runtimeError) throw new Error(`Lighthouse: ${lhr.runtimeError.message}`);
    const figures = Object.entries(METRICS).map(([audit, name]) => `${name} ${lhr.audits[audit].displayValue}`);
    return { score: Math.round(lhr.categories.performance.score * 100), figures };
  } finally {
    await chrome.kill();
    rmSync(profile, { recursive: true, force: true });
  }
}

let status = 0;
try {
  const scores = [];
  const runOnce = async () => {
    const { score, figures } = await measure();
    scores.push(score);
    console.log(`run ${scores.length}: score ${score}  ${figures.join(', ')}  (${page.length} bytes)`);
  };
  for (let run = 1; run <= runs; run++) await runOnce();
  if (values.min !== undefined && scores[0] < Number(values.min)) {
    await runOnce();
    await runOnce();
  }
  const median = [...scores].sort((a, b) => a - b)[Math.floor((scores.length - 1) / 2)];
  console.log(`median score ${median} of ${scores.length} runs`);
  if (values.min !== undefined && median < Number(values.min)) {
    console.log(`FAIL: the median score ${median} is below ${values.min}`);
    status = 1;
  }
} catch (error) {
  console.log(`FAIL: ${error.message}`);
  status = 1;
} finally {
  server.close();
}
process.exit(status);
