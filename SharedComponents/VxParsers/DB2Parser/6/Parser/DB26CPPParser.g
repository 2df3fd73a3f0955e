// The grammar of DB2 version 6.  The parsers of the later dialects extend it and hold
// only what they change.
//
// A script is parsed statement by statement; an error anywhere in a statement is
// reported once by statementOrSeparator, which then skips to the next separator.
// Actions call into the frame (db2::ParserFrame), which keeps quiet while the parser
// is guessing.

header "pre_include_hpp" {
#include "ParserFrame.hpp"
#include "CancelParsersException.hpp"
}

options {
    language = "Cpp";
}

class DB26CPPParser extends Parser;

options {
    k = 1;
    importVocab = DB26;
    defaultErrorHandler = false;
    classHeaderSuffix = "public db2::ParserFrame";
}

{
public:
    // Every token a rule matches, and every token recovery skips, is reported to the
    // token-delivery stage.
    void match(int t) override
    {
        matchAndReport(t);
    }

    void match(const antlr::BitSet& b) override
    {
        matchAndReport(b);
    }

    using antlr::Parser::consumeUntil;

    void consumeUntil(const antlr::BitSet& b) override
    {
        consumeAndReportUntil(b);
    }

    // Reading lookahead runs the lexer, which talks to the hub and may fail.
    int LA(unsigned int i) override
    {
        return lookAheadType(i);
    }

    antlr::RefToken LT(unsigned int i) override
    {
        return lookAheadToken(i);
    }
}

// ---- Script and statement loop ----

script
    : statementList EOF { emitParserCompleted(); }
    ;
    exception
    catch [antlr::TokenStreamException& e] { endAfterError(e); }
    catch [antlr::NoViableAltException& e] { endAfterError(e); }
    catch [antlr::MismatchedTokenException& e] { endAfterError(e); }
    catch [antlr::RecognitionException& e] { endAfterError(e); }
    catch [CancelParsersException& e] { handleCancel(); }

statementList
    : { offerStatementStartSuggestions(); }
      ( { offerStatementStartSuggestions(); } statementOrSeparator )+
    ;
    exception
    catch [antlr::TokenStreamException& e] { handleTokenStreamError(e); }
    catch [antlr::NoViableAltException& e] { handleRecognitionError(e); }
    catch [antlr::MismatchedTokenException& e] { handleRecognitionError(e); }
    catch [antlr::RecognitionException& e] { handleRecognitionError(e); }

// A word outside the dialect's statement-start set is not reported as a token: the
// error names it, and recovery skips to the next separator.
statementOrSeparator
    : ( options { generateAmbigWarnings = false; } :
        ( separatorOnly ) => separatorOnly
      | { isStatementStart(LA(1)) }? statement statementEnd
      | word:. { reportUnknownWord(word); recoverToStatementEnd(); }
      )
    ;
    exception
    catch [antlr::TokenStreamException& e] { handleTokenStreamError(e); }
    catch [antlr::NoViableAltException& e] { handleRecognitionError(e); }
    catch [antlr::MismatchedTokenException& e] { handleRecognitionError(e); }
    catch [antlr::RecognitionException& e] { handleRecognitionError(e); }

// ---- Statement dispatch ----

statement
    : ( options { generateAmbigWarnings = false; } :
        commitStatement
      | endDeclareSectionStatement
      | rollbackStatement
      | ( valuesIntoStatement ) => valuesIntoStatement
      | ( selectIntoStatement ) => selectIntoStatement
      | ( "begin" "declare" ) => beginDeclareSectionStatement
      | selectStatement
      // Every word of the statement-start set arrives here; one that no statement rule
      // takes fails with the runtime's no-viable-alternative error.
      | { false }? .
      )
    ;

// ---- Separators ----

statementEnd
    : ( SEMICOLON { onSemicolon(); }
      | ( BATCH_SEPERATOR | BATCH_SEPERATOR_EOF { LA(1) == EOF_ }? ) { onBatchSeparator(); }
      | EOF { emitParserCompleted(); }
      )
      moreBatchSeparators
    ;

separatorOnly
    : ( SEMICOLON { onSemicolon(); }
      | ( BATCH_SEPERATOR | BATCH_SEPERATOR_EOF { LA(1) == EOF_ }? ) { onBatchSeparator(); }
      )
      moreBatchSeparators
    ;

// Separator lines after the first end nothing more.
moreBatchSeparators
    : ( options { greedy = true; } :
        BATCH_SEPERATOR
      | BATCH_SEPERATOR_EOF { LA(1) == EOF_ }?
      )*
    ;

// ---- COMMIT and ROLLBACK ----

