// The editor page in headless Chromium: a script typed with an error shows its
// diagnostic where the error is, completion offers what the parser suggests, and a
// script of a megabyte is diagnosed by the worker while the page goes on running.
// Screenshots go to DB2_SCREENSHOT_DIR.
//
//   DB2_WEB_DIR=build/wasm/web DB2_SCREENSHOT_DIR=build/wasm/screenshots node --test web/test/
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../serve.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const webDir = resolve(process.env.DB2_WEB_DIR ?? join(here, '../../build/wasm/web'));
const shots = resolve(process.env.DB2_SCREENSHOT_DIR ?? join(here, '../../build/wasm/screenshots'));
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';

let server;
let browser;

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve(webDir);
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // Root in a container has no user namespaces for the sandbox.
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// A fresh page with an empty editor, the parser loaded and the terminator chosen.
async function openEditor(terminator = 'auto') {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 560 });
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.goto(server.url, { waitUntil: 'load' });
  await page.waitForFunction(() => /statements/.test(document.getElementById('status').textContent));
  await page.select('#terminator', terminator);
  await page.evaluate(() => window.db2page.setText(''));
  await page.click('.cm-content');
  return { page, problems };
}

// Waits until the diagnostics are those of the editor's current text.
function diagnosticsFor(page, count) {
  return page.waitForFunction(
    (n) => {
      const p = window.db2page;
      const last = p.requests.filter((r) => r.job === 'parse').at(-1);
      return last && last.received && last.length === p.view.state.doc.length && p.diagnostics().length === n &&
        p.diagnostics();
    },
    { polling: 50 }, count);
}

test('a typed error is marked at its line and column', async () => {
  const { page, problems } = await openEditor(';');
  await page.keyboard.type('SELECT name FROM staff;\n');
  await page.keyboard.type('SELECT * FORM staff WHERE id = 10;\n');
  await page.keyboard.type('COMMIT;\n');
  const [diagnostic] = await (await diagnosticsFor(page, 1)).jsonValue();
  const text = await page.evaluate(() => window.db2page.view.state.doc.toString());
  assert.equal(diagnostic.from, text.indexOf('FORM'));
  assert.equal(text.slice(diagnostic.from, diagnostic.to), 'FORM');
  // The editor marks the word, and the page names the place as line and column.
  await page.waitForSelector('.cm-lintRange-error');
  assert.equal(await page.$eval('.cm-lintRange-error', (e) => e.textContent), 'FORM');
  const lineStart = text.lastIndexOf('\n', diagnostic.from) + 1;
  const status = await page.$eval('#status', (e) => e.textContent);
  assert.match(status, new RegExp(`first error: 2:${diagnostic.from - lineStart + 1} `));
  assert.match(status, /3 statements, 1 errors/);
  await page.hover('.cm-lintRange-error');
  await page.waitForSelector('.cm-tooltip-lint');
  await page.screenshot({ path: join(shots, 'diagnostic.png') });
  // Fixing it clears the diagnostic.
  await page.evaluate(() => {
    const { view } = window.db2page;
    const at = view.state.doc.toString().indexOf('FORM');
    view.dispatch({ changes: { from: at, to: at + 4, insert: 'FROM' } });
  });
  await diagnosticsFor(page, 0);
  assert.deepEqual(problems, []);
  await page.close();
});

test('the dialect chosen in the page decides', async () => {
  const { page } = await openEditor('');
  await page.keyboard.type('SAVEPOINT s ON ROLLBACK RETAIN CURSORS');
  await diagnosticsFor(page, 0);
  await page.select('#dialect', '6');
  const [diagnostic] = await (await diagnosticsFor(page, 1)).jsonValue();
  assert.equal(diagnostic.from, 0);
  assert.match(await page.$eval('#status', (e) => e.textContent), /parsed as 6/);
  await page.close();
});

test('completion offers the parser\'s suggestions at the cursor', async () => {
  const { page } = await openEditor();
  await page.keyboard.type('SELECT * FROM t WHERE ');
  await page.keyboard.down('Control');
  await page.keyboard.press('Space');
  await page.keyboard.up('Control');
  await page.waitForSelector('.cm-tooltip-autocomplete li');
  const labels = await page.$$eval('.cm-tooltip-autocomplete li .cm-completionLabel', (all) => all.map((e) => e.textContent));
  assert.deepEqual(labels, ['<condition>']);
  await page.screenshot({ path: join(shots, 'completion-where.png') });

  // A word begun: keywords in its case, and Enter takes the chosen one.
  await page.evaluate(() => window.db2page.setText(''));
  await page.keyboard.type('select * from t wh');
  await page.waitForFunction(() =>
    [...document.querySelectorAll('.cm-tooltip-autocomplete .cm-completionLabel')].some((e) => e.textContent === 'where'));
  await page.click('.cm-tooltip-autocomplete li[aria-selected]');
  assert.equal(await page.evaluate(() => window.db2page.view.state.doc.toString()), 'select * from t where');
  await page.close();
});

test('a script of a megabyte is diagnosed while the page keeps running', async () => {
  const { page, problems } = await openEditor(';');
  const big = await page.evaluate(() => {
    const line = "INSERT INTO staff (id, name, dept) VALUES (10, 'Sanders', 20);\n";
    const lines = Array.from({ length: Math.ceil((1 << 20) / line.length) }, () => line);
    lines[12000] = 'INSERT INTO staff VALUES (10, , 20);\n';
    // Ticks of the page's own event loop, to see whether it ran while the worker parsed.
    window.ticks = [];
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      window.ticks.push(performance.now());
      if (!window.stopTicks) channel.port2.postMessage(0);
    };
    channel.port2.postMessage(0);
    window.db2page.setText(lines.join(''));
    return { length: lines.join('').length, errorAt: lines.slice(0, 12000).join('').length + 'INSERT INTO staff VALUES (10, '.length };
  });
  assert.ok(big.length >= 1 << 20);
  const [diagnostic] = await (await page.waitForFunction(() => {
    const p = window.db2page;
    const last = p.requests.filter((r) => r.job === 'parse').at(-1);
    return last && last.length > 1000000 && last.received && p.diagnostics().length === 1 && p.diagnostics();
  }, { polling: 100, timeout: 120000 })).jsonValue();
  assert.equal(diagnostic.from, big.errorAt);
  assert.match(await page.$eval('#status', (e) => e.textContent), /first error: 12001:31 /);
  // The page's event loop went on while the parse was out: a parse on the page's own
  // thread would have held it from the request to the answer.
  const { ticksDuringParse } = await page.evaluate(() => {
    window.stopTicks = true;
    const parse = window.db2page.requests.filter((r) => r.job === 'parse').at(-1);
    return { ticksDuringParse: window.ticks.filter((t) => t > parse.sent && t < parse.received).length };
  });
  assert.ok(ticksDuringParse > 10, `the page ran ${ticksDuringParse} tasks during the parse`);
  await page.evaluate((at) => window.db2page.view.dispatch({ selection: { anchor: at }, scrollIntoView: true }),
                      diagnostic.from);
  await page.screenshot({ path: join(shots, 'megabyte.png') });
  assert.deepEqual(problems, []);
  await page.close();
});
