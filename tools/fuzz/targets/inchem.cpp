// inchem.
#include "harness.h"
#include "transport/restart/restart_file.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    // Setting up the chemistry takes far longer than reading the file, so it is done once.
    static Scratch lasting;
    static const auto input = read_coupled_chemistry(seeds().chemical_inp, lasting);

    scratch.write("inchem", text);
    // As if INCON were of the same save, so that the damage beyond the time is read too.
    Reader in("inchem", text);
    in.next("its header");
    const double time = in.next("the time").real({14, 8}, "the time");
    std::vector<chemistry::BlockState> blocks = input.initial.states;
    transport::read_restart(scratch.files(), *input.system, {},
                            {.step = 1, .time = time, .saved_time = time}, blocks);
}
