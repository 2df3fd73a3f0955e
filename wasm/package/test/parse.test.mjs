// The package under Node.js: what a parse and a completion return, positions as
// JavaScript counts them, and calls that leave nothing behind for the next one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Worker } from 'node:worker_threads';

import { loadDb2Parser } from '../index.js';

const db2 = await loadDb2Parser();

test('the parser names its dialects and its default', () => {
  assert.deepEqual(db2.dialects, ['6', '7.1', '7.2', '8', '11.5']);
  assert.equal(db2.defaultDialect, '11.5');
  assert.match(db2.version, /^\d+\.\d+\.\d+$/);
});

test('offsets stay right around runs of ASCII of every length and alignment', () => {
  // Runs shorter and longer than the eight bytes the module counts at a time, ending just
  // before, at and after characters of two, three and four bytes.
  for (let run = 0; run <= 17; ++run) {
    const pad = 'a'.repeat(run);
    const text = `SELECT '${pad}é${pad}漢${pad}😀${pad}' FROM t;\n${pad.replaceAll('a', ' ')}COMMIT;\nSELECT * FORM u;`;
    const result = db2.parse(text);
    assert.deepEqual(result.statements.map((s) => text.slice(s.startOffset, s.endOffset)),
                     [`SELECT '${pad}é${pad}漢${pad}😀${pad}' FROM t`, 'COMMIT', 'SELECT * FORM u'], `run ${run}`);
    assert.deepEqual(result.errors.map((e) => e.offset), [text.indexOf('FORM')], `run ${run}`);
  }
});

test('statements and errors carry UTF-16 offsets and editor columns', () => {
  // Text before the error that is longer in UTF-8 than in UTF-16: an accented letter
  // (2 bytes, 1 unit), a CJK character (3 bytes, 1 unit), an emoji (4 bytes, 2 units)
  // and a tab, which the lexer widens to the next stop but an editor counts as one.
  const first = "SELECT 'é漢😀' FROM t;\n";
  const second = '\tSELECT * FORM t;\n';
  const text = first + second + 'COMMIT;\n';
  const result = db2.parse(text);
  assert.equal(result.dialect, '11.5');
  assert.deepEqual(result.statements.map((s) => text.slice(s.startOffset, s.endOffset)), [
    "SELECT 'é漢😀' FROM t",
    'SELECT * FORM t',
    'COMMIT',
  ]);
  assert.deepEqual(result.statements.map((s) => [s.kind, s.firstLine, s.lastLine, s.errorCount]), [
    ['SELECT', 1, 1, 0],
    ['SELECT * FORM', 2, 2, 1],
    ['COMMIT', 3, 3, 0],
  ]);
  assert.ok(result.statements[0].kindIds.length > 0);
  assert.deepEqual(result.errors, [
    { line: 2, column: 11, offset: text.indexOf('FORM'), message: 'expecting "from", found \'FORM\'' },
  ]);
});

test('a character that starts no token is an error at its own place', () => {
  const text = 'SELECT a\u00a7 FROM t';
  const [error] = db2.parse(text).errors;
  assert.equal(error.offset, text.indexOf('\u00a7'));
  assert.equal(error.column, text.indexOf('\u00a7') + 1);
});

test('the dialect decides what parses', () => {
  const text = 'SAVEPOINT s ON ROLLBACK RETAIN CURSORS';
  assert.equal(db2.parse(text, { dialect: '7.1' }).errors.length, 0);
  assert.equal(db2.parse(text, { dialect: 8 }).errors.length, 0);
  const old = db2.parse(text, { dialect: '6' });
  assert.equal(old.dialect, '6');
  assert.ok(old.errors.length > 0);
  assert.throws(() => db2.parse(text, { dialect: '9.7' }), /unknown dialect "9\.7"/);
  assert.throws(() => db2.parse(text, { dialect: {} }), TypeError);
  assert.throws(() => db2.parse(42), TypeError);
});

test('processor scripts: terminators, commands and the terminator their lines show', () => {
  const text = [
    'CONNECT TO sample@',
    'ECHO loading@',
    'CREATE PROCEDURE p() LANGUAGE SQL BEGIN DECLARE x INT; SET x = 1; END@',
    'COMMIT@',
    '',
  ].join('\n');
  const auto = db2.parse(text, { processor: true, terminator: 'auto' });
  assert.equal(auto.terminator, '@');
  assert.deepEqual(auto.errors, []);
  assert.deepEqual(auto.statements.map((s) => s.kind), ['CONNECT', 'command', 'CREATE PROCEDURE', 'COMMIT']);
  // A terminator implies a processor script; the plain parse stumbles on the first "@".
  assert.deepEqual(db2.parse(text, { terminator: '@' }).statements, auto.statements);
  assert.ok(db2.parse(text).errors.length > 0);
  // A "--#SET TERMINATOR" line changes it, and "auto" then starts with ";".
  const switched = db2.parse('COMMIT;\n--#SET TERMINATOR @\n' + text, { terminator: 'auto' });
  assert.equal(switched.terminator, ';');
  assert.deepEqual(switched.errors, []);
  assert.equal(switched.statements.length, 5);
  assert.throws(() => db2.parse(text, { terminator: 'x' }), /invalid terminator "x"/);
});

