// Parses DB2 SQL scripts with the WebAssembly module: the same parsers, processor-script
// layer and completion as the native library and the language server.
//
//   import { loadDb2Parser } from 'db2parse-wasm';
//   const db2 = await loadDb2Parser();
//   const { statements, errors } = db2.parse(text, { dialect: '11.5', processor: true, terminator: 'auto' });
//
// Every position is counted as JavaScript counts a string: offsets, lengths and columns
// in UTF-16 code units (offsets from 0, lines and columns from 1, a tab one column).
// A parser keeps nothing from one call to the next; each call copies the text into the
// module's memory and frees it before returning.
import createDb2Module from './db2parse-core.mjs';

const inNode =
  typeof process === 'object' && typeof process.versions === 'object' && typeof process.versions.node === 'string' &&
  typeof window === 'undefined' && typeof importScripts !== 'function';

const encoder = new TextEncoder();

// The UTF-8 length of text[0, end): what the module counts for a JavaScript offset.  A
// lone surrogate goes in as U+FFFD, three bytes, as the encoder writes it.
function utf8Length(text, end) {
  let bytes = 0;
  for (let i = 0; i < end; ++i) {
    const unit = text.charCodeAt(i);
    if (unit < 0x80) bytes += 1;
    else if (unit < 0x800) bytes += 2;
    else if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < end &&
             text.charCodeAt(i + 1) >= 0xdc00 && text.charCodeAt(i + 1) <= 0xdfff) {
      bytes += 4;
      ++i;
    } else bytes += 3;
  }
  return bytes;
}

// The text as UTF-8 in a block of the module's memory, written there directly: at first
// in a block of one byte a unit, which holds a script all ASCII, else in one of three
// (a unit never takes more).  A null `at` when the module has no memory for it.
function copyIn(core, text) {
  for (const perUnit of [1, 3]) {
    const size = text.length * perUnit + 1;
    const at = core._malloc(size);
    if (!at) return { at: 0, length: 0 };
    const { read, written } = encoder.encodeInto(text, core.HEAPU8.subarray(at, at + size - 1));
    if (read === text.length) {
      core.HEAPU8[at + written] = 0;
      return { at, length: written };
    }
    core._free(at);
  }
  return { at: 0, length: 0 };
}

function checkOptions(options) {
  if (options === undefined || options === null) return {};
  if (typeof options !== 'object') throw new TypeError('options must be an object');
  const out = {};
  if (options.dialect !== undefined && options.dialect !== null) {
    if (typeof options.dialect !== 'string' && typeof options.dialect !== 'number')
      throw new TypeError('dialect must be a string such as "11.5"');
    out.dialect = String(options.dialect);
  }
  if (options.processor !== undefined) out.processor = Boolean(options.processor);
  for (const name of ['terminator', 'batchSeparator']) {
    const value = options[name];
    if (value === undefined || value === null || value === '') continue;
    if (typeof value !== 'string') throw new TypeError(`${name} must be a string`);
    out[name] = value;
  }
  if (options.tokens !== undefined) out.tokens = Boolean(options.tokens);
  return out;
}

// A parser over one instance of the module.
class Db2Parser {
  #core;
  #about;

  constructor(core) {
    this.#core = core;
    this.#about = this.#call((optionsAt) => core._db2wasm_about(), '', {});
  }

  /** The dialects this parser knows ("6", "7.1", "7.2", "8", "11.5"). */
  get dialects() { return [...this.#about.dialects]; }
  /** The dialect a parse takes when none is named. */
  get defaultDialect() { return this.#about.defaultDialect; }
  /** The library's version. */
  get version() { return this.#about.version; }

  /**
   * Parses a script: its statements, its syntax errors and, with `tokens: true`, every
   * token.  Throws when the script cannot be parsed at all (an unknown dialect, a bad
   * terminator); a script with syntax errors parses, its errors are in the result.
   */
  parse(text, options) {
    if (typeof text !== 'string') throw new TypeError('text must be a string');
    const given = checkOptions(options);
    const core = this.#core;
    return this.#call((optionsAt, textAt, length) => core._db2wasm_parse(textAt, length, optionsAt), text, given);
  }

  /**
   * What may stand at `offset` (UTF-16 units) of the text: the parser's suggestions after
   * the text up to the word being typed there, which runs from `from` to `to`.  Keywords
   * come in the letter case the user writes them in; a placeholder such as
   * "<tableName>" names what stands there.
   */
  complete(text, offset, options) {
    if (typeof text !== 'string') throw new TypeError('text must be a string');
    if (typeof offset !== 'number' || Number.isNaN(offset)) throw new TypeError('offset must be a number');
    const at = Math.max(0, Math.min(Math.trunc(offset), text.length));
    const given = checkOptions(options);
    const core = this.#core;
    const bytes = utf8Length(text, at);
    const raw = this.#call(
      (optionsAt, textAt, length) => core._db2wasm_complete(textAt, length, bytes, optionsAt), text, given);
    const suggestions = [];
    const seen = new Set();
    for (let label of raw.suggestions) {
      label = label.trimEnd();
      if (!label) continue;
      let kind;
      if (label.length > 2 && label.startsWith('<') && label.endsWith('>')) kind = 'placeholder';
      else if (/^[A-Za-z]/.test(label)) {
        kind = 'keyword';
        if (raw.upperCase) label = label.toUpperCase();
      } else kind = 'operator';
      if (seen.has(label)) continue;
      seen.add(label);
      suggestions.push({ label, kind });
    }
    return { from: raw.from, to: raw.to, suggestions };
  }

  // Copies the text and the options into the module, runs `job` on them, and reads back
  // the JSON it returns; everything it allocated is freed again.
  #call(job, text, options) {
    const core = this.#core;
    const optionBytes = encoder.encode(JSON.stringify(options));
    const optionsAt = core._malloc(optionBytes.length + 1);
    const { at: textAt, length } = copyIn(core, text);
    let out = 0;
    try {
      if (!textAt || !optionsAt) throw new Error('out of memory');
      core.HEAPU8.set(optionBytes, optionsAt);
      core.HEAPU8[optionsAt + optionBytes.length] = 0;
      out = job(optionsAt, textAt, length);
      if (!out) throw new Error('out of memory');
      const result = JSON.parse(core.UTF8ToString(out));
      if (result.failure) throw new Error(result.failure);
      return result;
    } finally {
      if (out) core._db2wasm_free(out);
      if (optionsAt) core._free(optionsAt);
      if (textAt) core._free(textAt);
    }
  }
}

/**
 * Loads the module and returns a parser over it.  In Node.js the module's bytes are read
 * from beside this file; in a page or a worker they are fetched from beside it, or from
 * `wasmUrl`.  `wasmBinary` hands the bytes in directly.
 */
export async function loadDb2Parser(options = {}) {
  const args = {};
  if (options.wasmBinary) args.wasmBinary = options.wasmBinary;
  else if (options.wasmUrl) args.locateFile = () => String(options.wasmUrl);
  else if (inNode) {
    const { readFile } = await import('node:fs/promises');
    args.wasmBinary = await readFile(new URL('./db2parse-core.wasm', import.meta.url));
  }
  return new Db2Parser(await createDb2Module(args));
}

export default loadDb2Parser;
