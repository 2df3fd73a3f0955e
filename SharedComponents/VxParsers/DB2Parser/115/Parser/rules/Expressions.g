// Expressions and types of 11.5: typed constants and parameter markers, EXTRACT, TRIM,
// SUBSTRING and POSITION with their keyword arguments, ordered aggregates (LISTAGG ...
// WITHIN GROUP, ARRAY_AGG and XMLAGG with ORDER BY), named arguments, windows over any
// function, array constructors and elements, the SQL/XML functions and predicates, the
// registers it adds, and its data types wherever a type is taken.

// ---- Expressions ----

// Each form begins with a word that also names columns: the predicates take it only
// with what must follow it; a word that begins none of them is version 7.2's.
primary
    : ( options { generateAmbigWarnings = false; } :  // the predicates decide on the first two tokens, then the order written
        { db2::lookahead::isSequenceValueAhead(tokens()) }? sequenceValue
      | { (LA(1) == LITERAL_date || LA(1) == LITERAL_time || LA(1) == LITERAL_timestamp) && LA(2) == LITERAL }?
        ( "date" | "time" | "timestamp" ) LITERAL
      | { LA(1) == QUESTION }? QUESTION
      | { LA(2) == LPAREN &&
          (LA(1) == LITERAL_extract || LA(1) == LITERAL_trim || LA(1) == LITERAL_substring ||
           LA(1) == LITERAL_xmlquery || LA(1) == LITERAL_xmlserialize || LA(1) == LITERAL_xmlparse ||
           LA(1) == LITERAL_xmlvalidate || LA(1) == LITERAL_xmlelement || LA(1) == LITERAL_xmlforest ||
           LA(1) == LITERAL_xmlrow || LA(1) == LITERAL_xmlgroup || LA(1) == LITERAL_xmlpi ||
           LA(1) == LITERAL_xsltransform) }?
        keywordForm
      | { LA(1) == LITERAL_array && LA(2) == LBRACKET }? arrayConstructor
      | { LA(1) == ID && LA(2) == LPAREN &&
          (isWordAt(1, "position") || isWordAt(1, "overlay") || isWordAt(1, "xmlcast")) }?
        wordForm
      | version71Primary
      )
      // An element of an array, and a field of a row element: A[1], F(X)[I + 1], R[I].F.
      ( options { greedy = true; } :
        LBRACKET expression RBRACKET
        ( options { greedy = true; } : { LA(1) == DOT && isNameAt(2) }? DOT identifier )*
      )*
    ;

// The functions whose arguments are written with keywords, each told by its own word.
keywordForm
    : extractExpression
    | trimExpression
    | substringExpression
    | xmlQueryExpression
    | xmlSerializeExpression
    | xmlParseExpression
    | xmlValidateExpression
    | xmlElementExpression
    | xmlForestExpression
    | xmlRowExpression
    | xmlGroupExpression
    | xmlPiExpression
    | xslTransformExpression
    ;

// The same for functions whose names are no keywords.
wordForm
    : ( options { generateAmbigWarnings = false; } :  // the word decides, as the predicate found it
        { isWordAt(1, "position") }? ID LPAREN expression
        ( "in" expression ( "using" identifier )?
        | ( COMMA expression )*
        )
        RPAREN
      | { isWordAt(1, "overlay") }? ID LPAREN expression
        ( { isWordAt(1, "placing") }? ID expression "from" expression ( "for" expression )?
          ( "using" identifier )?
        | ( COMMA expression )*
        )
        RPAREN
      | ID LPAREN expression "as" dataType RPAREN
      )
    ;

// EXTRACT(YEAR FROM D): one field of a date, time or timestamp, named by any word the
// database knows (YEAR, EPOCH, DOW, ...).
extractExpression
    : "extract" LPAREN identifier "from" expression RPAREN
    ;

