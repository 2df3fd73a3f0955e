// A program built against the installed library: splits a processor script.
#include "ProcessorScript.hpp"
#include "StatementSplitter.hpp"

#include <iostream>

int main()
{
    db2tool::StatementSplitter splitter(db2::db28Dialect);
    db2::ScriptOptions options;
    options.processorScript = true;
    options.terminator = "@";
    db2::parseScript(db2::db28Dialect, "values 1@\nECHO hello@\ncommit@\n", splitter, options);
    db2tool::writeStatementsText(std::cout, splitter.statements());
    return splitter.errorCount();
}
