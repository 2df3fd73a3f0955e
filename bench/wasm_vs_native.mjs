// The WebAssembly package in Node.js beside the native parser on the same files, in
// alternating rounds so that both meet the same load on a shared machine: a round runs
// `db2bench --mode parse` (the parse into a hub that only counts), `db2bench --mode capi`
// (the C interface's parse with its result, the call the package's parse() makes) and then
// bench/wasm_bench.mjs, each the best of --repeat parses.  The figures printed are the
// medians over the rounds, with the package's speed as a share of each native one.
// Several --package options compare builds of the package: each takes its turn in every
// round.
//
//   node bench/wasm_vs_native.mjs [--dialect V] [--rounds N] [--repeat N]
//        [--db2bench PATH] [--package DIR]... FILE...
//
// db2bench defaults to build/bin/db2bench (measure an optimised build), the package to
// build/wasm/package.
import { execFileSync } from 'node:child_process';
import { basename, dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
let dialect = '8';
let rounds = 5;
let repeat = 3;
let db2bench = 'build/bin/db2bench';
const packages = [];
const files = [];
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--dialect') dialect = args[++i];
  else if (args[i] === '--rounds') rounds = Math.max(1, Number(args[++i]));
  else if (args[i] === '--repeat') repeat = Math.max(1, Number(args[++i]));
  else if (args[i] === '--db2bench') db2bench = args[++i];
  else if (args[i] === '--package') packages.push(args[++i]);
  else files.push(args[i]);
}
if (!files.length) {
  console.error('usage: node bench/wasm_vs_native.mjs [--dialect V] [--rounds N] [--repeat N] ' +
                '[--db2bench PATH] [--package DIR]... FILE...');
  process.exit(2);
}
if (!packages.length) packages.push('build/wasm/package');

// MB/s from the last line of either tool: the fifth column.
function speed(output) {
  const last = output.trim().split('\n').pop().trim().split(/\s+/);
  return Number(last[4]);
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

console.log(`medians of ${rounds} rounds, each the best of ${repeat} parses`);
console.log(`${'file'.padEnd(28)} ${'build'.padEnd(24)} ${'MB/s'.padStart(8)} ${'share'.padStart(6)} ${'of C'.padStart(6)}`);
for (const file of files) {
  const native = [];
  const nativeApi = [];
  const wasm = packages.map(() => []);
  const nativeRun = (mode) => speed(execFileSync(resolve(db2bench),
    ['--dialect', dialect, '--mode', mode, '--repeat', String(repeat), file], { encoding: 'utf8' }));
  for (let round = 0; round < rounds; ++round) {
    native.push(nativeRun('parse'));
    nativeApi.push(nativeRun('capi'));
    packages.forEach((dir, k) => wasm[k].push(speed(execFileSync(process.execPath,
      [resolve(here, 'wasm_bench.mjs'), '--dialect', dialect, '--repeat', String(repeat), '--package', resolve(dir), file],
      { encoding: 'utf8' }))));
  }
  const share = (speeds, of) => `${(100 * median(speeds.map((s, i) => s / of[i]))).toFixed(0).padStart(5)}%`;
  const line = (name, speeds) => {
    console.log(`${basename(file).padEnd(28)} ${name.padEnd(24)} ${median(speeds).toFixed(2).padStart(8)} ` +
                `${share(speeds, native)} ${share(speeds, nativeApi)}`);
  };
  line('native', native);
  line('native C interface', nativeApi);
  packages.forEach((dir, k) => line(dir.length > 24 ? '…' + dir.slice(-23) : dir, wasm[k]));
}