// TRIM(BOTH 'x' FROM C), TRIM(L FROM C), TRIM('x' FROM C), TRIM(C).  The side is a word
// before a string, a variable or FROM; elsewhere it is a column.
trimExpression
    : "trim" LPAREN
      ( options { generateAmbigWarnings = false; } :  // the predicate takes the side only where a column cannot stand
        { (isWordAt(1, "both") || isWordAt(1, "leading") || isWordAt(1, "trailing") ||
            isWordAt(1, "b") || isWordAt(1, "l") || isWordAt(1, "t")) &&
          (LA(2) == LITERAL_from || LA(2) == LITERAL || LA(2) == GRAPHICSTRING || LA(2) == HEXADECIMAL ||
           LA(2) == COLON || LA(2) == QUESTION) }? ID
      )?
      ( options { generateAmbigWarnings = false; } :  // FROM here is the keyword: no column is trimmed of a side
        "from" expression
      | expression ( "from" expression | ( COMMA expression )* )
      )
      RPAREN
    ;

// SUBSTRING(S FROM 2 FOR 3 USING OCTETS), or its arguments in a list.
substringExpression
    : "substring" LPAREN expression
      ( "from" expression ( "for" expression )? ( "using" identifier )?
      | ( COMMA expression )*
      )
      RPAREN
    ;

// ARRAY[1, 2, 3], or an empty array.
arrayConstructor
    : "array" LBRACKET ( expression ( COMMA expression )* )? RBRACKET
    ;

// ---- Function calls ----

// Any call may take its arguments by name (P => 1); an aggregate may order its values
// (ARRAY_AGG(C ORDER BY D)) or its group (LISTAGG(C) WITHIN GROUP (ORDER BY D)).
functionInvocation
    : (
        { db2::lookahead::builtInFunctionShape(tokens()) != db2::lookahead::notBuiltIn }? builtInFunction
      | qualifiedName LPAREN ( functionArguments )? RPAREN
      )
      (
        { LA(1) == LITERAL_within && LA(2) == LITERAL_group }?
        "within" "group" LPAREN windowOrdering RPAREN
      )?
    ;

functionArguments
    : setQuantifier functionArgument ( COMMA functionArgument )* ( windowOrdering )?
    ;

functionArgument
    : (
        { isNameAt(1) && LA(2) == ARROW }? identifier ARROW
      )?
      expression
    ;

// The built-in functions of the earlier versions take the argument forms 11.5 adds:
// a locale or a unit after their arguments (DAYNAME(D, 'de_DE'), TRUNCATE(D, 'DAY',
// 'ja_JP')), and MAX and MIN of several values.  COUNT and the functions without
// arguments keep their forms.
builtInFunction
{ int shape = db2::lookahead::builtInFunctionShape(tokens()); }
    : (
        { LA(2) == DOT }? systemIdentifier DOT
      )?
      // COVAR is a keyword outside the names, yet a built-in function.
      ( identifier | "covar" ) LPAREN
      (
        { shape == db2::lookahead::countShape }? ( STAR | setQuantifier expression )
      | { shape == db2::lookahead::noArgumentsShape }?
      | { shape == db2::lookahead::optionalArgumentListShape }? ( expression ( COMMA expression )* )?
      | setQuantifier functionArgument ( COMMA functionArgument )* ( windowOrdering )?
      )
      RPAREN
    ;

// ---- Windows ----

// Any function's call may run over a window of rows in 11.5.  OVER after a call may
// also be a new column name (SELECT F(X) OVER FROM T): only a parenthesis makes it
// the window.
olapSpecification[int function]
    : ( options { generateAmbigWarnings = false; } :  // OVER before a parenthesis is the window, else a column name
        { LA(1) == LITERAL_over && LA(2) == LPAREN }?
        "over" LPAREN ( windowPartitioning )? ( windowOrdering )? ( windowGroup )? RPAREN
      )?
    ;

windowSortKey
    : expression ( "asc" | "desc" )? ( "nulls" ( "first" | "last" ) )?
    ;

