// The thermodynamic database.
#include "chemistry/input/chemical/system_input.h"
#include "harness.h"

void quarzel::fuzz::read_damaged(const std::string& text, Scratch& scratch) {
    Reader chemical("chemical.inp", seeds().chemical_inp);
    // The damaged database is read from memory beside a sound chemical.inp; all three outputs go
    // to the one scratch printer.
    Reader database("thermo.dat", text);
    Printer& out = scratch.printer();
    chemistry::read_chemical_system(chemical, database, {out, out, out}, scratch.files().versions);
}