commitStatement
    : "commit" ( "work" )? { fireBreakdownEvent(56); }
    ;

rollbackStatement
    : "rollback" ( "work" )? { fireBreakdownEvent(272); }
    ;

// ---- BEGIN and END DECLARE SECTION ----

beginDeclareSectionStatement
    : "begin" "declare" "section" { fireBreakdownEvent(42); }
    ;

endDeclareSectionStatement
    : "end" "declare" "section" { fireBreakdownEvent(198); }
    ;

// ---- SELECT ----

// A failed check anywhere inside a query is reported as an error of the statement,
// at its first token.
selectStatement
{ RulePosition at = rulePosition(); }
    : selectStatementBody
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Select statement", at); }

selectStatementBody
    : { suggest({"select ", "values ", "with ", "( "}); }
      ( "with" { emitListBegin(); }
        commonTableExpression[true] { suggest({", ", "select ", "values ", "( "}); }
        ( COMMA { suggest({"<tableName> "}); }
          commonTableExpression[true] { suggest({", ", "select ", "values ", "( "}); }
        )*
        { emitListEnd(); }
      )?
      fullSelect
      // After ORDER BY a query can no longer be updated through its cursor.
      ( orderByClause fetchFirstClause
        ( forReadOnlyClause[true] ( optimizeForClause[false] )?
        | optimizeForClause[true] ( forReadOnlyClause[false] )?
        |
        )
      | fetchFirstClause
        ( forUpdateClause ( optimizeForClause[false] )?
        | optimizeForClause[true] ( forUpdateClause )?
        |
        )
      )
      { fireBreakdownEvent(278); }
    ;

fullSelect
    : queryTerm
      ( options { greedy = true; } :
        { suggest({"except ", "intersect ", "union "}); }
        ( "union" | "except" | "intersect" ) { suggest({"all "}); }
        ( "all" )? { suggest({"select ", "values ", "( "}); }
        queryTerm
      )*
    ;

queryTerm
    : subselect
    | LPAREN fullSelect RPAREN
    | valuesClause
    ;

subselect
{ bool whereFound = false; }
    : selectClause fromClause whereFound = whereClause[1] { suggestGroupBy(whereFound); }
      ( options { generateAmbigWarnings = false; } :
        "group" "by" { suggest({"<groupBy> "}); } groupByClause
        { suggest({"having ", "order ", "fetch ", "for ", "optimize ", "except ", "intersect ", "union "}); }
      )?
      ( options { generateAmbigWarnings = false; } :
        "having" { suggest({"<condition> "}); } searchCondition[0]
        { suggest({"order ", "fetch ", "for ", "optimize ", "except ", "intersect ", "union "}); }
      )?
    ;

selectClause
    : { suggest({"select "}); } "select" { suggest({"all ", "distinct ", "* ", "<columnExpr> "}); }
      ( options { generateAmbigWarnings = false; } :
        ( "all" | "distinct" ) { suggest({"* ", "<columnExpr> "}); }
      )?
      selectList
    ;

selectList
    : STAR { suggest({"from "}); }
    | { emitListBegin(); } selectItem
      ( options { greedy = true; } : COMMA { suggest({"<columnExpr> "}); } selectItem )*
      { emitListEnd(); }
    ;

selectItem
    : ( options { generateAmbigWarnings = false; } :
        { isQualifiedStarAhead() }? tableName DOT STAR { suggest({"from ", ", "}); }
      | { clearSuggestions(); } expression { suggestAfterSelectItem(); }
      )
      // The new name of the column; FROM and INTO begin the next clause.
      ( options { generateAmbigWarnings = false; } :
        "as" { suggest({"<renameColumn> "}); } identifier
      | { isNameAt(1) && LA(1) != LITERAL_from && LA(1) != LITERAL_into }? identifier
      |
      )
      { fireBreakdownEvent(276); }
    ;

fromClause
    : "from" tableReferenceList
    ;

tableReferenceList
    : { suggest({"<tableExpr> "}); } tableReference
      ( options { greedy = true; } : COMMA { suggest({"<tableExpr> "}); } tableReference )*
    ;

// A query in parentheses is told from a parenthesised table reference by the query
// it holds; a table name alone in parentheses is no table reference.
tableReference
    : { clearSuggestionsUnlessEnd(); }
      ( options { generateAmbigWarnings = false; } :
        { LA(1) == LPAREN && (LA(2) == LITERAL_select || LA(2) == LITERAL_values) }?
        singleTableReference joins
      | ( LPAREN fullSelect RPAREN ) => singleTableReference joins
      | { isTableNameThen(2, RPAREN) && LA(1) == LPAREN }? LPAREN {false}?
      | LPAREN tableReference RPAREN joins
      | singleTableReference joins
      )
    ;

