// inchem.
#include "harness.h"
#include "transport/restart/restart_file.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    // Setting up the chemistry takes far longer than reading the file, so it is done once.
    static Scratch lasting;
    static const auto input = read_coupled_chemistry(seeds().chemical_inp, lasting);

    scratch.write("inchem", text);
    std::vector<chemistry::BlockState> blocks = input.initial.states;
    transport::read_restart(scratch.files(), *input.system, {}, 0, blocks);
}