// A bound is UNBOUNDED, the current row, or a distance in rows or values (any
// expression, a labelled duration among them), before or after the current row.
windowGroup
    : ( "rows" | "range" )
      ( options { generateAmbigWarnings = false; } :  // BETWEEN here begins the range, never a name
        "between" windowBound "and" windowBound
      | windowBound
      )
    ;

windowBound
    : ( options { generateAmbigWarnings = false; } :  // UNBOUNDED before PRECEDING or FOLLOWING is the keyword, else a name
        { LA(1) == LITERAL_unbounded && (LA(2) == LITERAL_preceding || LA(2) == LITERAL_following) }?
        "unbounded" ( "preceding" | "following" )
      | { LA(1) == LITERAL_current && LA(2) == LITERAL_row }? "current" "row"
      | expression ( "preceding" | "following" )
      )
    ;

// ---- Predicates ----

// XMLEXISTS is a predicate of its own, told by its word and parenthesis, and so are the
// trigger event predicates of a body (rules/Triggers.g).  (The rule
// predicate stays version 6's: replacing it leaves the grammar tool's follow sets of
// the table references without FOR.)
booleanFactor
    : (
        { isTriggerEventAhead(1) }? triggerEventPredicate
      | { LA(1) == LITERAL_not && isTriggerEventAhead(2) }? "not" triggerEventPredicate
      | { LA(1) == LITERAL_xmlexists && LA(2) == LPAREN }? xmlExistsPredicate
      | { LA(1) == LITERAL_not && LA(2) == LITERAL_xmlexists && LA(3) == LPAREN }? "not" xmlExistsPredicate
      | { LA(1) != LITERAL_not && LA(1) != LPAREN }? predicate
      | { LA(1) == LITERAL_not && LA(2) == LITERAL_exists }? "not" predicate
      | { LA(1) == LITERAL_not && parenScans().isConditionGroupAt(tokens(), 2) }? "not" LPAREN searchCondition[0] RPAREN
      | { parenScans().isConditionGroupAt(tokens(), 1) }? LPAREN searchCondition[0] RPAREN
      | { isPlainComparisonAhead() }? predicate
      | ( "not" predicate ) => "not" predicate
      | ( predicate ) => predicate
      | "not" LPAREN searchCondition[0] RPAREN
      | LPAREN searchCondition[0] RPAREN
      )
    ;

// IS [NOT] VALIDATED tests an XML value's validation, IS [NOT] DISTINCT FROM compares
// with nulls taken as equal, IS [NOT] OPEN and IS [NOT] FOUND test a cursor variable.
predicateTail
    : comparisonOperator quantifiedOperand
    | "between" expression "and" expression
    | "in" inList
    | "like" expression ( options { greedy = true; } : "escape" expression )?
    | "is" ( "not" )?
      ( "null"
      | "of" typeList
      | "validated" ( options { greedy = true; } : xmlSchemaSpecification )?
      | "distinct" "from" expression
      | "open" | "found"  // whether a cursor is open and its last fetch found a row
      )
    | "of" typeList
    | "not"
      ( "between" expression "and" expression
      | "in" inList
      | "like" expression ( options { greedy = true; } : "escape" expression )?
      | "of" typeList
      )
    ;

// ---- SQL/XML ----

// XMLEXISTS('$d/a[b = 1]' PASSING C AS "d").
xmlExistsPredicate
    : "xmlexists" LPAREN xqueryText ( xmlPassing )? RPAREN
    ;

// XMLQUERY('$d/a' PASSING C AS "d" RETURNING SEQUENCE BY REF EMPTY ON EMPTY).
xmlQueryExpression
    : "xmlquery" LPAREN xqueryText ( xmlPassing )?
      ( "returning" "sequence" ( "by" "ref" )? )?
      ( "empty" "on" "empty" )?
      RPAREN
    ;

// The XQuery expression of an SQL/XML function: a string constant.
xqueryText
    : LITERAL
    | GRAPHICSTRING
    ;

