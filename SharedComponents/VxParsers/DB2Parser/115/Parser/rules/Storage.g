// Storage as 11.5 manages it: storage groups, table spaces of automatic storage that
// grow and shrink by themselves, and buffer pools that size themselves.

// ---- CREATE, ALTER and DROP STOGROUP ----

// A storage group's paths, and what its devices are like.
createStogroup
    : identifier "on" LITERAL ( COMMA LITERAL )* ( stogroupOption )*
    ;

stogroupOption
    : "overhead" numericLiteral
    | "device" "read" "rate" numericLiteral
    | "data" "tag" ( INTEGER | "none" )
    | "set" "as" "default"
    ;

alterStogroup
    : identifier { emitListBegin(); } ( stogroupChange )+ { emitListEnd(); }
    ;

stogroupChange
    : ( "add" | "drop" ) LITERAL ( COMMA LITERAL )*
    | stogroupOption
    ;

// ---- CREATE TABLESPACE ----

// The options in any order, each once.  Clause set: 0 IN, 1 PAGESIZE, 2 MANAGED BY, 3
// USING STOGROUP, 4 EXTENTSIZE, 5 PREFETCHSIZE, 6 BUFFERPOOL, 7 OVERHEAD, 8
// TRANSFERRATE, 9 DROPPED TABLE RECOVERY, 10 AUTORESIZE, 11 INITIALSIZE, 12
// INCREASESIZE, 13 MAXSIZE, 14 FILE SYSTEM CACHING, 15 DATA TAG.  Without MANAGED BY
// the space has automatic storage.
createTablespace
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); bool ended = false; }
    : tablespaceName { emitBlockBegin(); }
      ( tablespaceOption[bs]
        // Version 8 ends the options' block after DROPPED TABLE RECOVERY, its last
        // option, before a token further is read; so does this version when no option
        // follows it.
        { if (bs.test(9) && !ended && !isOneOfWordsNext({"in", "pagesize", "managed", "using", "extentsize",
              "prefetchsize", "bufferpool", "overhead", "transferrate", "dropped", "autoresize", "initialsize",
              "increasesize", "maxsize", "no", "file", "data"})) { emitBlockEnd(); ended = true; } }
      )*
      { if (!ended) emitBlockEnd(); }
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Tablespace statement", at); }

tablespaceOption[db2::ClauseSet& bs]
    : "in" tablespaceGroupKeyword nodegroupName {bs.set(0)}?
    | "pagesize" INTEGER ( "k" )? {bs.set(1)}?
    | "managed" "by" tablespaceManagement {bs.set(2)}?
    | "using" "stogroup" identifier {bs.set(3)}?
    | "extentsize" INTEGER ( sizeUnit )? {bs.set(4)}?
    | "prefetchsize" ( "automatic" | INTEGER ( sizeUnit )? ) {bs.set(5)}?
    | "bufferpool" bufferpoolName {bs.set(6)}?
    | "overhead" ( numericLiteral | "inherit" ) {bs.set(7)}?
    | "transferrate" ( numericLiteral | "inherit" ) {bs.set(8)}?
    | "dropped" "table" "recovery" ( "on" | "off" ) {bs.set(9)}?
    | "autoresize" ( "yes" | "no" ) {bs.set(10)}?
    | "initialsize" INTEGER sizeUnit {bs.set(11)}?
    | "increasesize" INTEGER ( sizeUnit | "percent" ) {bs.set(12)}?
    | "maxsize" ( INTEGER sizeUnit | "none" ) {bs.set(13)}?
    | ( "no" )? "file" "system" "caching" {bs.set(14)}?
    | "data" "tag" ( INTEGER | "none" | "inherit" ) {bs.set(15)}?
    ;

// USING before a parenthesis gives more containers; before STOGROUP it is an option.
tablespaceManagement
    : "automatic" "storage"
    | "system"
      ( options { generateAmbigWarnings = false; } :  // USING before a parenthesis gives containers
        { LA(2) == LPAREN }? "using" LPAREN LITERAL ( COMMA LITERAL )* RPAREN ( onNodes )?
      )+
    | "database"
      ( options { generateAmbigWarnings = false; } :  // USING before a parenthesis gives containers
        { LA(2) == LPAREN }? "using" databaseContainers ( onNodes )?
      )+
    ;

// ---- ALTER TABLESPACE ----

// REDUCE without containers shrinks a space of automatic storage; PREFETCHSIZE,
// OVERHEAD and TRANSFERRATE also take the automatic and inherited values.
tablespaceChange
    : ( options { generateAmbigWarnings = false; } :  // predicates tell the forms that begin alike
        "autoresize" ( "yes" | "no" )
      | "increasesize" INTEGER ( sizeUnit | "percent" )
      | "maxsize" ( INTEGER sizeUnit | "none" )
      | { LA(1) == LITERAL_reduce && LA(2) != LPAREN }?
        "reduce"
        ( options { generateAmbigWarnings = false; } :  // a number or MAX or STOP says how far
          "max" | "stop" | INTEGER ( sizeUnit | "percent" )?
        )?
      | "lower" "high" "water" "mark" ( "stop" )?
      | "rebalance"
      | "using" "stogroup" identifier
      | "managed" "by" "automatic" "storage"
      | "convert" "to" "large"
      | "switch" "online"
      | { LA(2) == LITERAL_automatic }? "prefetchsize" "automatic"
      | { LA(2) == LITERAL_inherit }? ( "overhead" | "transferrate" ) "inherit"
      | ( "no" )? "file" "system" "caching"
      | "data" "tag" ( INTEGER | "none" | "inherit" )
      // the changes of version 8
      | "reduce" containerSizes ( onNodes )?
      | "drop" LPAREN droppedContainer ( COMMA droppedContainer )* RPAREN ( onNodes )?
      | "begin" "new" "stripe" "set" databaseContainers ( onNodes )?
      | version71TablespaceChange
      )
    ;

// ---- CREATE and ALTER BUFFERPOOL ----

// A buffer pool is made now or at the next start, on all partitions or those of some
// groups, of a size of its own or one the database tunes.
createBufferpool
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : bufferpoolName ( "immediate" | "deferred" )?
      ( "all" ( "nodes" | "dbpartitionnums" )
      | "nodegroup" nodegroupName ( COMMA nodegroupName )*
      | "database" "partition" "group" nodegroupName ( COMMA nodegroupName )*
      )?
      ( "size" bufferpoolSize )?
      ( "except" "on" partitionKeyword LPAREN { emitBlockBegin(); }
        nodeRange "size" signedInteger ( COMMA nodeRange "size" signedInteger )*
        { emitBlockEnd(); } RPAREN
      )?
      ( bufferpoolOption[bs] )*
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Bufferpool statement", at); }

bufferpoolSize
    : "automatic"
    | signedInteger ( "automatic" )?
    ;

// A size set now or at the next start, on one member or partition, or tuned by the
// database; a database partition group added.
bufferpoolChange
    : ( options { generateAmbigWarnings = false; } :  // the changes of 11.5 take SIZE before those of 6
        ( "immediate" | "deferred" )? ( ( "member" | "dbpartitionnum" | "node" ) INTEGER )? "size" bufferpoolSize
      | { LA(2) == LITERAL_database }? "add" "database" "partition" "group" nodegroupName
      // the changes of version 8
      | "numblockpages" INTEGER ( "blocksize" INTEGER )?
      | "blocksize" INTEGER
      | version6BufferpoolChange
      )
    ;
