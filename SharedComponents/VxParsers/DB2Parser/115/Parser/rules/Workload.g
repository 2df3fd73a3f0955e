// Workload management of 11.5: service classes, workloads, thresholds, work class and work
// action sets, histogram templates; usage lists; and the event monitors of 11.5.  The
// options each object takes are many; these rules take the ones scripts use, each where
// DB2 takes it.

// ---- CREATE, ALTER and DROP ----

workloadCreateObject
    : "service" "class" identifier ( "under" identifier )? ( serviceClassOption )*
      { fireBreakdownEvent(db2::bd::CreateServiceClass); }
    | "workload" identifier ( workloadClause )* { fireBreakdownEvent(db2::bd::CreateWorkload); }
    | "threshold" createThreshold { fireBreakdownEvent(db2::bd::CreateThreshold); }
    | "work"
      ( "class" "set" identifier ( workClassList )? { fireBreakdownEvent(db2::bd::CreateWorkClassSet); }
      | "action" "set" createWorkActionSet { fireBreakdownEvent(db2::bd::CreateWorkActionSet); }
      )
    | "histogram" "template" identifier highBinValue { fireBreakdownEvent(db2::bd::CreateHistogramTemplate); }
    | "usage" "list" createUsageList { fireBreakdownEvent(db2::bd::CreateUsageList); }
    ;

workloadAlterObject
    : "service" "class" identifier ( "under" identifier )? ( serviceClassOption )+
      { fireBreakdownEvent(db2::bd::AlterServiceClass); }
    | "workload" identifier ( workloadChange )+ { fireBreakdownEvent(db2::bd::AlterWorkload); }
    | "threshold" identifier ( thresholdChange )+ { fireBreakdownEvent(db2::bd::AlterThreshold); }
    | "work"
      ( "class" "set" identifier ( workClassSetChange )+ { fireBreakdownEvent(db2::bd::AlterWorkClassSet); }
      | "action" "set" identifier ( workActionSetChange )+ { fireBreakdownEvent(db2::bd::AlterWorkActionSet); }
      )
    | "histogram" "template" identifier highBinValue { fireBreakdownEvent(db2::bd::AlterHistogramTemplate); }
    | "usage" "list" schemaQualifiedName ( usageListChange )+ { fireBreakdownEvent(db2::bd::AlterUsageList); }
    | "event" "monitor" eventMonitorName ( addedLogicalGroup )+ { fireBreakdownEvent(db2::bd::AlterEventMonitor); }
    ;

workloadDropObject
    : "service" "class" identifier ( "under" identifier )? { fireBreakdownEvent(db2::bd::DropServiceClass); }
    | "workload" identifier { fireBreakdownEvent(db2::bd::DropWorkload); }
    | "threshold" identifier { fireBreakdownEvent(db2::bd::DropThreshold); }
    | "work"
      ( "class" "set" identifier { fireBreakdownEvent(db2::bd::DropWorkClassSet); }
      | "action" "set" identifier { fireBreakdownEvent(db2::bd::DropWorkActionSet); }
      )
    | "histogram" "template" identifier { fireBreakdownEvent(db2::bd::DropHistogramTemplate); }
    | "usage" "list" schemaQualifiedName { fireBreakdownEvent(db2::bd::DropUsageList); }
    ;

// The objects of this family as COMMENT ON names them.
workloadObject
    : "service" "class" identifier ( "under" identifier )?
    | "workload" identifier
    | "threshold" identifier
    | "work" ( "class" | "action" ) "set" identifier
    | "histogram" "template" identifier
    | "usage" "list" schemaQualifiedName
    ;

// ---- Service classes ----

// The words of the admission queue, the scaling back of the degree and the sort memory
// of an activity are no keywords: their predicates read them.
serviceClassOption
    : ( options { generateAmbigWarnings = false; } :  // the predicates tell the words that are no keywords
        "for" "workload" "type" ( "custom" | "mixed" | "interactive" | "batch" )
      | "agent" "priority" ( "default" | signedNumber )
      | ( "prefetch" | "bufferpool" ) "priority" ( "default" | "high" | "medium" | "low" )
      | "outbound" "correlator" ( "none" | LITERAL )
      | { LA(1) == LITERAL_activity && isWordAt(2, "sortmem") && LA(3) == LITERAL_limit }?
        "activity" ID "limit" ( "none" | INTEGER )
      | collectClause
      | histogramTemplateClause
      | maximumDegree
      | { LA(1) == LITERAL_degree && isWordAt(2, "scaleback") }?
        "degree" ID ( "default" | "on" | "off" )
      | { isWordAt(1, "admission") && isWordAt(2, "queue") && LA(3) == LITERAL_order &&
          (isWordAt(4, "fifo") || isWordAt(4, "latency")) }?
        ID ID "order" ID
      | ( "soft" | "hard" ) ( "cpu" | "resource" ) "shares" INTEGER
      | "resource" "shares" INTEGER
      | "cpu" ( "shares" INTEGER | "limit" ( "none" | INTEGER ) )
      | "minimum" "resource" "share" INTEGER "percent"
      | "enable"
      | "disable"
      )
    ;

