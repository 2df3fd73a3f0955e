// The editor page: CodeMirror with the parser's syntax errors as diagnostics and its
// suggestions as completion.  Every parse runs in the worker (worker.js); the page only
// sends the text and shows what comes back, so typing never waits for a parse.
import { EditorView, basicSetup } from 'codemirror';
import { sql, StandardSQL } from '@codemirror/lang-sql';
import { StateEffect } from '@codemirror/state';
import { linter, lintGutter, forEachDiagnostic } from '@codemirror/lint';
import { autocompletion, snippetCompletion } from '@codemirror/autocomplete';

const sample = `-- A DB2 command line processor script: the terminator is chosen above.
CONNECT TO sample;

CREATE TABLE staff_copy (id INTEGER NOT NULL, name VARCHAR(40), PRIMARY KEY (id));

INSERT INTO staff_copy SELECT id, name FROM staff WHERE dept = 20;

ECHO copied;
`;

const dialectChoice = document.getElementById('dialect');
const terminatorChoice = document.getElementById('terminator');
const statusLine = document.getElementById('status');

function parseOptions() {
  const terminator = terminatorChoice.value;
  return terminator ? { dialect: dialectChoice.value, processor: true, terminator } : { dialect: dialectChoice.value };
}

// ---- The worker ----
const worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
const pending = new Map();
// The last requests and when they were sent and answered (performance.now()), for
// whoever wants to see what the worker did.
const requests = [];
let nextId = 1;

function ask(job, text, extra = {}) {
  return new Promise((resolve, reject) => {
    const id = nextId++;
    const entry = { job, length: text.length, sent: performance.now(), received: null, milliseconds: null };
    requests.push(entry);
    if (requests.length > 50) requests.shift();
    pending.set(id, { resolve, reject, entry });
    worker.postMessage({ id, job, text, options: parseOptions(), ...extra });
  });
}

worker.onmessage = ({ data }) => {
  const waiting = pending.get(data.id);
  if (!waiting) return;
  pending.delete(data.id);
  waiting.entry.received = performance.now();
  waiting.entry.milliseconds = data.milliseconds ?? null;
  if (data.failure) waiting.reject(new Error(data.failure));
  else waiting.resolve(data.result);
};

// ---- Diagnostics ----
const wordCharacter = /[\p{L}\p{N}_$#@]/u;

// An error marks the word at its offset, or the one character there.
function diagnosticOf(text, error) {
  const from = Math.min(error.offset ?? 0, text.length);
  let to = from;
  while (to < text.length && wordCharacter.test(text[to])) ++to;
  if (to === from && from < text.length && text[from] !== '\n') ++to;
  return { from, to, severity: 'error', source: 'db2', message: error.message };
}

function showStatus(text, result, milliseconds) {
  const kb = (text.length / 1024).toFixed(text.length < 10240 ? 1 : 0);
  const errors = result.errors;
  let line = `${result.statements.length} statements, ${errors.length} errors` +
    ` · ${kb} KiB parsed as ${result.dialect}` +
    (result.terminator ? ` (terminator ${result.terminator})` : '') +
    ` in ${Math.round(milliseconds)} ms in a worker`;
  if (errors.length) {
    const first = errors[0];
    line += `\nfirst error: ${first.line ?? '-'}:${first.column ?? '-'} ${first.message}`;
  }
  statusLine.textContent = line;
}

async function db2Diagnostics(view) {
  const text = view.state.doc.toString();
  let result;
  try {
    result = await ask('parse', text);
  } catch (error) {
    statusLine.textContent = `cannot parse: ${error.message}`;
    return [];
  }
  // A parse of a text the editor no longer shows is dropped by the lint extension.
  if (view.state.doc.toString() === text) showStatus(text, result, requests.at(-1)?.milliseconds ?? 0);
  return result.errors.map((error) => diagnosticOf(text, error));
}

// ---- Completion ----
async function db2Completion(context) {
  const text = context.state.doc.toString();
  let result;
  try {
    result = await ask('complete', text, { offset: context.pos });
  } catch {
    return null;
  }
  if (context.aborted || !result.suggestions.length) return null;
  // Between words the list opens only when asked for (Ctrl-Space).
  if (result.from === result.to && !context.explicit) return null;
  const options = result.suggestions.map((s) => {
    if (s.kind === 'placeholder') {
      const name = s.label.slice(1, -1);
      return snippetCompletion(`\${${name}}`, { label: s.label, type: 'variable', detail: 'placeholder' });
    }
    return { label: s.label, type: s.kind === 'keyword' ? 'keyword' : 'operator' };
  });
  return { from: result.from, to: result.to, options, validFor: /^\w*$/ };
}

const optionsChanged = StateEffect.define();

const view = new EditorView({
  doc: sample,
  parent: document.getElementById('editor'),
  extensions: [
    basicSetup,
    sql({ dialect: StandardSQL }),
    linter(db2Diagnostics, {
      delay: 250,
      needsRefresh: (update) => update.transactions.some((tr) => tr.effects.some((e) => e.is(optionsChanged))),
    }),
    lintGutter(),
    autocompletion({ override: [db2Completion] }),
  ],
});

// Another dialect or terminator: the same text is parsed again.
for (const choice of [dialectChoice, terminatorChoice])
  choice.addEventListener('change', () => view.dispatch({ effects: optionsChanged.of(null) }));

// For scripts driving the page: the editor, its diagnostics and the worker's requests.
window.db2page = {
  view,
  requests,
  diagnostics() {
    const found = [];
    forEachDiagnostic(view.state, (d, from, to) => found.push({ from, to, message: d.message }));
    return found;
  },
  setText(text) {
    view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text } });
  },
};
