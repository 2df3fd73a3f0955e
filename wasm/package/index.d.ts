// Offsets, lengths and columns count UTF-16 code units, as JavaScript strings do; offsets
// start at 0, lines and columns at 1 (a tab is one column).

export interface ParseOptions {
  /** "6", "7.1", "7.2", "8" or "11.5" (numbers such as 8 are taken too); default: defaultDialect. */
  dialect?: string | number;
  /** A script of the DB2 command line processor: terminators, processor commands, "!" lines. */
  processor?: boolean;
  /** The terminator such a script starts with (one or two characters), or "auto" for the one its lines show; implies processor. */
  terminator?: string;
  /** A word of one or two letters that ends a batch on a line of its own ("GO"). */
  batchSeparator?: string;
  /** Return every token of the script as well. */
  tokens?: boolean;
}

export interface Statement {
  startOffset: number;
  /** Just after its last token. */
  endOffset: number;
  firstLine: number;
  lastLine: number;
  /** The kinds fired inside it ("CREATE TABLE"), "command" for a processor command, or its first words. */
  kind: string;
  /** The breakdown ids fired inside it, in order. */
  kindIds: number[];
  errorCount: number;
}

/** A syntax error, or a character that starts no token; line, column and offset are null for an error without position. */
export interface ParseError {
  line: number | null;
  column: number | null;
  offset: number | null;
  message: string;
}

export interface Token {
  /** The dialect's token type. */
  type: number;
  /** Its name in the dialect's vocabulary: "\"select\"", "ID", "WS". */
  name: string;
  offset: number;
  length: number;
  line: number;
  column: number;
  /** Whitespace and comments. */
  hidden: boolean;
}

export interface ParseResult {
  /** The dialect that parsed the script. */
  dialect: string;
  /** The terminator a processor script started with (after "auto" was resolved). */
  terminator?: string;
  statements: Statement[];
  errors: ParseError[];
  /** With tokens: true. */
  tokens?: Token[];
}

export interface Suggestion {
  /** A keyword in the user's letter case, an operator, or a placeholder such as "<tableName>". */
  label: string;
  kind: 'keyword' | 'operator' | 'placeholder';
}

export interface Completion {
  /** The word being typed at the cursor runs from `from` to `to` (the cursor). */
  from: number;
  to: number;
  suggestions: Suggestion[];
}

export interface Db2Parser {
  readonly dialects: string[];
  readonly defaultDialect: string;
  readonly version: string;
  /** Throws when the script cannot be parsed at all (unknown dialect, bad terminator). */
  parse(text: string, options?: ParseOptions): ParseResult;
  /** What may stand at `offset` of the text. */
  complete(text: string, offset: number, options?: Omit<ParseOptions, 'tokens'>): Completion;
}

export interface LoadOptions {
  /** Where the page or worker fetches db2parse-core.wasm from (default: beside the package's files). */
  wasmUrl?: string | URL;
  /** The module's bytes, handed in directly. */
  wasmBinary?: ArrayBuffer | Uint8Array;
}

export function loadDb2Parser(options?: LoadOptions): Promise<Db2Parser>;
export default loadDb2Parser;
