#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "control/run.h"
#include "records/error.h"

namespace {

/// A file that the run opens would take the place of a closed standard stream, and receive its
/// text.
bool is_open(int descriptor) {
    return fcntl(descriptor, F_GETFD) != -1;
}

}  // namespace

int main() {
    // A file that outgrows its quota then fails like one on a full disk, with a message.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!is_open(STDERR_FILENO)) return EXIT_FAILURE;
    try {
        if (!is_open(STDOUT_FILENO)) {
            throw quarzel::Error(quarzel::Location{"standard output"},
                                 "cannot write: it is closed");
        }
        quarzel::Console console(std::cout, "standard output");
        quarzel::Console warnings(std::cerr, "standard error");
        quarzel::control::run(".", console, warnings);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::cerr << "quarzel: " << failure.what() << '\n';
        return EXIT_FAILURE;
    }
}
