#include "ParserEventController.hpp"

void ParserEventController::DeliverToken(antlr::RefToken&) {}
void ParserEventController::Error(const std::string&) {}
void ParserEventController::Error(int, int, const std::string&) {}
void ParserEventController::Error(int, int, const char&) {}
void ParserEventController::DeliverSuggestion(const std::string&, bool) {}
void ParserEventController::ClearSuggestions() {}
void ParserEventController::FireBreakdownEvent(long) {}
