// Parses script files with the WebAssembly package under Node.js and prints the best of
// N rounds per file, in the columns db2bench prints, so that the two compare line by
// line.  A round is one db2.parse call: the text copied into the module, the parse, the
// statements and errors made into JSON and read back.
//
//   node bench/wasm_bench.mjs [--dialect V] [--mode parse|clp] [--repeat N] [--package DIR] FILE...
//
// The package defaults to build/wasm/package (scripts/build-wasm.sh).
import { readFileSync } from 'node:fs';
import { basename, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { performance } from 'node:perf_hooks';

const args = process.argv.slice(2);
let dialect = '11.5';
let mode = 'parse';
let repeat = 3;
let packageDir = 'build/wasm/package';
const files = [];
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--dialect') dialect = args[++i];
  else if (args[i] === '--mode') mode = args[++i];
  else if (args[i] === '--repeat') repeat = Math.max(1, Number(args[++i]));
  else if (args[i] === '--package') packageDir = args[++i];
  else files.push(args[i]);
}
if (!files.length || !['parse', 'clp'].includes(mode)) {
  console.error('usage: node bench/wasm_bench.mjs [--dialect V] [--mode parse|clp] [--repeat N] [--package DIR] FILE...');
  process.exit(2);
}

const { loadDb2Parser } = await import(pathToFileURL(resolve(packageDir, 'index.js')).href);
const db2 = await loadDb2Parser();
const options = mode === 'clp' ? { dialect, processor: true } : { dialect };
const pad = (text, width) => String(text).padStart(width);
console.log(`${'file'.padEnd(28)} ${'mode'.padEnd(5)} ${pad('MB', 9)} ${pad('seconds', 9)} ${pad('MB/s', 10)} ` +
            `${pad('statements', 11)} ${pad('errors', 8)}`);
for (const file of files) {
  const bytes = readFileSync(file);
  const text = bytes.toString('utf8');
  let best = Infinity;
  let result;
  for (let round = 0; round < repeat; ++round) {
    const started = performance.now();
    result = db2.parse(text, options);
    best = Math.min(best, (performance.now() - started) / 1000);
  }
  const mb = bytes.length / 1e6;
  console.log(`${basename(file).padEnd(28)} ${mode.padEnd(5)} ${pad(mb.toFixed(2), 9)} ${pad(best.toFixed(3), 9)} ` +
              `${pad((mb / best).toFixed(2), 10)} ${pad(result.statements.length, 11)} ${pad(result.errors.length, 8)}`);
}