xmlPassing
    : "passing"
      ( options { generateAmbigWarnings = false; } :  // BY before REF is the keyword
        { LA(2) == LITERAL_ref }? "by" "ref"
      )?
      xmlArgument ( COMMA xmlArgument )*
    ;

// A value handed to the XQuery expression, named by AS or the context item.
xmlArgument
    : expression ( "as" identifier )? ( "by" ( "ref" | "value" ) )?
    ;

// XMLSERIALIZE(CONTENT X AS CLOB(1M) VERSION '1.0' INCLUDING XMLDECLARATION).
xmlSerializeExpression
    : "xmlserialize" LPAREN
      ( options { generateAmbigWarnings = false; } :  // CONTENT before a value is the keyword
        { LA(1) == LITERAL_content && LA(2) != LITERAL_as }? "content"
      )?
      expression "as" dataType
      ( "version" LITERAL )?
      ( ( "including" | "excluding" ) { isWordAt(1, "xmldeclaration") }? ID )?
      RPAREN
    ;

// XMLPARSE(DOCUMENT X STRIP WHITESPACE).
xmlParseExpression
    : "xmlparse" LPAREN "document" expression
      ( ( "strip" | "preserve" ) "whitespace" )?
      RPAREN
    ;

// XMLVALIDATE(DOCUMENT X ACCORDING TO XMLSCHEMA ID S).
xmlValidateExpression
    : "xmlvalidate" LPAREN
      ( options { generateAmbigWarnings = false; } :  // DOCUMENT before a value is the keyword
        { LA(1) == LITERAL_document && LA(2) != RPAREN && LA(2) != LITERAL_as }? "document"
      )?
      expression ( xmlSchemaSpecification )?
      RPAREN
    ;

// ACCORDING TO XMLSCHEMA, with the schema named by its identifier or its URI, or a
// list of identifiers (IN (ID A, ID B)); XMLVALIDATE also names the root element.
xmlSchemaSpecification
    : { isWordAt(1, "according") }? ID "to" { isWordAt(1, "xmlschema") }? ID
      ( "in" LPAREN xmlSchemaName ( COMMA xmlSchemaName )* RPAREN
      | xmlSchemaName
      )
      ( { isWordAt(1, "element") }? ID identifier xmlNamespaceOption )?
    ;

xmlSchemaName
    : ( options { generateAmbigWarnings = false; } :  // the word names the form
        { isWordAt(1, "uri") }? ID LITERAL xmlNamespaceOption
        ( { isWordAt(1, "location") }? ID LITERAL )?
      | "id" schemaQualifiedName
      )
    ;

xmlNamespaceOption
    : ( options { generateAmbigWarnings = false; } :  // the words name the form, or end it
        { isWordAt(1, "namespace") }? ID LITERAL
      | { LA(1) == LITERAL_no }? "no" { isWordAt(1, "namespace") }? ID
      )?
    ;

// XMLELEMENT(NAME "e", XMLNAMESPACES(...), XMLATTRIBUTES(...), content ..., OPTION ...).
xmlElementExpression
    : "xmlelement" LPAREN "name" identifier
      ( COMMA
        ( options { generateAmbigWarnings = false; } :  // each function is told by its word and parenthesis
          { LA(1) == LITERAL_xmlnamespaces && LA(2) == LPAREN }? xmlNamespaces
        | { LA(1) == LITERAL_xmlattributes && LA(2) == LPAREN }? xmlAttributesFunction
        | expression
        )
      )*
      ( xmlOptions )?
      RPAREN
    ;

// XMLNAMESPACES('uri' AS "p", DEFAULT 'uri', NO DEFAULT).
xmlNamespaces
    : "xmlnamespaces" LPAREN xmlNamespace ( COMMA xmlNamespace )* RPAREN
    ;

xmlNamespace
    : LITERAL "as" identifier
    | "default" LITERAL
    | "no" "default"
    ;

