// inchem.
#include "harness.h"
#include "transport/output/restart_file.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    chemistry::ChemistryInput input =
        read_coupled_chemistry(seed_text("coupled/chemical.inp"), scratch);
    scratch.write("inchem", text);
    transport::read_restart(scratch.files(), *input.system, {}, 0, input.initial.states);
}
