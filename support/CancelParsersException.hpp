#pragma once
#include <exception>

// Raised from inside the event hub to stop a parse; the parser's top rule catches it
// and ends the parse quietly.
class CancelParsersException : public std::exception {
public:
    const char* what() const noexcept override { return "parse cancelled"; }
};
