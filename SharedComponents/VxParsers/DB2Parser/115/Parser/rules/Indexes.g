// Indexes as 11.5 defines them: keys of expressions, random order and business-time
// periods, partitioned and compressed indexes, the index's own table space, null keys
// left out, and indexes over XML documents.

// ---- CREATE INDEX ----

// A name followed by the end of the key, its order or RANDOM is a column; anything
// else is an expression.
indexColumn
    : ( options { generateAmbigWarnings = false; } :  // look-ahead tells a period and a column from an expression
        { LA(1) == LITERAL_business_time && LA(2) == LITERAL_without }? "business_time" "without" "overlaps"
      | { isNameAt(1) && (LA(2) == COMMA || LA(2) == RPAREN || LA(2) == LITERAL_asc || LA(2) == LITERAL_desc || LA(2) == LITERAL_random) }?
        columnName ( "asc" | "desc" | "random" )?
      | expression ( "asc" | "desc" )?
      )
    ;

// Clause set: the bits of version 8, and 8 PARTITIONED or NOT PARTITIONED, 9 IN, 10
// EXCLUDE or INCLUDE NULL KEYS, 11 COMPRESS, 12 LEVEL2 PCTFREE, 13 PAGE SPLIT, 14
// GENERATE KEY USING XMLPATTERN.
indexOption[db2::ClauseSet& bs]
    // INCLUDE NULL KEYS is told by the characters after INCLUDE: the list of columns of
    // version 6's INCLUDE is marked before a token after the keyword is read.
    : ( options { generateAmbigWarnings = false; } :  // INCLUDE before NULL KEYS is told by the predicate
      ( "partitioned" | "not" "partitioned" ) {bs.set(8)}?
    | "in" tablespaceName {bs.set(9)}?
    | "exclude" "null" "keys" {bs.set(10)}?
    | { LA(1) == LITERAL_include && isTwoWordsNext("null", "keys") }? "include" "null" "keys" {bs.set(10)}?
    | "compress" ( "yes" | "no" ) {bs.set(11)}?
    | "level2" "pctfree" INTEGER {bs.set(12)}?
    | "page" "split" ( "symmetric" | "high" | "low" ) {bs.set(13)}?
    | "generate" "key" "using" "xmlpattern" LITERAL "as" "sql" dataType ( "hashed" )?
      ( ( "ignore" | "reject" ) "invalid" "values" )? {bs.set(14)}?
    | "collect" ( "sampled" )? ( "detailed" )? "statistics" {bs.set(7)}?
    | version71IndexOption[bs]
      )
    ;
