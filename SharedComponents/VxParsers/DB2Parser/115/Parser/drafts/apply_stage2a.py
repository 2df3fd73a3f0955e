import os
os.chdir('/work/wt-f')
def sub(p, a, b, count=1):
    t=open(p).read()
    if a not in t: raise SystemExit(f"{p}: not found: {a}")
    t=t.replace(a,b,count); open(p,'w').write(t)
D='SharedComponents/VxParsers/DB2Parser/'
sub(D+'CMakeLists.txt','set(db2115_rule_files)\n','set(db2115_rule_files 115/Parser/rules/Queries.g 115/Parser/rules/Expressions.g)\n')
open(D+'115/Parser/DB2115CPPParser.overrides','a').write('''selectStatementBody: the statement's query orders and counts its rows through its own clauses
fullSelect: set operators take DISTINCT, and MINUS for EXCEPT
queryTerm: a query in parentheses orders and counts its own rows
tableReference: the trial of a parenthesised query takes its ORDER BY, OFFSET and FETCH too
nestedTableExpression: a nested query orders and counts its own rows
tableFunctionReference: TABLE (query) orders and counts its own rows
commonTableExpression: a common table expression orders and counts its own rows
fetchFirstClause: FETCH NEXT, and a row count that is any expression
tableOrViewReference: FOR SYSTEM_TIME and FOR BUSINESS_TIME after the table's name
singleTableReference: FINAL, NEW and OLD TABLE of a data change, and LATERAL
primary: typed constants, EXTRACT, LISTAGG and ARRAY[...]
specialRegister: CURRENT TIMESTAMP with its precision, CURRENT USER and the client registers
builtInType: the types of 11.5
''')
sub(D+'115/Parser/rules/Queries.g','''        ( { !((LA(1) == LITERAL_row || LA(1) == LITERAL_rows) && LA(2) == LITERAL_only) }? expression )?''','''        // ROW and ROWS before ONLY end the clause; before anything else they are the count.
        ( options { generateAmbigWarnings = false; } :
          { !((LA(1) == LITERAL_row || LA(1) == LITERAL_rows) && LA(2) == LITERAL_only) }? expression
        )?''')
