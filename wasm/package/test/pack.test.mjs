// The tarball `npm pack` made: installed into a project of its own, without the
// registry, it imports by the package's name and parses.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

// The package's folder sits beside the tarball in the build tree.
const buildDir = fileURLToPath(new URL('../../', import.meta.url));
const tarball = readdirSync(buildDir).find((name) => /^db2parse-wasm-.*\.tgz$/.test(name));

test('the packed tarball installs and loads by name', { skip: !tarball && 'no tarball beside the package' }, () => {
  const project = mkdtempSync(join(tmpdir(), 'db2parse-wasm-'));
  try {
    writeFileSync(join(project, 'package.json'), JSON.stringify({ name: 'consumer', private: true, type: 'module' }));
    execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', '--silent', join(buildDir, tarball)],
                 { cwd: project, stdio: 'inherit' });
    writeFileSync(join(project, 'check.js'), `
      import { loadDb2Parser } from 'db2parse-wasm';
      const db2 = await loadDb2Parser();
      const result = db2.parse('SELECT * FORM t', { dialect: '8' });
      console.log(JSON.stringify([result.dialect, result.errors.map((e) => [e.line, e.column])]));`);
    const printed = execFileSync('node', ['check.js'], { cwd: project, encoding: 'utf8' });
    assert.deepEqual(JSON.parse(printed), ['8', [[1, 10]]]);
    // Only what the package lists went in: no tests, no build files.
    const installed = readdirSync(join(project, 'node_modules', 'db2parse-wasm')).sort();
    assert.deepEqual(installed, ['db2parse-core.mjs', 'db2parse-core.wasm', 'index.d.ts', 'index.js', 'package.json']);
  } finally {
    rmSync(project, { recursive: true, force: true });
  }
});
