// chemical.inp, with the speciation of its waters and the filling of the blocks.
#include "harness.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    read_coupled_chemistry(text, scratch);
}
