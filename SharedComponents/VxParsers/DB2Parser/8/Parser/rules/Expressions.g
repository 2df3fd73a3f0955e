// Expressions of version 8: the SQL/XML publishing functions.

// ---- SQL/XML publishing ----

// XMLELEMENT and XMLAGG take arguments no other call takes (NAME, ORDER BY); the word and
// its parenthesis tell them from a column of the same name.
primary
    : ( options { generateAmbigWarnings = false; } :  // the predicate decides on the word and its parenthesis
        { LA(2) == LPAREN && (LA(1) == LITERAL_xmlelement || LA(1) == LITERAL_xmlagg) }?
        xmlPublishingFunction
      | version72Primary
      )
    ;

xmlPublishingFunction
    : xmlElementFunction
    | xmlAggFunction
    ;

// XMLELEMENT(NAME "emp", XMLATTRIBUTES(ID AS "id", DEPT), FIRSTNAME, XMLELEMENT(...)):
// the attributes come right after the name, the content after them.
xmlElementFunction
    : "xmlelement" LPAREN "name" identifier
      ( options { generateAmbigWarnings = false; } :  // the word and its parenthesis decide
        { LA(2) == LITERAL_xmlattributes && LA(3) == LPAREN }? COMMA xmlAttributesFunction
      )?
      ( COMMA expression )*
      RPAREN
    ;

xmlAttributesFunction
    : "xmlattributes" LPAREN xmlAttribute ( COMMA xmlAttribute )* RPAREN
    ;

// Without AS the attribute takes the column's name.
xmlAttribute
    : expression ( "as" identifier )?
    ;

// XMLAGG(XMLELEMENT(...) ORDER BY LASTNAME DESC): the elements of a group, in order.
xmlAggFunction
    : "xmlagg" LPAREN expression ( windowOrdering )? RPAREN
    ;