joins
    : ( options { greedy = true; } : joinType tableReference "on" joinCondition )*
    ;

joinCondition
    : searchCondition[0]
    ;

singleTableReference
    : ( options { generateAmbigWarnings = false; } :
        "table" tableFunctionReference
      | LPAREN fullSelect RPAREN correlationClause
      | tableOrViewReference
      )
    ;

tableFunctionReference
    : ( options { generateAmbigWarnings = false; } :
        { isTableNameThen(2, LPAREN) }? LPAREN functionInvocation RPAREN correlationClause
      | LPAREN fullSelect RPAREN correlationClause
      )
    ;

tableOrViewReference
    : ( options { generateAmbigWarnings = false; } :
        { (LA(1) == LITERAL_only || LA(1) == LITERAL_outer) && LA(2) == LPAREN }?
        ( "only" | "outer" ) LPAREN tableName RPAREN
      | tableName
      )
      { suggestAfterTableName(); }
      ( options { generateAmbigWarnings = false; } :
        { isJoinAhead() || LA(1) == LITERAL_on }?
      | correlationClause
      )
    ;

correlationClause
    : ( options { generateAmbigWarnings = false; } :
        { isKeywordCorrelationAhead() }? ( "union" | "except" | "intersect" | "with" | "do" )
      | { isClauseAfterTableAhead() }?
      | "as" correlationName
      | correlationName
      )
      ( options { generateAmbigWarnings = false; } :
        { emitListBegin(); } LPAREN columnName ( COMMA columnName )* RPAREN { emitListEnd(); }
      )?
    ;

// A keyword names the table only where it does not begin the next clause.
correlationName
    : ( options { generateAmbigWarnings = false; } :
        { isCorrelationNameAhead() }? identifier
      |
      )
    ;

joinType
    : "inner" "join"
    | "left" ( "outer" )? "join"
    | "right" ( "outer" )? "join"
    | "full" ( "outer" )? "join"
    | "join"
    ;

whereClause[int mode] returns [bool found]
{ found = false; }
    : ( options { generateAmbigWarnings = false; } :
        "where" { suggest({"<condition> "}); } searchCondition[mode] { found = true; }
      | { isConditionFollow() }?
      )
    ;

// ---- GROUP BY ----

groupByClause
    : groupingElement ( options { greedy = true; } : COMMA groupingElement )*
    ;

groupingElement
    : ( options { generateAmbigWarnings = false; } :
        { LA(1) == LITERAL_grouping && LA(2) == LITERAL_sets }?
        "grouping" "sets" LPAREN groupingSetItem ( COMMA groupingSetItem )* RPAREN
      | { isSuperGroupAhead() }? superGroup
      | expression
      )
    ;

superGroup
    : "rollup" LPAREN groupingExpressionList RPAREN
    | "cube" LPAREN groupingExpressionList RPAREN
    | LPAREN RPAREN
    ;

// The grand total () is a super group of its own, not an empty list.
groupingSetItem
    : ( options { generateAmbigWarnings = false; } :
        { LA(1) == LPAREN && LA(2) != RPAREN }?
        LPAREN groupingSetElement ( COMMA groupingSetElement )* RPAREN
      | groupingSetElement
      )
    ;

groupingSetElement
    : ( options { generateAmbigWarnings = false; } :
        { isSuperGroupAhead() }? superGroup
      | expression
      )
    ;

groupingExpressionList
    : groupingExpression ( COMMA groupingExpression )*
    ;

groupingExpression
    : ( options { generateAmbigWarnings = false; } :
        LPAREN expression ( COMMA expression )* RPAREN
      | expression
      )
    ;

// ---- VALUES ----

valuesClause
    : { suggest({"values "}); } "values" { emitListBegin(); }
      { suggest({"<expression> ", "null ", "( "}); } valuesRow
      { suggest({"order ", "fetch ", "for ", "optimize ", "except ", "intersect ", "union ", ", "}); }
      ( options { greedy = true; } :
        COMMA { suggest({"<expression> ", "null ", "( "}); } valuesRow
        { suggest({"order ", "fetch ", "for ", "optimize ", "except ", "intersect ", "union ", ", "}); }
      )*
      { emitListEnd(); }
      { fireBreakdownEvent(333); }
    ;

