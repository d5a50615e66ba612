// One frame of the web edition under node, at the design size, as
// BM_Frame in FrameBench.cpp measures the native one: each frame advances the
// scene by 20 ms through the ~18.6 s the moving clock needs to cross the
// design window; the conversion of the damaged pixels to canvas bytes is
// included (putImageData itself is the browser's).
//   node bench/web_frame_bench.mjs build-web/wasm/web/morvalis-engine.js [FRAMES]
import { loadEngine } from '../web/node_engine.mjs';

const [enginePath, framesArg] = process.argv.slice(2);
const frames = Number(framesArg ?? 2000);
const engine = await loadEngine(enginePath);
engine.setSeparator(',');
// The clocks started at tick 0; each frame then holds the clock at its tick.
engine.fixTick(0);
engine.show();
engine.pressButton();

function run(count) {
  let tick = 0;
  for (let i = 0; i < count; ++i) {
    tick = (tick + 20) % 18640;
    engine.fixTick(tick);
    engine.frame({ speed: 0.3, width: 1008, height: 615, scale: 1 });
  }
}

run(200); // warm-up: compilation tiers, glyph cache
// Wall and CPU time, as Google Benchmark reports "Time" and "CPU" for the
// native frame: on a busy machine the CPU time is the fairer comparison.
const start = process.hrtime.bigint();
const cpuStart = process.cpuUsage();
run(frames);
const cpu = process.cpuUsage(cpuStart);
const wallMs = Number(process.hrtime.bigint() - start) / 1e6;
const cpuMs = (cpu.user + cpu.system) / 1e3;
console.log(`web frame 1008x615: ${(wallMs * 1000 / frames).toFixed(0)} us wall, ` +
            `${(cpuMs * 1000 / frames).toFixed(0)} us CPU per frame (${frames} frames, node ${process.version})`);
