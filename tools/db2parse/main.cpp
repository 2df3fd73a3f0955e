#include "Command.hpp"

#include <iostream>

int main(int argc, char** argv)
{
    return db2tool::runCommand(argc, argv, std::cin, std::cout, std::cerr);
}