// (A + 1) * 2 and (SELECT ...) are single values, not rows.
valuesRow
    : ( options { generateAmbigWarnings = false; } :
        { isValueRowAhead() }? { suggest({"<expression> ", "null "}); } { emitListBegin(); }
        LPAREN valueItem { suggest({") ", ", "}); }
        ( COMMA { suggest({"<expression> ", "null "}); } valueItem { suggest({") ", ", "}); } )*
        RPAREN { emitListEnd(); }
      | valueItem
      )
    ;

valueItem
    : ( options { generateAmbigWarnings = false; } :
        "null"
      | expression
      )
    ;

// ---- ORDER BY, FETCH FIRST, FOR, OPTIMIZE ----

orderByClause
    : "order" { suggest({"by "}); } "by" { suggest({"<sortKey> "}); } sortKey
      ( COMMA { suggest({"<sortKey> "}); } sortKey )*
    ;

sortKey
    : expression { suggest({"asc ", "desc ", "fetch ", "for ", "optimize ", ", "}); }
      ( ( "asc" | "desc" ) { suggest({"fetch ", "for ", "optimize ", ", "}); } )?
    ;

// FETCH FIRST ROW ONLY needs no row count.
fetchFirstClause
    : ( { suggest({"first "}); } "fetch" "first" { suggestRowCount(); }
        ( INTEGER )? ( "row" | "rows" ) { suggest({"only "}); } "only" { suggest({"for ", "optimize "}); }
      )?
    ;

forUpdateClause
    : "for" { suggest({"update ", "read ", "fetch "}); }
      ( "update" { suggest({"of ", "optimize "}); }
        ( "of" { suggest({"<columnName> "}); } columnName { suggest({", ", "optimize "}); }
          ( COMMA { suggest({"<columnName> "}); } columnName { suggest({", ", "optimize "}); } )*
        )?
      | ( "read" | "fetch" ) { suggest({"only "}); } "only" { suggest({"optimize "}); }
      )
    ;

forReadOnlyClause[bool offer]
    : "for" { suggest({"read ", "fetch "}); } ( "read" | "fetch" ) { suggest({"only "}); }
      "only" { suggestOrClear(offer, {"optimize "}); }
    ;

optimizeForClause[bool offer]
    : "optimize" { suggest({"for "}); } "for" { suggest({"<integer> "}); } INTEGER
      { suggest({"row ", "rows "}); } ( "row" | "rows" ) { suggestOrClear(offer, {"for "}); }
    ;

// ---- Common table expressions ----

commonTableExpression[bool offer]
    : { suggestOrClear(offer, {"<tableName> "}); } tableName
      { if (offer) suggest({"( ", "as "}); }
      ( { emitListBegin(); } LPAREN { suggest({"<columnName> "}); } columnName { suggest({", ", ") "}); }
        ( COMMA { suggest({"<columnName> "}); } columnName { suggest({", ", ") "}); } )*
        RPAREN { emitListEnd(); }
      )?
      { suggest({"as "}); } "as" { suggest({"( "}); } LPAREN { suggest({"select ", "values ", "( "}); }
      fullSelect { suggest({") "}); } RPAREN
    ;

// ---- SELECT INTO and VALUES INTO ----

selectIntoStatement
{ bool whereFound = false; }
    : selectClause intoClause fromClause whereFound = whereClause[0]
      ( "group" "by" groupByClause )?
      ( "having" searchCondition[0] )?
      { fireBreakdownEvent(277); }
    ;

intoClause
    : "into" hostVariable ( COMMA hostVariable )*
    ;

valuesIntoStatement
    : "values" valuesIntoRow "into" hostVariable ( COMMA hostVariable )*
      { fireBreakdownEvent(332); }
    ;

valuesIntoRow
    : ( options { generateAmbigWarnings = false; } :
        { isValueRowAhead() }? LPAREN expression ( COMMA expression )* RPAREN
      | expression
      )
    ;

// ---- Names ----

// Every keyword may name an object.
identifier
    : ID
    | DELIM_ID
    | systemIdentifier
    | keywordAsIdentifier
    ;

simpleIdentifier
    : ID
    | DELIM_ID
    | keywordAsIdentifier
    ;

systemIdentifier
    : SYS_ID
    | "syscat"
    | "sysfun"
    | "sysibm"
    | "sysstat"
    ;