// XMLFOREST(XMLNAMESPACES(...), C1, C2 AS "b" OPTION NULL ON NULL).
xmlForestExpression
    : "xmlforest" LPAREN
      ( { LA(1) == LITERAL_xmlnamespaces && LA(2) == LPAREN }? xmlNamespaces COMMA )?
      xmlAttribute ( COMMA xmlAttribute )*
      ( xmlOptions )?
      RPAREN
    ;

// XMLROW(C1, C2 AS "b" OPTION ROW "r" AS ATTRIBUTES).
xmlRowExpression
    : "xmlrow" LPAREN xmlAttribute ( COMMA xmlAttribute )* ( xmlOptions )? RPAREN
    ;

// XMLGROUP(C1, C2 AS "b" ORDER BY C1 OPTION ROW "r" ROOT "t").
xmlGroupExpression
    : "xmlgroup" LPAREN xmlAttribute ( COMMA xmlAttribute )*
      ( windowOrdering )? ( xmlOptions )?
      RPAREN
    ;

// The options of XMLELEMENT, XMLFOREST, XMLROW and XMLGROUP, any number in any order:
// EMPTY ON NULL, NULL ON NULL, XMLBINARY USING BASE64 or HEX, ROW name, ROOT name and
// AS ATTRIBUTES.
xmlOptions
    : "option"
      ( ( "empty" | "null" ) "on" "null"
      | "row" identifier
      | "as" "attributes"
      | { isWordAt(1, "root") }? ID identifier
      | { isWordAt(1, "xmlbinary") }? ID "using" ( "hex" | { isWordAt(1, "base64") }? ID )
      )+
    ;

// XMLPI(NAME "target", 'text').
xmlPiExpression
    : "xmlpi" LPAREN "name" identifier ( COMMA expression )? RPAREN
    ;

// XSLTRANSFORM(DOC USING STYLESHEET WITH PARAMETERS AS CLOB(1M)).
xslTransformExpression
    : "xsltransform" LPAREN expression "using" expression
      ( "with" expression )?
      ( "as" dataType )?
      RPAREN
    ;

// XMLTABLE(XMLNAMESPACES(...), '$d/a' PASSING C AS "d" COLUMNS N INT PATH '@n',
// SEQ FOR ORDINALITY): a table of the rows an XQuery expression yields.
xmlTableExpression
    : "xmltable" LPAREN
      ( { LA(1) == LITERAL_xmlnamespaces && LA(2) == LPAREN }? xmlNamespaces COMMA )?
      xqueryText ( xmlPassing )?
      ( "columns" xmlTableColumn ( COMMA xmlTableColumn )* )?
      RPAREN
    ;

xmlTableColumn
    : identifier
      ( options { generateAmbigWarnings = false; } :  // FOR ORDINALITY numbers the rows, else a type follows
        { LA(1) == LITERAL_for && LA(2) == LITERAL_ordinality }? "for" "ordinality"
      | dataType ( "by" "ref" )? ( "default" constant )? ( "path" LITERAL )?
      )
    ;

// ---- Special registers ----

// The registers of 11.5: CURRENT TIMESTAMP with its precision, the user, the client
// information of the connection, and the settings of the session.
specialRegister
    : "user"
    | "current"
      ( "date" | "degree" | "explain" ( "mode" | "snapshot" ) | "node" | "path"
      | "query" "optimization" | "refresh" "age" | "schema" | "server"
      | "time" ( options { greedy = true; } : { isWordAt(1, "zone") }? ID )?  // ZONE after TIME is the register's
      | "timestamp" ( options { greedy = true; } : LPAREN INTEGER RPAREN )?  // a parenthesis after the register is its precision
      | "timezone" | "user"
      | "client_acctng" | "client_applname" | "client_userid" | "client_wrkstnname"
      | "isolation" | "member"
      | "temporal" ( "business_time" | "system_time" )
      | "lock" { isWordAt(1, "timeout") }? ID
      | "decfloat" { isWordAt(1, "rounding") }? ID "mode"
      | "default" "transform" "group"
      | "function" "path"
      | "package" "path"
      | "maintained" ( "table" )? "types"
        ( options { greedy = true; } :  // FOR OPTIMIZATION after TYPES is the register's
          { LA(2) == LITERAL_optimization }? "for" "optimization"
        )?
      | "optimization" { isWordAt(1, "profile") }? ID
      | "federated" { isWordAt(1, "asynchrony") }? ID
      | registerWords
      )
    ;