maximumDegree
    : "maximum" "degree" ( "default" | "none" | INTEGER )
    ;

// Which activities a histogram of the service class, workload or work action counts.
histogramTemplateClause
    : ( "activity" ( "lifetime" | "queuetime" | "executetime" | "estimatedcost" | "interarrivaltime" )
      | "request" "executetime"
      | "uow" "lifetime"
      )
      "histogram" "template" identifier
    ;

// What is collected about the activities, requests, units of work and locks of a
// service class, workload, threshold or work action.
collectClause
    : "collect"
      ( "activity"
        ( "data" activityData
        | "metrics" ( "none" | "base" | "extended" )
        )
      | "aggregate" ( "activity" | "request" | "unit" "of" "work" ) "data"
        ( options { greedy = true; } : "base" | "extended" | "none" )?
      | "request" "metrics" ( "none" | "base" | "extended" )
      | "unit" "of" "work" "data"
        ( "base"
          ( "include" listedUnit
            ( options { greedy = true; } :  // a comma before a unit's word goes on with the list
              COMMA listedUnit )*
          )?
        | "none"
        )
      | "lock" ( { isWordAt(1, "timeout") }? ID "data" lockHistory | "wait" "data" lockWaitData )
      | "deadlock" "data" lockHistory
      )
    ;

// Where the data is collected and how much of it; the coordinator member and no
// details where nothing is said.  The parts after WITH DETAILS may follow a comma, and
// the section may be collected without the details.
activityData
    : "none"
    | ( options { generateAmbigWarnings = false; } :  // ON before WORK CLASS is the work action's
        { LA(2) == LITERAL_coordinator || LA(2) == LITERAL_all }?
        "on" ( "coordinator" ( "member" )? | "all" ( "members" )? )
      )?
      ( options { generateAmbigWarnings = false; } :  // WITH after the data is its details
        "without" "details"
      | "with"
        ( "details"
          ( options { generateAmbigWarnings = false; } :  // a comma before SECTION or AND goes on with the details
            { LA(1) == LITERAL_section || (LA(1) == COMMA && LA(2) == LITERAL_section) }?
            ( COMMA )? sectionData
          )?
        | sectionData
        )
        ( options { generateAmbigWarnings = false; } :  // a comma before AND VALUES goes on with the details
          { LA(1) == LITERAL_and || (LA(1) == COMMA && LA(2) == LITERAL_and) }?
          ( COMMA )? "and" "values"
        )?
      )?
    ;

// The section of the statement, with the figures measured while it ran or not.
sectionData
    : "section" ( "include" "actuals" "base" )?
    ;

listedUnit
    : ( "package" | "executable" ) "list"
    ;

lockHistory
    : ( options { greedy = true; } :
        "without" "history"
      | "with" "history" ( "and" "values" )?
      | "none"
      )?
    ;

lockWaitData
    : "none"
    | "for" "locks" "waiting" "more" "than" INTEGER identifier lockHistory
    ;

// ---- Workloads ----

// A workload is chosen by the attributes of a connection; each attribute takes a list of
// values in parentheses.
// POSITION is told by its text before a connection attribute is tried: SESSION_USER and
// SYSTEM_USER begin attributes as names too.
workloadClause
    : ( options { generateAmbigWarnings = false; } :  // the predicates tell the words that are no keywords
        { isWordAt(1, "position") }? ID workloadPosition
      | connectionAttribute
      | "enable"
      | "disable"
      | ( "allow" | "disallow" ) "db" "access"
      | maximumDegree
      | "service" "class" identifier ( "under" identifier )?
      | collectClause
      | histogramTemplateClause
      )
    ;

workloadChange
    : ( "add" | "drop" ) connectionAttribute
    | workloadClause
    ;

// SESSION_USER and SYSTEM_USER are words of the registers, not keywords.
connectionAttribute
    : ( "applname" | "address"
      | "current" ( "client_userid" | "client_applname" | "client_wrkstnname" | "client_acctng" )
      | { isUserRegisterAt(1) }? ( ID | SYS_ID ) ( "group" | "role" )?
      )
      LPAREN { emitListBegin(); } LITERAL ( COMMA LITERAL )* { emitListEnd(); } RPAREN
    ;