test('tokens only on request, covering the text in order', () => {
  const text = "-- a comment\nSELECT a, 'ü' FROM t /* x */ WHERE b = 2";
  assert.equal(db2.parse(text).tokens, undefined);
  const { tokens } = db2.parse(text, { tokens: true });
  assert.equal(tokens.map((t) => text.slice(t.offset, t.offset + t.length)).join(''), text);
  const select = tokens.find((t) => t.name === '"select"');
  assert.deepEqual([select.line, select.column, select.hidden], [2, 1, false]);
  assert.ok(tokens.filter((t) => t.hidden).length >= 3);  // the comments and blanks
  const ueber = tokens.find((t) => text.slice(t.offset, t.offset + t.length) === "'ü'");
  assert.equal(ueber.column, text.indexOf("'ü'") - text.indexOf('SELECT') + 1);
});

test('completion at a cursor: the word being typed, the letter case, placeholders', () => {
  const where = 'SELECT * FROM t WHERE ';
  const afterWhere = db2.complete(where, where.length);
  assert.deepEqual([afterWhere.from, afterWhere.to], [where.length, where.length]);
  assert.deepEqual(afterWhere.suggestions, [{ label: '<condition>', kind: 'placeholder' }]);

  // The word under the cursor is replaced; keywords follow the user's case.
  const text = 'select * from t wh';
  const typed = db2.complete(text, text.length);
  assert.deepEqual([typed.from, typed.to], [text.length - 2, text.length]);
  assert.ok(typed.suggestions.some((s) => s.label === 'where' && s.kind === 'keyword'));
  assert.ok(typed.suggestions.some((s) => s.label === ',' && s.kind === 'operator'));
  const upper = db2.complete('SELECT * FROM t ', 16);
  assert.ok(upper.suggestions.some((s) => s.label === 'WHERE'));

  // The cursor in the middle of a text with multi-byte characters before it.
  const wide = "SELECT '😀漢' FROM t ; SELECT * FROM u ";
  const middle = db2.complete(wide, wide.indexOf(';'));
  assert.equal(middle.from, wide.indexOf(';'));
  const inWord = db2.complete(wide, wide.indexOf(';') - 1);
  assert.deepEqual([inWord.from, inWord.to], [wide.indexOf(';') - 2, wide.indexOf(';') - 1]);
  assert.ok(middle.suggestions.some((s) => s.label === 'WHERE'));
  // Past the end is the end.
  assert.equal(db2.complete('SELECT', 99).to, 6);
});

test('calls keep nothing from one another', () => {
  const broken = 'SELECT FROM WHERE;\nUPDATE;';
  const clean = 'SELECT a FROM t';
  const fresh = db2.parse(clean, { dialect: '6', tokens: true });
  for (let round = 0; round < 50; ++round) {
    assert.ok(db2.parse(broken, { processor: true, terminator: '@' }).errors.length > 0);
    assert.deepEqual(db2.parse(clean, { dialect: '6', tokens: true }), fresh);
  }
});

test('a script of a megabyte with errors parses in one call', () => {
  const line = 'INSERT INTO t (a, b) VALUES (1, \'text\');\n';
  const lines = Array.from({ length: Math.ceil((1 << 20) / line.length) }, () => line);
  lines[1000] = 'INSERT INTO t VALUES (;\n';
  const text = lines.join('');
  const result = db2.parse(text, { processor: true });
  assert.equal(result.statements.length, lines.length);
  assert.equal(result.errors.length, 1);
  assert.equal(result.errors[0].line, 1001);
});

test('parses in a worker thread', async () => {
  const source = `
    import { parentPort } from 'node:worker_threads';
    import { loadDb2Parser } from ${JSON.stringify(new URL('../index.js', import.meta.url).href)};
    const db2 = await loadDb2Parser();
    parentPort.postMessage(db2.parse('SELECT FROM t WHERE;').errors);`;
  const worker = new Worker(new URL(`data:text/javascript,${encodeURIComponent(source)}`));
  const errors = await new Promise((resolve, reject) => {
    worker.once('message', resolve);
    worker.once('error', reject);
  });
  await worker.terminate();
  assert.deepEqual(errors, db2.parse('SELECT FROM t WHERE;').errors);
});

test('input nested past the limit is an error, not a trap, and the parser goes on', () => {
  const shapes = [
    (d) => 'SELECT ' + '('.repeat(d) + '1' + ')'.repeat(d) + ' FROM t',
    (d) => 'SELECT * FROM ' + '(SELECT * FROM '.repeat(d) + 't' + ') x'.repeat(d),
    (d) => 'SELECT ' + 'CASE WHEN a = 1 THEN '.repeat(d) + '1' + ' END'.repeat(d) + ' FROM t',
  ];
  for (const shape of shapes) {
    const { errors } = db2.parse(shape(20000));
    assert.deepEqual(errors.map((e) => e.message), ['statement nested too deeply']);
    assert.deepEqual(db2.parse(shape(20)).errors, []);
  }
});
