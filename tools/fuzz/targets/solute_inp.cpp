// solute.inp. The files that it names are not opened: they could be anywhere.
#include "chemistry/input/solute/solute_input.h"
#include "harness.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    scratch.write("solute.inp", text);
    chemistry::peek_file_names(scratch.files().folder);
    Reader in("solute.inp", text);
    chemistry::read_solute_input(in, coupled_model().mesh.elements, scratch.printer());
}