workloadPosition
    : "critical" | "high" | "medium" | "low" | "last"
    | ( "before" | "after" ) identifier
    | "at" INTEGER
    ;

// ---- Thresholds ----

// ACTIVITIES after the domain may be left out.
createThreshold
    : identifier "for"
      ( "database"
      | "service" "class" identifier ( "under" identifier )?
      | "workload" identifier
      | "statement" statementDomain
      )
      ( "activities" )?
      ( "enforcement" ( "database" | "member" | "workload" "occurrence" ) )?
      ( "enable" | "disable" )?
      "when" thresholdPredicate ( collectClause )? thresholdAction
    ;

// A statement by its text, or by the executable id of its section, a binary string; TEXT
// is no keyword.
statementDomain
    : { isWordAt(1, "text") }? ID LITERAL
    | "reference" HEXADECIMAL
    ;

// A measure above its limit (with its unit of time or size), or a data tag among those
// listed.  The connections or activities that queue may have a limit of their own, or
// none (UNBOUNDED); the sort memory of a query may count only while the query blocks
// the admission of others for longer than a time.
thresholdPredicate
    : identifier
      ( GREATER thresholdLimit
        ( "and" identifier
          ( GREATER thresholdLimit
          | "unbounded"
          | { isWordAt(1, "admission") }? ID "for" "more" "than" INTEGER identifier
          )
        )?
        ( "checking" "every" INTEGER identifier )?
      | ( "not" )? "in" LPAREN { emitListBegin(); } INTEGER ( COMMA INTEGER )* { emitListEnd(); } RPAREN
      )
    ;

thresholdLimit
    : "unbounded"
    | INTEGER
      ( options { generateAmbigWarnings = false; } :  // a unit is a name that begins nothing after it
        { isNameAt(1) && LA(1) != LITERAL_and && LA(1) != LITERAL_checking && LA(1) != LITERAL_collect &&
          LA(1) != LITERAL_stop && LA(1) != LITERAL_continue && LA(1) != LITERAL_force &&
          LA(1) != LITERAL_remap && LA(1) != LITERAL_enable && LA(1) != LITERAL_disable &&
          LA(1) != LITERAL_when }?
        identifier
      )?
    ;

thresholdAction
    : "stop" "execution"
    | "continue"
    | "force" "application"
    | "remap" "activity" "to" identifier ( ( "no" | "log" ) "event" "monitor" "record" )?
    ;

// WHEN EXCEEDED changes only what is done when the threshold is crossed; PERFORM ACTION
// after a new limit keeps what was done before.
thresholdChange
    : "when"
      ( options { generateAmbigWarnings = false; } :  // EXCEEDED is no measure's name here
        { isWordAt(1, "exceeded") }? ID
      | thresholdPredicate
        ( options { generateAmbigWarnings = false; } :  // PERFORM is no keyword
          { isWordAt(1, "perform") && LA(2) == LITERAL_action }? ID "action"
        )?
      )
    | collectClause
    | thresholdAction
    | "enable"
    | "disable"
    ;

// ---- Work class sets and work action sets ----

workClassList
    : LPAREN { emitListBegin(); } workClass ( COMMA workClass )* { emitListEnd(); } RPAREN
    ;

workClass
    : "work" "class" identifier "work" "type"
      ( "read" | "write" | "call" | "dml" | "ddl" | "load" | "all" )
      ( workClassOption )*
    ;

workClassOption
    : "for" ( "timeroncost" | "cardinality" ) "from" signedNumber ( "to" ( "unbounded" | signedNumber ) )?
    | "routines" "in" "schema" identifier
    | "data" "tag" "list" "contains" INTEGER
    | { isWordAt(1, "position") }? ID ( "last" | ( "before" | "after" ) identifier | "at" INTEGER )
    ;

workClassSetChange
    : "add" workClass
    | "alter" workClassWords identifier ( workClassOption )+
    | "drop" workClassWords identifier
    ;

createWorkActionSet
    : identifier "for" workActionDomain "using" "work" "class" "set" identifier
      ( LPAREN { emitListBegin(); } workAction ( COMMA workAction )* { emitListEnd(); } RPAREN )?
      ( "enable" | "disable" )?
    ;

workActionDomain
    : "database"
    | "service" "class" identifier
    | "workload" identifier
    ;

workAction
    : "work" "action" identifier "on" "work" "class" identifier workActionType
      ( options { greedy = true; } :  // ENABLE after an action is the action's
        "enable" | "disable" )?
    ;

// WORK CLASS and WORK ACTION before the name of a class or action may be left out.
workClassWords
    : ( options { generateAmbigWarnings = false; } :  // WORK before CLASS is the keyword
        { LA(1) == LITERAL_work && LA(2) == LITERAL_class }? "work" "class"
      )?
    ;

