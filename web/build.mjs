// Bundles the editor page and its worker with esbuild into OUT_DIR (default
// ../build/wasm/web), with the parser package from PACKAGE_DIR (default
// ../build/wasm/package) and its module beside the worker, which fetches it from there.
//
//   node build.mjs [OUT_DIR [PACKAGE_DIR]]
import * as esbuild from 'esbuild';
import { copyFileSync, mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
const outDir = resolve(process.argv[2] ?? join(here, '../build/wasm/web'));
const packageDir = resolve(process.argv[3] ?? join(here, '../build/wasm/package'));

mkdirSync(outDir, { recursive: true });
await esbuild.build({
  absWorkingDir: here,
  entryPoints: { editor: 'src/editor.js', worker: 'src/worker.js' },
  outdir: outDir,
  bundle: true,
  format: 'esm',
  minify: true,
  target: ['chrome100'],
  alias: { 'db2parse-wasm': join(packageDir, 'index.js') },
  // The package reads its module with node:fs only under Node.js.
  external: ['node:*'],
  logLevel: 'warning',
});
copyFileSync(join(here, 'index.html'), join(outDir, 'index.html'));
copyFileSync(join(packageDir, 'db2parse-core.wasm'), join(outDir, 'db2parse-core.wasm'));
console.log(`built ${outDir}`);
