// The WebAssembly frame equals the desktop's raster frame byte for byte.
//   node pixel_parity.mjs MORVALIS_ENGINE_JS RENDER_FRAME
// Each case is rendered natively by tools/render_frame (start tick 0, the
// frame at MS) and by the module under node, one engine for all cases as a
// page would keep it.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { loadEngine } from '../../web/node_engine.mjs';

const [enginePath, renderFrame] = process.argv.slice(2);
const engine = await loadEngine(enginePath);
engine.setSeparator(',');

const cases = [
  // width, height, ms, speed, scale[, seen from the moving clock]
  [1008, 615, 0, 0.3, 1],         // the start picture at the design size
  [1008, 615, 2500, 0.3, 1],      // two crossings done, the path's three legs
  [1008, 615, 7300, 0.9, 1],      // the moving clock leaving the picture
  [1920, 1080, 61234, 0.05, 1],   // a maximized window, a minute in
  [640, 400, 1234, 0.55, 1],      // smaller than the design size
  [1008, 615, 4000, 0, 1],        // no path; equal dials
  [1008, 615, 1500, 1.5, 1],      // a typed speed beyond c
  [1008, 615, 1500, -0.2, 1],     // and a negative one
  [2016, 1230, 2500, 0.3, 2],     // a devicePixelRatio of 2
  [1260, 769, 999, 0.3, 1.25],    // and of 1.25
  [7, 3, 10, 0.3, 1],             // a sliver
  [1008, 615, 2500, 0.3, 1, true],  // seen from the moving clock, the clocks lettered
  [1008, 615, 7300, 0.9, 1, true],  // the other clock leaving at the left edge
  [390, 700, 3000, 0.6, 2, true],   // a phone upright, the dials stacked
];

const scratch = mkdtempSync(join(tmpdir(), 'morvalis-parity-'));
let failures = 0;
try {
  for (const [width, height, ms, speed, scale, moving = false] of cases) {
    const name = `${width}x${height} ${ms} ms v=${speed} scale ${scale}${moving ? ' seen from the moving clock' : ''}`;
    const rawPath = join(scratch, 'frame.raw');
    execFileSync(renderFrame, [String(width), String(height), String(ms), String(speed), rawPath, String(scale), ',',
                               moving ? 'moving' : 'resting']);
    // A switch back leaves the clocks lettered, as the program keeps them;
    // the cases seen from the resting clock come first.
    engine.setMovingFrame(moving);
    const native = readFileSync(rawPath);
    // Started at tick 0, so the frame at tick `ms` is `ms` into the scene.
    engine.fixTick(0);
    if (engine.running) engine.pressButton();
    engine.pressButton();
    engine.fixTick(ms);
    engine.frame({ speed, width, height, scale });
    const wasm = Buffer.from(engine.picture().buffer);
    if (native.equals(wasm)) {
      console.log(`ok    ${name}`);
      continue;
    }
    ++failures;
    let first = 0;
    while (first < Math.min(native.length, wasm.length) && native[first] === wasm[first]) ++first;
    const pixel = first >> 2;
    console.log(`FAIL  ${name}: ${native.length} native bytes, ${wasm.length} WebAssembly bytes, ` +
                `first difference at pixel (${pixel % width}, ${Math.floor(pixel / width)})`);
  }
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
console.log(failures === 0 ? `pixel parity: PASS (${cases.length} frames)` : `pixel parity: FAIL (${failures} of ${cases.length})`);
process.exit(failures === 0 ? 0 : 1);
