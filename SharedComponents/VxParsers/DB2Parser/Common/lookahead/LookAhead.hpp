#pragma once
// The look-ahead tests of every statement family, one header per family.  The grammar
// calls them as db2::lookahead::isSomethingAhead(tokens()) in its semantic predicates:
// they decide what a trial parse of a few tokens would, without the trial.

#include "Queries.hpp"
#include "Definitions.hpp"
#include "DataChange.hpp"
#include "Statements.hpp"
#include "Routines.hpp"
#include "ObjectExtensions.hpp"
#include "SqlProcedures.hpp"
#include "Triggers.hpp"