// The registers named by words that are no keywords (CURRENT IMPLICIT XMLPARSE OPTION,
// CURRENT MDC ROLLOUT MODE, CURRENT SQL_CCSID, CURRENT SQL_CCFLAGS), CURRENT LOCALE
// LC_TIME, whose words SET CURRENT LOCALE made keywords, CURRENT LOCALE LC_MESSAGES and
// CURRENT DBPARTITIONNUM.
registerWords
    : ( options { generateAmbigWarnings = false; } :  // the first word names the register
        { isWordAt(1, "sql_ccsid") }? ID
      | { isWordAt(1, "implicit") }? ID "xmlparse" "option"
      | "locale" ( "lc_time" | { isWordAt(1, "lc_messages") }? ID )
      | "dbpartitionnum"
      | { isWordAt(1, "sql_ccflags") }? ID
      | { isWordAt(1, "mdc") }? ID { isWordAt(1, "rollout") }? ID "mode"
      )
    ;

// ---- Data types ----

// The types of 11.5: BOOLEAN, DECFLOAT, binary strings, XML, national character
// strings, lengths counted in code units, TIMESTAMP with its precision, large objects
// whose length is left to its default, anchored types (SQL PL's rule) and cursors.
builtInType
    : (
        { isNameAt(1) && LA(2) == DOT }? identifier DOT
      )?
      ( ( "char" | "character" ) ( "varying" ( stringLength )? | "large" "object" ( lobLength )? | ( stringLength )? )
        bitDataOption
      | "varchar" ( stringLength )? bitDataOption
      | { isWordAt(1, "national") }? ID ( "char" | "character" )
        ( "varying" ( stringLength )? | "large" "object" ( lobLength )? | ( stringLength )? )
      | "nchar" ( "varying" ( stringLength )? | "large" "object" ( lobLength )? | ( stringLength )? )
      | "nvarchar" ( stringLength )?
      | "long" ( "varchar" ( length )? bitDataOption | "vargraphic" ( length )? )
      | ( "graphic" | "vargraphic" ) ( stringLength )?
      | ( "blob" | "clob" | "dbclob" | "nclob" ) ( lobLength )?
      | "binary" ( "varying" ( length )? | "large" "object" ( lobLength )? | ( length )? )
      | "varbinary" ( length )?
      | "smallint" | "int" | "integer" | "bigint"
      | ( "dec" | "decimal" | "num" | "numeric" ) ( LPAREN INTEGER ( COMMA INTEGER )? RPAREN )?
      | "real"
      | "float" ( length )?
      | "double" ( "precision" )?
      | "decfloat" ( length )?
      | "boolean"
      | "xml"
      | "date"
      | "time"
      | "timestamp" ( length )?
      | "datalink" ( length )?
      | "ref" LPAREN qualifiedName RPAREN
      | anchoredType
      | "cursor"
      )
    ;

// A string's length, in bytes or in the code units it names.
stringLength
    : LPAREN INTEGER ( "octets" | "codeunits16" | "codeunits32" )? RPAREN
    ;

lobLength
    : LPAREN INTEGER ( "k" | "m" | "g" )? ( "octets" | "codeunits16" | "codeunits32" )? RPAREN
    ;

// ---- Constants ----

// A Unicode string names the character that begins its escapes: U&'\00e9' UESCAPE '\'.
constant
    : signedNumber
    | LITERAL
      ( options { greedy = true; } :  // UESCAPE before a string belongs to the constant
        { isWordAt(1, "uescape") && LA(2) == LITERAL }? ID LITERAL
      )?
    | GRAPHICSTRING
    ;