// The keywords of types 4 to 575, which every dialect numbers alike.
keywordAsIdentifier
    : (
          "acquire" | "add" | "all" | "allocate" | "alter" | "and" | "any" | "as"
        | "asc" | "audit" | "authorization" | "avg" | "between" | "bufferpool" | "by" | "call"
        | "capture" | "case" | "cast" | "ccsid" | "char" | "character" | "check" | "cluster"
        | "collection" | "column" | "comment" | "commit" | "concat" | "connect" | "connection" | "constraint"
        | "count" | "create" | "cross" | "current" | "current_date" | "current_server" | "current_time" | "current_timestamp"
        | "current_timezone" | "current_user" | "cursor" | "database" | "date" | "day" | "days" | "dba"
        | "dbspace" | "default" | "delete" | "desc" | "descriptor" | "distinct" | "double" | "drop"
        | "editproc" | "end-exec" | "else" | "erase" | "escape" | "except" | "exception" | "exclusive"
        | "execute" | "exists" | "explain" | "external" | "fetch" | "fieldproc" | "for" | "foreign"
        | "from" | "full" | "go" | "goto" | "grant" | "graphic" | "group" | "having"
        | "hour" | "hours" | "identified" | "immediate" | "in" | "index" | "indicator" | "inner"
        | "inout" | "insert" | "intersect" | "into" | "is" | "isolation" | "join" | "key"
        | "label" | "left" | "like" | "lock" | "locksize" | "long" | "max" | "microsecond"
        | "microseconds" | "min" | "minute" | "minutes" | "mode" | "month" | "months" | "named"
        | "nheader" | "not" | "null" | "numparts" | "obid" | "of" | "on" | "only"
        | "optimize" | "option" | "or" | "order" | "out" | "outer" | "package" | "page"
        | "pages" | "part" | "pctfree" | "pctindex" | "plan" | "precision" | "primary" | "priqty"
        | "private" | "privileges" | "procedure" | "program" | "public" | "references" | "release" | "reset"
        | "resource" | "revoke" | "right" | "rollback" | "row" | "rows" | "rrn" | "run"
        | "schedule" | "schema" | "second" | "seconds" | "secqty" | "select" | "set" | "share"
        | "simple" | "some" | "statistics" | "stogroup" | "storpool" | "subpages" | "substring" | "sum"
        | "synonym" | "table" | "tablespace" | "to" | "transaction" | "trim" | "union" | "unique"
        | "update" | "user" | "using" | "validproc" | "values" | "variable" | "vcat" | "view"
        | "volumes" | "where" | "with" | "work" | "year" | "years" | "abs" | "absval"
        | "accounting_string" | "acos" | "action" | "activate" | "after" | "age" | "alias" | "allow"
        | "alterin" | "append" | "appl_id" | "appl_name" | "ascii" | "asin" | "atan" | "atan2"
        | "atomic" | "auth_id" | "attribute" | "autostart" | "before" | "begin" | "bigint" | "bind"
        | "bit" | "bindadd" | "blob" | "blocked" | "buffer" | "bufferpools" | "buffersize" | "c"
        | "called" | "cascade" | "cascaded" | "cardinality" | "ceil" | "ceiling" | "changes" | "checked"
        | "chr" | "clob" | "close" | "coalesce" | "cobol" | "collating_sequence" | "columns" | "comm_rate"
        | "compact" | "compound" | "comparisons" | "confirm" | "connections" | "connectstring" | "control" | "corr"
        | "correlation" | "constraints" | "cos" | "cot" | "count_big" | "covariance" | "cpu_ratio" | "create_not_fenced"
        | "createin" | "createtab" | "cube" | "data" | "datalink" | "dayname" | "dayofweek" | "dayofyear"
        | "db" | "dbadm" | "db2dari" | "db2general" | "db2genrl" | "db2sql" | "db2options" | "dbclob"
        | "dbinfo" | "dbname" | "deadlocks" | "dec" | "decimal" | "declare" | "deferred" | "definition"
        | "degree" | "degrees" | "deref" | "describe" | "deterministic" | "device" | "difference" | "digits"
        | "disable" | "disallow" | "disconnect" | "dlcomment" | "dllinktype" | "dlurlcomplete" | "dlurlpath" | "dlurlpathonly"
        | "dlurlscheme" | "dlurlserver" | "dlvalue" | "double_precision" | "drda" | "dropped" | "dropin" | "dynamic"
        | "each" | "empty" | "end" | "eur" | "evaluate" | "event" | "event_mon_state" | "exp"
        | "extend" | "extended" | "extentsize" | "federated" | "fenced" | "file" | "final" | "first"
        | "float" | "floor" | "flush" | "fold_id" | "fold_pw" | "free" | "fs" | "function"
        | "g" | "general" | "generate_unique" | "generated" | "global" | "grouping" | "hashing" | "hex"
        | "hierarchy" | "implicit_schema" | "include" | "infix" | "inherit" | "initial_insts" | "initial_ios" | "incremental"
        | "indexes" | "initially" | "input" | "insts_per_argbyte" | "insts_per_invoc" | "int" | "integer" | "integrity"
        | "io_ratio" | "ios_per_argbyte" | "ios_per_invoc" | "iso" | "java" | "jis" | "julian_day" | "k"
        | "language" | "lcase" | "length" | "link" | "linktype" | "ln" | "lob" | "local"
        | "locate" | "locator" | "log" | "logged" | "log10" | "long_varchar" | "long_vargraphic" | "longvar"
        | "lower" | "ltrim" | "m" | "main" | "managed" | "manualstart" | "mapping" | "match"
        | "maxfiles" | "maxfilesize" | "midnight_seconds" | "minpctused" | "mod" | "monitor" | "monthname" | "name"
        | "net8" | "new" | "new_table" | "nickname" | "no" | "node" | "nodes" | "nodegroup"
        | "nodenumber" | "nonblocked" | "none" | "nullif" | "nulls" | "num" | "numeric" | "numeric_string"
        | "off" | "old" | "old_table" | "ole" | "oledb" | "online" | "open" | "optimization"
        | "options" | "overhead" | "overlaps" | "overwrite" | "packageset" | "pagesize" | "parameter" | "parallel"
        | "partition" | "partitioning" | "passthru" | "password" | "path" | "percent_argbytes" | "pending" | "permission"
        | "pipe" | "plan_hints" | "posstr" | "power" | "prefetchsize" | "prepare" | "pushdown" | "quarter"
        | "query" | "queryno" | "querytag" | "radians" | "raise_error" | "rand" | "read" | "real"
        | "recommend" | "recovery" | "reconcile" | "ref" | "referencing" | "refresh" | "regr_avgx" | "regr_avgy"
        | "regr_count" | "regr_intercept" | "regr_icpt" | "regr_r2" | "regr_slope" | "regr_sxx" | "regr_sxy" | "regr_syy"
        | "regular" | "restore" | "result" | "returns" | "remote_authid" | "remote_name" | "remote_password" | "repeat"
        | "replace" | "replicated" | "rename" | "restrict" | "reverse" | "rollup" | "round" | "rtrim"
        | "scans" | "scope" | "section" | "selection" | "server" | "sets" | "sign" | "signal"
        | "similar" | "sin" | "single" | "size" | "smallint" | "snapshot" | "soundex" | "source"
        | "space" | "specific" | "sql" | "sqlca" | "sqlcache_snapshot" | "sqlerror" | "sqlda" | "sqlid"
        | "sqlnet" | "sqlstate" | "sqlwarning" | "sqrt" | "state" | "statement" | "statements" | "stddev"
        | "stop" | "storage" | "style" | "sub" | "substr" | "summary" | "switch" | "system"
        | "tables" | "table_name" | "table_schema" | "tablespaces" | "tan" | "template" | "temporary" | "then"
        | "time" | "timestamp" | "timestamp_iso" | "timestampdiff" | "timezone" | "transactions" | "transferrate" | "translate"
        | "trunc" | "truncate" | "type" | "type_id" | "type_name" | "type_schema" | "ucase" | "unchecked"
        | "upper" | "under" | "unlink" | "url" | "usa" | "use" | "value" | "var"
        | "varchar" | "varchar_no_trailing_blanks" | "vargraphic" | "variance" | "variant" | "varying" | "version" | "volatile"
        | "week" | "wrapper" | "when" | "whenever" | "without" | "write" | "yes"
      )
    ;

