#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "control/run.h"

int main() {
    // A file that outgrows its quota then fails like one on a full disk, with a message.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        quarzel::Console console(std::cout);
        quarzel::Console warnings(std::cerr);
        quarzel::control::run(".", console, warnings);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << "quarzel: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
