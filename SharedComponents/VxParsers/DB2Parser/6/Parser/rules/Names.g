// Names and constants, shared by every statement family.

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

// A keyword taken as a name.  Each later dialect adds the keywords it brings (its
// grammar's generated versionNKeywordName rule, from keyword_sets.list).
keywordAsIdentifier
    : version6KeywordName
    ;

// The keywords of types 4 to 575, which every dialect numbers alike.
version6KeywordName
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
    : (
        { isNameAt(1) && LA(2) == DOT && isNameAt(3) }? namePart DOT identifier
      | identifier
      )
    ;

columnName
    : (
        { db2::lookahead::isColumnNameOfParts(tokens(), 3) }? namePart DOT identifier DOT identifier
      | { db2::lookahead::isColumnNameOfParts(tokens(), 2) }? identifier DOT identifier
      | identifier
      )
    ;

qualifiedName
    : (
        { isNameAt(1) && LA(2) == DOT }? namePart DOT identifier
      | identifier
      )
    ;

// Where a statement reads into or from a variable: a host variable, and in the SQL
// bodies of the later versions a variable of the body as well.
variableReference
    : hostVariable
    ;

hostVariable
    : COLON identifier
      (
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


// ---- Names of objects, shared by the statement families ----

// The qualified form is decided on the next two tokens, as a trial of "name DOT"
// would decide it.
schemaQualifiedName
    : (
        { isNameAt(1) && LA(2) == DOT }? identifier DOT identifier
      | identifier
      )
    ;

objectName
    : (
        { isNameAt(1) && LA(2) == DOT }? namePart DOT identifier
      | identifier
      )
    ;

routineName : qualifiedName ;
functionName : qualifiedName ;
procedureName : qualifiedName ;
specificName : qualifiedName ;
aliasName : qualifiedName ;
indexName : schemaQualifiedName ;
viewName : tableName ;
cursorName : identifier ;
statementName : identifier ;
descriptorName : COLON identifier ;
constraintName : identifier ;
tablespaceName : identifier ;
bufferpoolName : identifier ;
nodegroupName : identifier ;
serverName : identifier ;
serverType : identifier ;
wrapperName : identifier ;

serverVersion
    : LITERAL
    | DECIMAL ( DECIMAL )?
    | INTEGER
    ;

signedInteger
    : ( PLUS | MINUS )? INTEGER
    ;

// ---- Names of the remaining statements ----

authorizationName : identifier ;
eventMonitorName : identifier ;
nicknameName : qualifiedName ;
packageName : qualifiedName ;
functionMappingName : identifier ;
typeMappingName : identifier ;
attributeName : identifier ;

// The options that describe a server to the federated system.
serverOptionName
    : "collating_sequence" | "comm_rate" | "connectstring" | "cpu_ratio" | "dbname" | "fold_id"
    | "fold_pw" | "io_ratio" | "node" | "password" | "plan_hints" | "pushdown"
    | "varchar_no_trailing_blanks"
    ;

// The parameter types that pick one routine of several of the same name.
routineSignature
      // A list of types; the same parenthesis may open nothing else here.
    : ( options { generateAmbigWarnings = false; } :
        { LA(2) != RPAREN }? LPAREN routineType ( COMMA routineType )* RPAREN
      | LPAREN RPAREN
      )
    ;

// The type of a routine's parameter or result; a later version takes more forms here.
routineType
    : dataType
    ;