namePart
    : simpleIdentifier
    | systemIdentifier
    ;

tableName
    : ( options { generateAmbigWarnings = false; } :
        { isNameAt(1) && LA(2) == DOT && isNameAt(3) }? namePart DOT identifier
      | identifier
      )
    ;

columnName
    : ( options { generateAmbigWarnings = false; } :
        { isColumnNameOfParts(3) }? namePart DOT identifier DOT identifier
      | { isColumnNameOfParts(2) }? identifier DOT identifier
      | identifier
      )
    ;

qualifiedName
    : ( options { generateAmbigWarnings = false; } :
        { isNameAt(1) && LA(2) == DOT }? namePart DOT identifier
      | identifier
      )
    ;

hostVariable
    : COLON identifier
      ( options { generateAmbigWarnings = false; } :
        { LA(1) == COLON || (LA(1) == LITERAL_indicator && LA(2) == COLON) }?
        ( "indicator" )? COLON identifier
      )?
    ;

// ---- Constants ----

constant
    : signedNumber
    | LITERAL
    | GRAPHICSTRING
    ;

signedNumber
    : ( PLUS | MINUS )? numericLiteral
    | HEXADECIMAL
    ;

numericLiteral
    : FLOAT
    | DECIMAL
    | INTEGER
    | NUMBER
    ;

