#include <cstdlib>
#include <exception>
#include <iostream>

#include "control/run.h"

int main() {
    try {
        quarzel::Console console(std::cout);
        quarzel::control::run(".", console);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << "quarzel: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
