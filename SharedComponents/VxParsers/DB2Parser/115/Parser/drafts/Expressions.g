// Expressions and types of 11.5: typed constants, EXTRACT, LISTAGG, array
// constructors, the registers it adds, and its data types wherever a type is taken.

// ---- Expressions ----

// Each form begins with a word that also names columns: the predicates take it only
// with what must follow it, the order written decides between the rest.
primary
    : ( options { generateAmbigWarnings = false; } :
        { isSequenceValueAhead() }? sequenceValue
      | { (LA(1) == LITERAL_date || LA(1) == LITERAL_time || LA(1) == LITERAL_timestamp) && LA(2) == LITERAL }?
        ( "date" | "time" | "timestamp" ) LITERAL
      | { LA(1) == LITERAL_extract && LA(2) == LPAREN }? extractExpression
      | { LA(1) == LITERAL_listagg && LA(2) == LPAREN }? listaggExpression
      | { LA(1) == LITERAL_array && LA(2) == LBRACKET }? arrayConstructor
      | version71Primary
      )
    ;

// EXTRACT(YEAR FROM D): one field of a date, time or timestamp.
extractExpression
    : "extract" LPAREN
      ( "year" | "month" | "day" | "hour" | "minute" | "second"
      | "years" | "months" | "days" | "hours" | "minutes" | "seconds"
      )
      "from" expression RPAREN
    ;

// The values of a group joined into one string, in the order WITHIN GROUP gives.
listaggExpression
    : "listagg" LPAREN setQuantifier expression ( COMMA expression )? RPAREN
      ( "within" "group" LPAREN orderByClause RPAREN )?
    ;

// ARRAY[1, 2, 3], or the values of a query: ARRAY[SELECT ...].
arrayConstructor
    : "array" LBRACKET
      ( options { generateAmbigWarnings = false; } :  // SELECT and VALUES begin the query, never an expression
        { LA(1) == LITERAL_select || LA(1) == LITERAL_values || LA(1) == LITERAL_with }? fullSelect queryTail
      | expression ( COMMA expression )*
      |
      )
      RBRACKET
    ;

// The registers of 11.5: CURRENT TIMESTAMP with its precision, the user and the client
// information of the connection.
specialRegister
    : "user"
    | "current"
      ( "date" | "degree" | "explain" ( "mode" | "snapshot" ) | "node" | "path"
      | "query" "optimization" | "refresh" "age" | "schema" | "server" | "time"
      | "timestamp" ( options { greedy = true; } : LPAREN INTEGER RPAREN )?
      | "timezone" | "user"
      | "client_acctng" | "client_applname" | "client_userid" | "client_wrkstnname"
      )
    ;

// ---- Data types ----

// The types of 11.5: BOOLEAN, DECFLOAT, binary strings, XML, national character
// strings, lengths counted in code units, TIMESTAMP with its precision, and LOBs whose
// length is left to its default.
builtInType
    : (
        { isNameAt(1) && LA(2) == DOT }? identifier DOT
      )?
      ( ( "char" | "character" ( "varying" )? | "varchar" ) ( stringLength )? bitDataOption
      | ( "nchar" | "nvarchar" ) ( stringLength )?
      | "long" ( "varchar" ( length )? bitDataOption | "vargraphic" ( length )? )
      | ( "graphic" | "vargraphic" ) ( stringLength )?
      | ( "blob" | "clob" | "dbclob" | "nclob" ) ( lobLength )?
      | "smallint" | "int" | "integer" | "bigint"
      | ( "dec" | "decimal" | "num" | "numeric" ) ( LPAREN INTEGER ( COMMA INTEGER )? RPAREN )?
      | "real"
      | "float" ( length )?
      | "double" ( "precision" )?
      | "decfloat" ( length )?
      | "boolean"
      | ( "binary" | "varbinary" ) ( length )?
      | "xml"
      | "date"
      | "time"
      | "timestamp" ( length )?
      | "datalink" ( length )?
      | "ref" LPAREN qualifiedName RPAREN
      )
    ;

// A string's length, in bytes or in the code units it names.
stringLength
    : LPAREN INTEGER ( "octets" | "codeunits16" | "codeunits32" )? RPAREN
    ;

lobLength
    : LPAREN INTEGER ( "k" | "m" | "g" )? ( "octets" | "codeunits16" | "codeunits32" )? RPAREN
    ;
