// Storage: table spaces and buffer pools.

// ---- CREATE TABLESPACE ----

// The word before TABLESPACE; later versions know more kinds.
tablespaceKind
    : ( "regular" | "long" | "temporary" )?
    ;

createTablespace
    : tablespaceName { emitBlockBegin(); }
      ( "in" tablespaceGroupKeyword nodegroupName )?
      ( "pagesize" INTEGER ( "k" )? )?
      "managed" "by"
      ( "system" ( "using" LPAREN LITERAL ( COMMA LITERAL )* RPAREN ( onNodes )? )+
      | "database" ( "using" databaseContainers ( onNodes )? )+
      )
      ( "extentsize" INTEGER ( sizeUnit )? )?
      ( "prefetchsize" INTEGER ( sizeUnit )? )?
      ( "bufferpool" bufferpoolName )?
      ( "overhead" numericLiteral )?
      ( "transferrate" numericLiteral )?
      ( "dropped" "table" "recovery" ( "on" | "off" ) )?
      { emitBlockEnd(); }
    ;

// The words before the group of a table space; a later version knows more of them.
tablespaceGroupKeyword
      // NODEGROUP is the keyword here, even where it might name the group
    : ( options { generateAmbigWarnings = false; } : "nodegroup" )?
    ;

sizeUnit
    : "k" | "m" | "g"
    ;

onNodes
    : "on" ( "node" | "nodes" ) LPAREN nodeRange ( COMMA nodeRange )* RPAREN
    ;

nodeRange
    : INTEGER ( "to" INTEGER )?
    ;

databaseContainers
    : LPAREN databaseContainer ( COMMA databaseContainer )* RPAREN
    ;

databaseContainer
    : ( "file" | "device" ) LITERAL INTEGER ( sizeUnit )?
    ;

// ---- CREATE BUFFERPOOL ----

// Clause set: 0 PAGESIZE, 1 [NOT] EXTENDED STORAGE.
createBufferpool
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : bufferpoolName
      ( "all" "nodes"
      | "nodegroup" nodegroupName ( COMMA nodegroupName )*
      )?
      "size" signedInteger
      ( "except" "on" ( "node" | "nodes" ) LPAREN { emitBlockBegin(); }
        nodeRange "size" signedInteger ( COMMA nodeRange "size" signedInteger )*
        { emitBlockEnd(); } RPAREN
      )?
      ( bufferpoolOption[bs] )*
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Bufferpool statement", at); }

// Later versions add options of their own before these.
bufferpoolOption[db2::ClauseSet& bs]
    : version6BufferpoolOption[bs]
    ;

version6BufferpoolOption[db2::ClauseSet& bs]
    : "pagesize" INTEGER ( "k" )? {bs.set(0)}?
    | ( "not" )? "extended" "storage" {bs.set(1)}?
    ;
