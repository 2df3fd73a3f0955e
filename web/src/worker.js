// Parses in a worker, so that the page never waits for a parse: each message asks for
// the diagnostics of a text or the completion at a cursor, and is answered with the
// same id.  The parser is loaded once; the module beside this file is fetched.
import { loadDb2Parser } from 'db2parse-wasm';

const parser = loadDb2Parser();

self.onmessage = async ({ data }) => {
  const { id, job, text, offset, options } = data;
  try {
    const db2 = await parser;
    const started = performance.now();
    const result = job === 'complete' ? db2.complete(text, offset, options) : db2.parse(text, options);
    self.postMessage({ id, result, milliseconds: performance.now() - started });
  } catch (error) {
    self.postMessage({ id, failure: String(error && error.message ? error.message : error) });
  }
};
