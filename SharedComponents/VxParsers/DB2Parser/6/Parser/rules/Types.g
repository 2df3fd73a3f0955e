// User-defined types: CREATE DISTINCT TYPE, CREATE TYPE (structured types) and CREATE
// TYPE MAPPING.  createStatement has matched CREATE and DISTINCT, or CREATE TYPE and
// MAPPING, before it calls these rules.

// ---- CREATE DISTINCT TYPE ----

createDistinctType
    : "type" schemaQualifiedName "as" distinctSourceType
      ( "with" "comparisons"
      | { db2::lookahead::isDefinitionFollow(tokens(), 1) }?
      )
    ;

// ---- CREATE TYPE ----

createStructuredType
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : { fireBreakdownEvent(db2::bd::CompoundStart); fireBreakdownEvent(db2::bd::CompoundBody); }
      routineName
      ( "under" qualifiedName )?
      ( "as" { emitListBegin(); } LPAREN
        attributeDefinition ( COMMA attributeDefinition )*
        RPAREN { emitListEnd(); }
      )?
      structuredTypeOptions[bs]
      { bs.check("???1??") }?
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Type statement", at); }

// Later versions take options of their own (structuredTypeOptionStarts, typeOption),
// and the type's methods after them (typeMethods).
structuredTypeOptions[db2::ClauseSet& bs]
    : ( options { greedy = true; } :
        { structuredTypeOptionStarts() }? typeOption[bs]
      )*
      typeMethods
    ;

// The loop's own test of the next word tells every option of version 6.
structuredTypeOptionStarts returns [bool starts]
{ starts = true; }
    :
    ;

typeOption[db2::ClauseSet& bs]
    : structuredTypeOption[bs]
    ;

typeMethods
    :
    ;

attributeDefinition
    : identifier dataType
      ( lobOptions
      | datalinkOptions
      |
      )
    ;

structuredTypeOption[db2::ClauseSet& bs]
    : "without" "comparisons" {bs.set(0)}?
    | "not" "final" {bs.set(1)}?
    | "mode" "db2sql" {bs.set(2)}?
    | "ref" "using" refRepresentationType {bs.set(3)}?
    | "cast" LPAREN { emitBlockBegin(); }
      ( "source" "as" "ref" RPAREN "with" identifier { emitBlockEnd(); } {bs.set(4)}?
      | "ref" "as" "source" RPAREN "with" identifier { emitBlockEnd(); } {bs.set(5)}?
      )
    ;

// ---- CREATE TYPE MAPPING ----

createTypeMapping
{ RulePosition at = rulePosition(); }
    : ( options { generateAmbigWarnings = false; } :  // a mapping name is told by the FROM after it
        { isNameAt(1) && LA(2) == LITERAL_from }? identifier "from"
      | "from"
      )
      mappedLocalType "to" "server" remoteServer
      "type" remoteType
      // FOR BIT DATA once, before or after the length.
      ( remoteBitData ( remoteLength )?
      | remoteLength ( remoteBitData )?
      )?
      ( ( INTEGER | DECIMAL ) precisionComparison ( INTEGER | DECIMAL ) )?
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Type Mapping statement", at); }

// The remote type is named without its length: the length may be a range.
remoteType
    : ( options { generateAmbigWarnings = false; } :  // a qualifier is told by its DOT
        { isNameAt(1) && LA(2) == DOT }? identifier DOT
      )?
      ( ( "char" | "character" ) ( options { greedy = true; } : "varying" )?
      | "varchar"
      | "long" ( "varchar" | "vargraphic" )
      | "graphic" | "vargraphic" | "blob" | "clob" | "dbclob"
      | "smallint" | "int" | "integer" | "bigint"
      | "dec" | "decimal" | "num" | "numeric"
      | "real" | "float" | "double" ( options { greedy = true; } : "precision" )?
      | "date" | "time" | "timestamp" | "datalink"
      )
    ;

remoteBitData
    : { emitBlockBegin(); } "for" "bit" "data" { emitBlockEnd(); }
    ;

remoteLength
    : LPAREN firstLengthSpec ( COMMA secondLengthSpec )? RPAREN
    ;

// A range such as [1..38] comes from the lexer as INTEGER DOT DOT INTEGER, or as a
// number ending in a point followed by one beginning with a point.
firstLengthSpec
    : INTEGER
    | LBRACKET
      ( INTEGER DOT DOT INTEGER
      | c1:DECIMAL {db2::isIntDot(c1)}? c2:DECIMAL {db2::isDotInt(c2)}?
      )
      RBRACKET
    ;

secondLengthSpec
    : INTEGER
    | LBRACKET
      ( INTEGER DOT DOT INTEGER
      | c3:DECIMAL {db2::isIntDot(c3)}? c4:DECIMAL {db2::isDotInt(c4)}?
      )
      RBRACKET
    ;

precisionComparison
    : EQUAL | LESS | GREATER | NOTEQUAL | LE | GE
    ;

// ---- Restricted source types ----

// Only built-in types may be the source of a distinct type; FOR BIT DATA stands in a
// block of its own.
distinctSourceType
    : exactNumericType
    | ( "character" | "char" ) ( LPAREN INTEGER RPAREN )? plainBitData
    | "varchar" LPAREN INTEGER RPAREN plainBitData
    | "long" ( "varchar" plainBitData | "vargraphic" )
    | ( "blob" | "clob" | "dbclob" ) LPAREN INTEGER ( "k" | "m" | "g" )? RPAREN
    | "graphic" ( LPAREN INTEGER RPAREN )?
    | "vargraphic" LPAREN INTEGER RPAREN
    | "date" | "time" | "timestamp"
    | "datalink" ( LPAREN INTEGER RPAREN )?
    ;

// The representation of a reference: no long, large-object, datetime or link types.
refRepresentationType
    : exactNumericType
    | characterTypeWithBitData
    | "graphic" ( LPAREN INTEGER RPAREN )?
    | "vargraphic" LPAREN INTEGER RPAREN
    ;

// The local side of a type mapping: as a reference's representation, or a datetime.
mappedLocalType
    : exactNumericType
    | characterTypeWithBitData
    | "graphic" ( LPAREN INTEGER RPAREN )?
    | "vargraphic" LPAREN INTEGER RPAREN
    | "date" | "time" | "timestamp"
    ;

exactNumericType
    : "smallint" | "integer" | "int" | "bigint" | "real"
    | "float" ( LPAREN INTEGER RPAREN )?
    | "double" ( "precision" )?
    | ( "decimal" | "dec" | "numeric" | "num" ) ( LPAREN INTEGER ( COMMA INTEGER )? RPAREN )?
    ;

characterTypeWithBitData
    : {resetForBitData()}?
      ( ( "character" | "char" )
        ( "varying" LPAREN INTEGER RPAREN
        | ( LPAREN INTEGER RPAREN )?
        )
      | "varchar" LPAREN INTEGER RPAREN
      )
      { emitBlockBegin(); } ( "for" "bit" "data" {setForBitData()}? )? { emitBlockEnd(); }
    ;

plainBitData
    : { emitBlockBegin(); } ( "for" "bit" "data" )? { emitBlockEnd(); }
    ;