// ---- Expressions ----

// Operators are taken left to right; the parser checks the shape, not precedence.
expression
    : operand ( options { greedy = true; } : binaryOperator operand )*
    ;

binaryOperator
    : "concat"
    | PLUS
    | MINUS
    | STAR
    | SLASH
    | VERTBAR VERTBAR
    ;

operand
    : ( options { generateAmbigWarnings = false; } : PLUS | MINUS )?
      ( options { generateAmbigWarnings = false; } :
        constant ( options { greedy = true; } : durationUnit )?
      | hostVariable ( options { greedy = true; } : durationUnit )?
      | specialRegister
      | { isQueryGroupAt(1) }? fullSelect
      | LPAREN expression RPAREN ( options { greedy = true; } : durationUnit )?
      | primary
      )
    ;

durationUnit
    : "year" | "years" | "month" | "months" | "day" | "days" | "hour" | "hours"
    | "minute" | "minutes" | "second" | "seconds" | "microsecond" | "microseconds"
    ;

specialRegister
    : "user"
    | "current"
      ( "date" | "degree" | "explain" ( "mode" | "snapshot" ) | "node" | "path"
      | "query" "optimization" | "refresh" "age" | "schema" | "server" | "time"
      | "timestamp" | "timezone"
      )
    ;

primary
    : ( options { generateAmbigWarnings = false; } :
        caseExpression
      | "cast" LPAREN castSpecification
      | { isFunctionCallAhead() }? functionInvocation ( options { greedy = true; } : durationUnit )?
      | columnName ( options { greedy = true; } : durationUnit )?
        ( options { generateAmbigWarnings = false; } :
          { LA(1) == MINUS && LA(2) == GREATER }? MINUS GREATER identifier
        )?
      )
    ;

functionInvocation
    : ( options { generateAmbigWarnings = false; } :
        { builtInFunctionShape() != notBuiltIn }? builtInFunction
      | qualifiedName LPAREN ( expression ( COMMA expression )* )? RPAREN
      )
    ;

builtInFunction
{ int shape = builtInFunctionShape(); }
    : ( options { generateAmbigWarnings = false; } :
        { LA(2) == DOT }? systemIdentifier DOT
      )?
      // COVAR is a keyword outside the names, yet a built-in function.
      ( identifier | "covar" ) LPAREN
      ( options { generateAmbigWarnings = false; } :
        { shape == columnFunctionShape }? setQuantifier expression
      | { shape == countShape }? ( STAR | setQuantifier expression )
      | { shape == oneArgumentShape }? expression
      | { shape == twoArgumentsShape }? expression COMMA expression
      | { shape == argumentListShape }? ( expression ( COMMA expression )* )?
      | { shape == noArgumentsShape }?
      )
      RPAREN
    ;

setQuantifier
    : ( options { generateAmbigWarnings = false; } : "all" | "distinct" )?
    ;

// A CASE whose every result is NULL has no type.
caseExpression
{ int existNonNull = 0; }
    : "case"
      ( options { generateAmbigWarnings = false; } :
        LPAREN expression
        ( ( COMMA expression )+ RPAREN
        | RPAREN
          ( options { generateAmbigWarnings = false; } :
            "when" expression "then" caseResult[existNonNull]
            ( "when" expression "then" caseResult[existNonNull] )*
            ( "else" caseResult[existNonNull] )? {(existNonNull!=0)}? "end"
          |
          )
        )
      | "when" searchCondition[0] "then" caseResult[existNonNull]
        ( "when" searchCondition[0] "then" caseResult[existNonNull] )*
        ( "else" caseResult[existNonNull] )? {(existNonNull!=0)}? "end"
      | expression "when" expression "then" caseResult[existNonNull]
        ( "when" expression "then" caseResult[existNonNull] )*
        ( "else" caseResult[existNonNull] )? {(existNonNull!=0)}? "end"
      )
    ;

caseResult[int& existNonNull]
    : ( options { generateAmbigWarnings = false; } :
        "null"
      | expression {assign(existNonNull,1)}?
      )
    ;

castSpecification
    : ( options { generateAmbigWarnings = false; } : "null" | QUESTION | expression )
      "as" dataType ( "scope" tableName )? RPAREN
      ( options { generateAmbigWarnings = false; } :
        { LA(1) == MINUS && LA(2) == GREATER }? MINUS GREATER identifier
      )?
    ;

// ---- Data types ----

dataType
    : ( builtInType ) => builtInType
    | ( distinctTypeNameCheck ) => distinctTypeNameCheck
    ;

