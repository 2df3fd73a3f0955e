// A program built against the installed library: splits a processor script.  It is
// built as C++20 and names its own TRUE, FALSE, interface and S_OK, which the
// library's headers must leave alone.
#include "CancelParsersException.hpp"
#include "Dialects.hpp"
#include "EventWriter.hpp"
#include "Keywords.hpp"
#include "ParserEventController.hpp"
#include "ProcessorScript.hpp"
#include "PseudoTokens.hpp"
#include "ScriptToken.hpp"
#include "StatementKinds.hpp"
#include "StatementSplitter.hpp"

#include <iostream>

enum class Tri { FALSE, TRUE };
struct interface {
    int S_OK = 0;
};

int main()
{
    db2tool::StatementSplitter splitter(db2::db28Dialect);
    db2::ScriptOptions options;
    options.processorScript = true;
    options.terminator = "@";
    db2::parseScript(db2::db28Dialect, "values 1@\nECHO hello@\ncommit@\n", splitter, options);
    db2tool::writeStatementsText(std::cout, splitter.statements());
    const Tri ok = splitter.errorCount() == 0 ? Tri::TRUE : Tri::FALSE;
    return ok == Tri::TRUE ? interface{}.S_OK : 1;
}
