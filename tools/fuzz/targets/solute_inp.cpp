// solute.inp. The files that it names are not opened: they could be anywhere.
#include "chemistry/input/solute_input.h"
#include "harness.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    Reader in("solute.inp", text);
    chemistry::peek_file_names(in);
    chemistry::read_solute_input(in, coupled_model().mesh.elements, scratch.printer());
}