builtInType
    : ( options { generateAmbigWarnings = false; } :
        { isNameAt(1) && LA(2) == DOT }? identifier DOT
      )?
      ( ( "char" | "character" ( "varying" )? | "varchar" ) ( length )? bitDataOption
      | "long" ( "varchar" ( length )? bitDataOption | "vargraphic" ( length )? )
      | ( "graphic" | "vargraphic" ) ( length )?
      | ( "blob" | "clob" | "dbclob" ) ( LPAREN INTEGER ( "k" | "m" | "g" )? RPAREN )?
      | "smallint" | "int" | "integer" | "bigint"
      | ( "dec" | "decimal" | "num" | "numeric" ) ( LPAREN INTEGER ( COMMA INTEGER )? RPAREN )?
      | "real"
      | "float" ( length )?
      | "double" ( "precision" )?
      | "date"
      | "time"
      | "timestamp"
      | "datalink" ( length )?
      | "ref" LPAREN qualifiedName RPAREN
      )
    ;

length
    : LPAREN INTEGER RPAREN
    ;

// FOR BIT DATA stands in a block of its own.
bitDataOption
    : {resetForBitData()}? { emitBlockBegin(); }
      ( options { generateAmbigWarnings = false; } :
        { isForBitDataAhead() }? "for" "bit" "data" {setForBitData()}?
      )?
      { emitBlockEnd(); }
    ;

// A user-defined type may not be named like a built-in one.
distinctTypeNameCheck
{ RulePosition at = rulePosition(); }
    : { isDistinctTypeNameStart() }?
      ( options { generateAmbigWarnings = false; } :
        { isNameAt(1) && LA(2) == DOT }? namePart DOT
      )?
      identifier
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error:  Invalid name used for distinct data type", at); }

// ---- Search conditions ----

// AND and OR share one precedence; the chain runs to the right.
searchCondition[int mode]
    : booleanFactor { suggestAfterCondition(mode); }
      ( options { generateAmbigWarnings = false; } :
        ( "and" | "or" ) searchCondition[1]
      | { isConditionFollow() }?
      )
    ;

booleanFactor
    : ( options { generateAmbigWarnings = false; } :
        { LA(1) != LITERAL_not && LA(1) != LPAREN }? predicate
      | { LA(1) == LITERAL_not && LA(2) == LITERAL_exists }? "not" predicate
      | ( "not" predicate ) => "not" predicate
      | ( predicate ) => predicate
      | "not" LPAREN searchCondition[0] RPAREN
      | LPAREN searchCondition[0] RPAREN
      )
    ;

predicate
    : ( options { generateAmbigWarnings = false; } :
        { isExistsQueryAhead() }? "exists" fullSelect
      | { isRowValueListAhead() }? rowValuePredicate
      | expression predicateTail
      )
    ;

// (A, B) = ANY (SELECT ...) and (A, B) IN (SELECT ...).
rowValuePredicate
    : LPAREN expression ( COMMA expression )+ RPAREN
      ( EQUAL ( "some" | "any" ) LPAREN fullSelect RPAREN
      | ( "not" )? "in" LPAREN fullSelect RPAREN
      )
    ;

predicateTail
    : comparisonOperator quantifiedOperand
    | "between" expression "and" expression
    | "in" inList
    | "like" expression ( options { greedy = true; } : "escape" expression )?
    | "is" ( "null" | "not" ( "null" | "of" typeList ) | "of" typeList )
    | "of" typeList
    | "not"
      ( "between" expression "and" expression
      | "in" inList
      | "like" expression ( options { greedy = true; } : "escape" expression )?
      | "of" typeList
      )
    ;

comparisonOperator
    : EQUAL | LESS | GREATER | NOTEQUAL | LE | GE
    | CAROT_NOTEQUAL | CAROT_NOTLT | CAROT_NOTGT
    | EXCLAIM_NOTEQUAL | EXCLAIM_NOTLT | EXCLAIM_NOTGT
    ;

quantifiedOperand
    : ( options { generateAmbigWarnings = false; } :
        { isQuantifiedQueryAhead() }? ( "some" | "any" | "all" ) fullSelect
      | expression
      )
    ;

inList
    : ( options { generateAmbigWarnings = false; } :
        { isQueryGroupAt(1) }? fullSelect
      | LPAREN expression ( COMMA expression )* RPAREN
      | expression
      )
    ;

typeList
    : ( "dynamic" "type" )?
      LPAREN ( options { generateAmbigWarnings = false; } : "only" )? qualifiedName
      ( COMMA ( options { generateAmbigWarnings = false; } : "only" )? qualifiedName )*
      RPAREN
    ;
