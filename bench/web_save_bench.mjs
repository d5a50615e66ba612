// Saving in the web edition under node: "Bild speichern" and a 10 s
// "Animation speichern" at the design size, as the page makes them (the
// animation step by step), with the files' sizes.
//   node bench/web_save_bench.mjs build-web/wasm/web/morvalis-engine.js [SECONDS]
import { loadEngine } from '../web/node_engine.mjs';

const [enginePath, secondsArg] = process.argv.slice(2);
const seconds = Number(secondsArg ?? 10);
const engine = await loadEngine(enginePath);
engine.setSeparator(',');
engine.show();
engine.fixTick(2500);
engine.frame({ speed: 0.3, width: 1008, height: 615, scale: 1 });

function timed(what) {
  const start = process.hrtime.bigint();
  const cpuStart = process.cpuUsage();
  const result = what();
  const cpu = process.cpuUsage(cpuStart);
  return { result, wallMs: Number(process.hrtime.bigint() - start) / 1e6, cpuMs: (cpu.user + cpu.system) / 1e3 };
}

function animation() {
  const steps = engine.gifStart(seconds);
  let done = 0;
  while (done >= 0 && done < steps) done = engine.gifStep();
  return engine.gifFile();
}

const report = (name, { result, wallMs, cpuMs }) =>
  console.log(`${name}: ${wallMs.toFixed(0)} ms wall, ${cpuMs.toFixed(0)} ms CPU, ` +
              `${result ? result.bytes.length : 'no'} bytes`);
report('png 1008x615', timed(() => engine.pngFile()));
report(`gif ${seconds} s 1008x615`, timed(animation));