workActionWords
    : ( options { generateAmbigWarnings = false; } :  // WORK before ACTION is the keyword
        { LA(1) == LITERAL_work && LA(2) == LITERAL_action }? "work" "action"
      )?
    ;

// What a work action does with the activities of its work class.
workActionType
    : "map" "activity" ( ( "with" | "without" ) "nested" )? "to" identifier
    | "when" thresholdPredicate ( collectClause )? thresholdAction
    | "prevent" "execution"
    | "count" "activity"
    | collectClause
    | histogramTemplateClause
    ;

workActionSetChange
    : "add" workAction
    | "alter" workActionWords identifier
      ( options { greedy = true; } :
        "on" "work" "class" identifier
      | workActionType
      )+
    | "drop" workActionWords identifier
    | "enable"
    | "disable"
    ;

// ---- Histogram templates and usage lists ----

highBinValue
    : "high" "bin" "value" INTEGER
    ;

// Clause set: 0 LIST SIZE, 1 WHEN FULL, 2 ACTIVE or INACTIVE ON START DATABASE; in any
// order, each once.
createUsageList
{ RulePosition at = rulePosition(); db2::ClauseSet bs = newClauseSet(); }
    : schemaQualifiedName "for" ( "table" | "index" ) schemaQualifiedName ( usageListOption[bs] )*
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Create Usage List statement", at); }

usageListOption[db2::ClauseSet& bs]
    : "list" "size" INTEGER {bs.set(0)}?
    | "when" "full" ( "wrap" | "deactivate" ) {bs.set(1)}?
    | ( "active" | "inactive" ) "on" "start" "database" {bs.set(2)}?
    ;

usageListChange
    : "list" "size" INTEGER
    | "when" "full" ( "wrap" | "deactivate" )
    | ( "active" | "inactive" ) "on" "start" "database"
    | "state" EQUAL ( "active" | "inactive" | "released" )
    ;

// ---- Event monitors of 11.5 ----

// The monitors of activities, statistics, threshold violations, locking, units of work,
// the package cache and the change history, then the event types of 8.
eventType
    : ( options { generateAmbigWarnings = false; } :  // the words of the event tell the type
        "activities"
      | "statistics"
      | "threshold" "violations"
      | "locking"
      | { LA(1) == LITERAL_unit && LA(2) == LITERAL_of }? "unit" "of" "work"
      | { LA(1) == LITERAL_package && LA(2) == LITERAL_cache }? "package" "cache" packageCacheFilter
      | { LA(1) == LITERAL_change && LA(2) == LITERAL_history }?
        "change" "history" "where" "event" "in"
        LPAREN { emitListBegin(); } identifier ( COMMA identifier )* { emitListEnd(); } RPAREN
      | { LA(1) == LITERAL_deadlocks && LA(2) == LITERAL_with }?
        "deadlocks" "with" "details" ( "history" ( "values" )? )?
      | version6EventType
      )
    ;

// The statements of the package cache kept: those of enough executions or time, or those
// changed since the last boundary; and how much of each.
packageCacheFilter
    : ( "where" packageCacheCondition ( "and" packageCacheCondition )* )?
      ( "collect" ( "base" | "detailed" ) "data" )?
    ;

packageCacheCondition
    : ( options { generateAmbigWarnings = false; } :  // the keyword is no measure's name
        "updated_since_boundary_time"
      | identifier GREATER INTEGER
      )
    ;

// An unformatted event table keeps each event as one binary record.
eventMonitorTarget
    : "unformatted" "event" "table"
      ( LPAREN { emitListBegin(); } unformattedTableOption ( ( COMMA )? unformattedTableOption )* { emitListEnd(); } RPAREN )?
    | version8EventMonitorTarget
    ;

unformattedTableOption
    : "table" tableName
    | "in" tablespaceName
    | "pctdeactivate" INTEGER
    ;

// ALTER EVENT MONITOR only adds groups of the events, each with its table, as a monitor
// that writes to tables has them; LOGICAL is no keyword.
addedLogicalGroup
{ RulePosition at = rulePosition(); }
    : "add" { isWordAt(1, "logical") }? ID "group" eventGroupName
      ( LPAREN { emitListBegin(); }
        unformattedTableOption ( ( COMMA )? unformattedTableOption )*
        { emitListEnd(); } RPAREN
      )?
    ;
    exception
    catch [antlr::SemanticException& e] { rethrowWithRuleMessage("Syntax error in Alter Event Monitor statement", at); }

// The member that writes a monitor's file or pipe, MEMBER in 11.5's words.
eventMonitorPartition
    : "member"
    | "node"
    | "dbpartitionnum"
    ;
