// Security and session statements of 11.5: roles as grantees, and the locale of date
// and time texts that SET CURRENT LOCALE LC_TIME assigns.

// ---- Grantees ----

// USER, GROUP and ROLE qualify a grantee only before its name.
grantee
    : ( options { generateAmbigWarnings = false; } :  // the kind's word is told by the name after it
        { LA(1) == LITERAL_role && isNameAt(2) }? "role" authorizationName
      | { db2::lookahead::isGranteeKindAhead(tokens()) }? ( "user" | "group" ) authorizationName
      | "public"
      | authorizationName
      )
    ;

// ---- SET of the registers of 11.5 ----

setForm
    : ( options { generateAmbigWarnings = false; } :  // CURRENT and the register's words tell the form
        { LA(1) == LITERAL_current && LA(2) == LITERAL_locale && LA(3) == LITERAL_lc_time }?
        "current" "locale" "lc_time" ( EQUAL )? expression
        { fireBreakdownEvent(db2::bd::SetCurrentLocale); }
      | version8SetForm
      )
    ;
