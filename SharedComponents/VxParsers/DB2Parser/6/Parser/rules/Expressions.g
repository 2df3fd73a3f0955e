// Expressions, data types and search conditions.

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
    // A sign here belongs to this operand, not to an operator before it.
    : ( options { generateAmbigWarnings = false; } : PLUS | MINUS )?
      // Operands that begin alike (a parenthesis, a name): the predicates decide, then the order written.
      ( options { generateAmbigWarnings = false; } :
        constant ( options { greedy = true; } : durationUnit )?
      | hostVariable ( options { greedy = true; } : durationUnit )?
      | specialRegister
      | { parenScans().isQueryGroupAt(tokens(), 1) }? fullSelect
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

// Later versions add forms of their own before those of version 6.
primary
    : version6Primary
    ;

version6Primary
{ int function = 0; }
    // A name begins a call, a column or a keyword form: the predicate decides, then the order written.
    : ( options { generateAmbigWarnings = false; } :
        caseExpression
      | "cast" LPAREN castSpecification
      | { db2::lookahead::isFunctionCallAhead(tokens()) && assign(function, LA(1)) }? functionInvocation olapSpecification[function]
        ( options { greedy = true; } : durationUnit )?
      | columnName ( options { greedy = true; } : durationUnit )?
        (
          { LA(1) == MINUS && LA(2) == GREATER }? MINUS GREATER identifier
        )?
      )
    ;

// Later versions let a column or ranking function run over a window of rows; the
// function's first word says which one was called.
olapSpecification[int function]
    :
    ;

functionInvocation
    : (
        { db2::lookahead::builtInFunctionShape(tokens()) != db2::lookahead::notBuiltIn }? builtInFunction
      | qualifiedName LPAREN ( expression ( COMMA expression )* )? RPAREN
      )
    ;

builtInFunction
{ int shape = db2::lookahead::builtInFunctionShape(tokens()); }
    : (
        { LA(2) == DOT }? systemIdentifier DOT
      )?
      // COVAR is a keyword outside the names, yet a built-in function.
      ( identifier | "covar" ) LPAREN
      (
        { shape == db2::lookahead::columnFunctionShape }? setQuantifier expression
      | { shape == db2::lookahead::countShape }? ( STAR | setQuantifier expression )
      | { shape == db2::lookahead::oneArgumentShape }? expression
      | { shape == db2::lookahead::twoArgumentsShape }? expression COMMA expression
      | { shape == db2::lookahead::argumentListShape }? expression ( COMMA expression )*
      | { shape == db2::lookahead::optionalArgumentListShape }? ( expression ( COMMA expression )* )?
      | { shape == db2::lookahead::noArgumentsShape }?
      )
      RPAREN
    ;

setQuantifier
    // ALL and DISTINCT here are the quantifier, not names.
    : ( options { generateAmbigWarnings = false; } : "all" | "distinct" )?
    ;

// A CASE whose every result is NULL has no type.
caseExpression
{ int existNonNull = 0; }
    : "case"
      // A parenthesis right after CASE opens the short form: the first alternative wins.
      ( options { generateAmbigWarnings = false; } :
        LPAREN expression
        ( ( COMMA expression )+ RPAREN
        | RPAREN
          // WHEN after the parenthesis continues this CASE; it is never a name here.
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
    // NULL here is the null result, not a column named NULL.
    : ( options { generateAmbigWarnings = false; } :
        "null"
      | expression {assign(existNonNull,1)}?
      )
    ;

castSpecification
    // NULL and a parameter marker are what is cast, not expressions that begin with them.
    : ( options { generateAmbigWarnings = false; } : "null" | QUESTION | expression )
      "as" dataType ( "scope" tableName )? RPAREN
      (
        { LA(1) == MINUS && LA(2) == GREATER }? MINUS GREATER identifier
      )?
    ;

// ---- Data types ----

dataType
    : ( builtInType ) => builtInType
    | ( distinctTypeNameCheck ) => distinctTypeNameCheck
    ;

builtInType
    : (
        { isNameAt(1) && LA(2) == DOT }? identifier DOT
      )?
      ( ( "char" | "character" ( "varying" )? | "varchar" ) ( length )? bitDataOption
      | "long" ( "varchar" ( length )? bitDataOption | "vargraphic" ( length )? )
      | ( "graphic" | "vargraphic" ) ( length )?
      | ( "blob" | "clob" | "dbclob" ) LPAREN INTEGER ( "k" | "m" | "g" )? RPAREN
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
      (
        { db2::lookahead::isForBitDataAhead(tokens()) }? "for" "bit" "data" {setForBitData()}?
      )?
      { emitBlockEnd(); }
    ;

// A user-defined type may not be named like a built-in one.
distinctTypeNameCheck
{ RulePosition at = rulePosition(); }
    : { db2::lookahead::isDistinctTypeNameStart(tokens()) }?
      (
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
      // AND and OR continue the condition; the predicate ends it otherwise.
      ( options { generateAmbigWarnings = false; } :
        ( "and" | "or" ) searchCondition[1]
      | { db2::lookahead::isConditionFollow(tokens()) }?
      )
    ;

// A parenthesis that surely holds a condition is not tried as a predicate first: the
// trial would fail, and nested conditions would be tried once per level.  One that
// surely begins a plain comparison is not tried either: the trial would succeed.
booleanFactor
    : (
        { LA(1) != LITERAL_not && LA(1) != LPAREN }? predicate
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

predicate
    : (
        { db2::lookahead::isExistsQueryAhead(tokens()) }? "exists" fullSelect
      | { parenScans().isRowValueListAhead(tokens()) }? rowValuePredicate
      | expression predicateTail predicateSelectivity
      )
    ;

// Later versions let a predicate state how many rows it is expected to keep.
predicateSelectivity
    :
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
    : (
        { db2::lookahead::isQuantifiedQueryAhead(tokens()) }? ( "some" | "any" | "all" ) fullSelect
      | expression
      )
    ;

inList
    // The predicate takes a query first; a parenthesis then opens a list of expressions.
    : ( options { generateAmbigWarnings = false; } :
        { parenScans().isQueryGroupAt(tokens(), 1) }? fullSelect
      | LPAREN expression ( COMMA expression )* RPAREN
      | expression
      )
    ;

typeList
    : ( "dynamic" "type" )?
      // ONLY before a type name is the keyword, not a type named ONLY.
      LPAREN ( options { generateAmbigWarnings = false; } : "only" )? qualifiedName
      ( COMMA ( options { generateAmbigWarnings = false; } : "only" )? qualifiedName )*  // as above
      RPAREN
    ;
