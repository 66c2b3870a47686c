// Decks that the program reads as written, or in part leaves aside, and says so on standard error.
// Each runs as the deck that means the same, written cleanly or without what is left aside.
#include <sstream>

#include "records/text.h"
#include "runs/support/deck.h"

namespace quarzel::test {
namespace {

constexpr std::string_view row_of_four = R"(Brine pushed along a row of four elements
ROCKS----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
SAND     0     2650.       0.2    1.e-13    1.e-13    1.e-13        2.      900.

START
PARAM----1----*-123456789012345678901234----*----5----*----6----*----7----*----8
   1 100    9999000000000000000400000000
        0.      1.e5     1000.          A1  2
     1.e-6
                1.e7                  0.                  0.                 30.
ELEME----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A1  1    3    1SAND        10.
B   1          SAND         0.

CONNE----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A1  1A1  2    2    1    1    1        1.        1.        1.
A1  4B   1                   1        1.        1.        1.

GENER----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A1  1INJ 1                         MASS       0.01     1.e5

INCON----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A1  3           0.2
               1.1e7                  0.                  0.                 30.

FOFT ----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A1  4

COFT ----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A1  3A1  4

GOFT ----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A1  1

ENDCY
)";

// A replacement of the first occurrence of old_text in a file. prepare applies the edits in list
// order, each on the result of the one before, so a later edit can look for text that an earlier
// one put in, but not for text that an earlier one changed.
struct Edit {
    std::string file;
    // Has to be long enough to be found first at the meant place: "30.\n\nFOFT" picks the 30. of
    // block INCON and not the one of PARAM.
    std::string old_text;
    std::string new_text;
};

// One row of the table: a deck with something odd typed into it, and the clean deck that must give
// the same results. Both lists of edits start from the same base, so `meant` does not build on
// `typed`. The fields stay in this order, because the rows name them in designated initializers,
// which have to follow the order of declaration.
struct Damage {
    std::string name;
    std::string folder;          // of the project, or empty for the row of four
    std::vector<Edit> typed;     // what the user wrote
    // Empty where the untouched base is already the reference. Otherwise it spells out how the
    // input is read: 2650 without its point becomes 0.265, and of the print times 0, 5e4 and 2e5
    // s, in a run from 0 to 1e5 s, only 5e4 stays.
    std::vector<Edit> meant;     // the deck that it amounts to
    std::string warnings;        // on standard error
    bool same_printout = false;  // flow.out apart from its timing lines
};

Edit in_flow(const std::string& old_text, const std::string& new_text) {
    return {"flow.inp", old_text, new_text};
}

/// A line after `line`, which must be there.
Edit after(const std::string& file, const std::string& line, const std::string& added) {
    return {file, line + '\n', line + '\n' + added + '\n'};
}

// These strings are built at start-up in the order of the file, and `damages` copies from them in
// the same phase, so they have to stay above it.
const std::string source_line = "A1  1INJ 1                         MASS       0.01     1.e5";
// The closing record of INCON, with 7 steps behind it, one rock as the third number and the saved
// time last. Here that is 1e5 s, the TIMAX of the row of four, so nothing is left to run and the
// program starts again at time 0 with step 8.
const std::string restart_at_end = "+++\n    7   18    1 0.00000000E+00 0.10000000E+06";
// With a saved time of 0 the run covers the whole period and still goes on from step 8, which
// makes this the reference for the rows with an odd restart record.
const std::string restart_at_start = "+++\n    7   18    1 0.00000000E+00 0.00000000E+00";

// Exactly 40 columns: 12 before the 9999, four for that, and 24 options of one digit. What is
// appended therefore begins in column 41, the field of DIFF0.
const std::string counters = "   1 100    9999000000000000000400000000";
// The 0 in column 10 goes with a rock that has no second record. Edits that add one write a 1
// there and keep the rest of the line, from column 11, with substr(10).
const std::string sand =
    "SAND     0     2650.       0.2    1.e-13    1.e-13    1.e-13        2.      900.";
/// SAND with a second record, whose TORTUO is 0.
const Edit sand_without_tortuosity =
    in_flow(sand, "SAND     1" + sand.substr(10) + "\n        0.        0.        2.        0.");
/// Vapour-air diffusion (KREACT(5) 2), with DIFF0, TEXP and BE as given.
std::vector<Edit> with_gas_diffusion(const std::string& diffusion) {
    return {in_flow("START\n", "START\nREACT\n20012\n"), in_flow(counters, counters + diffusion)};
}

// Each row is one test. Rows that build on a shared list of edits do so in a lambda called on the
// spot, because an initializer takes a single expression. To add a row, count the line of its
// warning in the edited deck, with every added line above it, and set same_printout only if the
// odd input leaves no trace in flow.out beyond the timing lines.
const Damage damages[] = {
    {.name = "a rock whose tortuosity of 0 switches off the diffusion in the gas",
     .typed =
         [] {
             std::vector<Edit> edits = with_gas_diffusion("    2.6e-5       1.8        1.");
             edits.push_back(sand_without_tortuosity);
             return edits;
         }(),
     .meant =
         [] {
             // The rock is the same, but the deck asks for no diffusion. Equal SAVE files then
             // show that the typed deck had none either, and the silent run that a TORTUO of 0 is
             // worth a warning only when diffusion is asked for.
             std::vector<Edit> edits = with_gas_diffusion("");
             edits.push_back(sand_without_tortuosity);
             return edits;
         }(),
     .warnings = "flow.inp:4: columns 31-40 (TORTUO): rock 'SAND' has a TORTUO of 0, which under "
                 "KREACT(5) 2 switches off the diffusion of vapour in the gas through every "
                 "connection of its elements, even where BE is given; give it a tortuosity above 0 "
                 "for the diffusion that DIFF0 asks for\n"},
    {.name = "terms that the assembly with diffusion in the gas leaves out",
     .typed =
         [] {
             std::vector<Edit> edits = with_gas_diffusion("    2.6e-5       1.8");
             // START is found again, because the edit before kept it, and so MULTI lands above
             // REACT. Its fourth number, the 8 in columns 16-20, is the NB of the warning.
             edits.push_back(in_flow("START\n", "START\nMULTI\n    3    4    3    8\n"));
             edits.push_back(in_flow("A1  4B   1                   1        1.        1.        1.",
                                     "A1  4B   1                   1        1.        1.        1."
                                     "        0.      0.95"));
             edits.push_back(after("flow.inp", sand, "SEED     0       0.5"));
             edits.push_back(in_flow(sand, "SAND     1" + sand.substr(10) +
                                               "\n        0.        0.        2.       0.5"));
             return edits;
         }(),
     .meant =
         [] {
             std::vector<Edit> edits = with_gas_diffusion("    2.6e-5       1.8");
             // The same record under another name: the block keeps two rocks in both decks, but
             // SEEX asks for no permeability modifiers, and so the run has nothing to warn of.
             edits.push_back(after("flow.inp", sand, "SEEX     0       0.5"));
             edits.push_back(in_flow(sand, "SAND     1" + sand.substr(10) +
                                               "\n        0.        0.        2.       0.5"));
             return edits;
         }(),
     .warnings =
         "flow.inp:9: columns 16-20 (NB): NB 8 asks for the diffusion of DIFFU, but under "
         "KREACT(5) 2 the flow takes only the diffusion in the gas of DIFF0\n"
         "flow.inp:23: columns 71-80 (SIGX): connection 'A1  4'-'B   1' gives an emittance, "
         "but under KREACT(5) 2 the flow leaves out radiation\n"
         "flow.inp:5: rock 'SEED' asks for permeability modifiers, but under KREACT(5) 2 "
         "the flow leaves them out; KREACT(15) 1 or 2 makes them lasting changes at the "
         "start\n"},
    {.name = "a vapour enhancement without a diffusivity",
     .typed = with_gas_diffusion("                            1."),
     .meant = with_gas_diffusion(""),
     // SAND has no second record, and so a TORTUO of 0.
     .warnings = "flow.inp:9: columns 61-70 (BE): a vapour enhancement is given, but under "
                 "KREACT(5) 2 a DIFF0 of 0 (columns 41-50) switches off the diffusion in the gas "
                 "that it enhances\n"
                 "flow.inp:3: rock 'SAND' has a TORTUO of 0 (it has no second record), which "
                 "under KREACT(5) 2 switches off the diffusion of vapour in the gas "
                 "through every connection of its elements, even where BE is given; give it a "
                 "tortuosity above 0, besides a DIFF0, for the diffusion of vapour that BE asks "
                 "for\n"},
    {.name = "a negative emittance, which the assembly with diffusion in the gas leaves out",
     .typed =
         [] {
             std::vector<Edit> edits = with_gas_diffusion("");
             edits.push_back(in_flow("A1  4B   1                   1        1.        1.        1.",
                                     "A1  4B   1                   1        1.        1.        1."
                                     "        0.     -0.95"));
             return edits;
         }(),
     .meant = with_gas_diffusion(""),
     .warnings = "flow.inp:19: columns 71-80 (SIGX): connection 'A1  4'-'B   1' gives an "
                 "emittance, but under KREACT(5) 2 the flow leaves out radiation, and the "
                 "connection conducts heat, which a negative SIGX switches off elsewhere\n"},
    {.name = "an element of an unknown rock, and its connection",
     .typed = {after("flow.inp", "A1  1    3    1SAND        10.",
                     "A1  5          SANX        10."),
               after("flow.inp", "A1  4B   1                   1        1.        1.        1.",
                     "A1  4A1  5                   1        1.        1.        1.")},
     .warnings = "flow.inp:13: element 'A1  5' is of rock 'SANX', which block ROCKS does not "
                 "have; left out of the mesh, with the connections that name them\n"
                 "flow.inp:19: connection 'A1  4'-'A1  5' names 'A1  5', which is no element of "
                 "the mesh; ignored\n"},
    {.name = "a sequence of elements of an unknown rock",
     .typed = {after("flow.inp", "B   1          SAND         0.",
                     "A2  1    1    1SANX        10.")},
     .warnings = "flow.inp:14: the 2 elements from 'A2  1' are of rock 'SANX', which block "
                 "ROCKS does not have; left out of the mesh, with the connections that name "
                 "them\n"},
    {.name = "a connection to an unknown element",
     .typed = {after("flow.inp", "A1  4B   1                   1        1.        1.        1.",
                     "A1  4A1  9                   1        1.        1.        1.")},
     .warnings = "flow.inp:18: connection 'A1  4'-'A1  9' names 'A1  9', which is no element of "
                 "the mesh; ignored\n"},
    {.name = "a source in an unknown element",
     .typed = {after("flow.inp", source_line,
                     "A1  9INJ 2                         MASS       0.01     1.e5")},
     .warnings = "flow.inp:21: source 'INJ 2' is in element 'A1  9', which is not in the mesh; "
                 "ignored\n"},
    {.name = "a source of an unknown type",
     .typed = {after("flow.inp", source_line,
                     "A1  2INJ 2                         MASX       0.01     1.e5")},
     .warnings = "flow.inp:21: source 'INJ 2' in element 'A1  2' is of type 'MASX', which is no "
                 "type of sink or source; ignored\n"},
    {.name = "a well whose table is missing",
     .typed = {after("flow.inp", source_line,
                     "A1  2WEL 1                         FTAB     1.e-12     1.e5")},
     .warnings = "flow.inp:21: source 'WEL 1' reads its wellbore pressures from the file 'FTAB', "
                 "which is not in the folder; ignored\n"},
    {.name = "sources with an enthalpy and no rate",
     .typed = {after("flow.inp", source_line,
                     "A1  2INJ 2                         MASS                1.e5\n"
                     "A1  3HEA 1                         HEAT                1.e5\n"
                     "A1  3TAB 1                   2     COM1E\n"
                     "            0.         1.e20\n"
                     "            0.            0.\n"
                     "          1.e5          1.e5")},
     .meant = {after("flow.inp", source_line,
                     "A1  2INJ 2                         MASS\n"
                     "A1  3HEA 1                         HEAT\n"
                     "A1  3TAB 1                   2     COM1\n"
                     "            0.         1.e20\n"
                     "            0.            0.")},
     .warnings = "flow.inp:21: source 'INJ 2' in element 'A1  2' gives an enthalpy but no rate, "
                 "and so does nothing; the rate stands in columns 41-50\n"
                 "flow.inp:22: source 'HEA 1' in element 'A1  3' gives an enthalpy but no rate, "
                 "and so does nothing; the rate stands in columns 41-50\n"
                 "flow.inp:23: source 'TAB 1' in element 'A1  3' gives an enthalpy but no rate, "
                 "and so does nothing: every rate of its table is 0\n"},
    {.name = "an initial condition for an unknown element",
     .typed = {in_flow("INCON----1----*----2----*----3----*----4----*----5----*----6----*----7----*"
                       "----8\n",
                       "INCON\nA1  9\n               1.2e7                  0.                  "
                       "0.                 30.\n")},
     .warnings = "flow.inp:23: initial condition for 'A1  9', which is no element of the mesh; "
                 "ignored\n"},
    {.name = "initial conditions for an unknown rock",
     .typed = {in_flow("START\n",
                       "START\nINDOM\nSANX\n               1.2e7                  0.    "
                       "              0.                 30.\n\n")},
     .warnings = "flow.inp:7: initial condition for rock 'SANX', which block ROCKS does not have; "
                 "ignored\n",
     .same_printout = true},
    {.name = "unknown names in the output lists",
     .typed = {after("flow.inp",
                     "FOFT ----1----*----2----*----3----*----4----*----5----*----6---"
                     "-*----7----*----8",
                     "A1  9"),
               in_flow("A1  3A1  4\n", "A1  3A1  4\nA1  4A1  3\n"),
               in_flow("A1  1\n\nENDCY", "A1  1\nA1  2\n\nENDCY")},
     .warnings = "flow.inp:27: FOFT: 'A1  9' is no element of the mesh; left out of the list\n"
                 "flow.inp:32: COFT: 'A1  4'-'A1  3' is no connection of the mesh; left out of "
                 "the list\n"
                 "flow.inp:36: GOFT: 'A1  2' is the element of no sink or source; left out of the "
                 "list\n"},
    {.name = "an unknown name in the list of gas observations",
     .typed = {in_flow("A1  2\n     1.e-6", "wdata\n2\nA1  2\nA1  9\n     1.e-6")},
     .meant = {in_flow("A1  2\n     1.e-6", "wdata\n1\nA1  2\n     1.e-6")},
     .warnings = "flow.inp:11: GASOBS.DAT: 'A1  9' is no element of the mesh; left out of the "
                 "list\n"},
    {.name = "an unknown element for the step lines",
     .typed = {in_flow("     1000.          A1  2", "     1000.          A1  9")},
     .meant = {in_flow("     1000.          A1  2", "     1000.")},
     .warnings = "flow.inp:8: ELST: 'A1  9' is no element of the mesh; the step lines show the "
                 "element of the largest residual\n",
     .same_printout = true},
    {.name = "a misspelt keyword",
     .typed = {in_flow("START\n", "START\nRESTR\n")},
     .warnings = "flow.inp:6: columns 1-5 (\"RESTR\") hold no keyword; the record is read as a "
                 "comment\n"},
    {.name = "an element with a volume after one without",
     .typed = {in_flow("B   1          SAND         0.\n",
                       "B   1          SAND         0.\nC   1          SAND        10.\n")},
     .meant = {in_flow("B   1          SAND         0.\n",
                       "B   1          SAND         0.\nC   1          SAND         0.\n")},
     .warnings = "flow.inp:14: element 'C   1' has a volume of 10 m3, but stands after 'B   1', "
                 "which has none; every element after the first without volume is inactive, a "
                 "boundary whose state does not change\n"},
    {.name = "print times that the run never reaches",
     .typed = {in_flow("ELEME----", "TIMES\n    3\n        0.      5.e4      2.e5\nELEME----")},
     .meant = {in_flow("ELEME----", "TIMES\n    1\n      5.e4\nELEME----")},
     .warnings =
         "flow.inp:12: TIMES: print time 1 is 0 s, not after the start of the run at 0 s; "
         "nothing is printed for it\n"
         "flow.inp:12: TIMES: print time 3 is 2e+05 s, beyond TIMAX = 1e+05 s; the run ends "
         "before it\n",
     .same_printout = true},
    {.name = "a blank line and a ruler between blocks, which no keyword was meant for",
     .typed = {in_flow("START\n", "START\n\n----1----*----2----*\n")},
     .warnings = ""},
    {.name = "a restart record at the end time",
     .typed = {in_flow("30.\n\nFOFT", "30.\n" + restart_at_end + "\nFOFT")},
     .meant = {in_flow("30.\n\nFOFT", "30.\n" + restart_at_start + "\nFOFT")},
     .warnings = "flow.inp:26: the restart record's time 1e+05 s is not below TIMAX = 1e+05 s, "
                 "so the run starts again at time 0 and repeats the whole period, sources and "
                 "all, from step 8; to continue the earlier run, give a TIMAX beyond the saved "
                 "time\n",
     .same_printout = true},
    {.name = "a restart record of another rock count",
     .typed = {in_flow("30.\n\nFOFT",
                       "30.\n+++\n    7   18    2 0.00000000E+00 0.00000000E+00\nFOFT")},
     .meant = {in_flow("30.\n\nFOFT", "30.\n" + restart_at_start + "\nFOFT")},
     .warnings = "flow.inp:26: the restart record counts 2 rocks, but block ROCKS has 1; the "
                 "initial state may come from a deck with other rocks\n"},
    {.name = "a restart record that resets the option of the fluid module",
     .typed = {in_flow("9999000000000000000400000000", "9999000000000000000400100000"),
               in_flow("30.\n\nFOFT", "30.\n" + restart_at_start + "\nFOFT")},
     .meant = {in_flow("30.\n\nFOFT", "30.\n" + restart_at_start + "\nFOFT")},
     .warnings = "flow.inp:26: the restart record sets MOP(19) = 1 of block PARAM back to 0\n"},
    {.name = "blanks inside a number",
     .typed = {in_flow("MASS       0.01", "MASS    0.0   1")},
     .warnings = "flow.inp:20: columns 41-50 (GRATE): blanks inside \"0.0   1\" are ignored; read "
                 "as 0.01\n",
     .same_printout = true},
    {.name = "a real without its point",
     .typed = {in_flow("SAND     0     2650.", "SAND     0      2650")},
     .meant = {in_flow("SAND     0     2650.", "SAND     0     0.265")},
     .warnings = "flow.inp:3: columns 11-20 (DROK): \"2650\" has no decimal point, so its last 4 "
                 "digits are the fraction; read as 0.265\n",
     .same_printout = true},
    {.name = "text in skipped columns",
     .typed = {in_flow("     1000.          A1  2", "     1000.          A1  2   x")},
     .warnings = "flow.inp:8: columns 46-50: \"x\" stands where nothing is read; ignored\n",
     .same_printout = true},
    {.name = "a zone record of an unknown block",
     .folder = "examples/decaying-tracer",
     .typed = {after("solute.inp", "Zones of single blocks", "X11 1    0    0    2")},
     .warnings = "solute.inp:28: block 'X11 1' is not in the mesh; its zone record is ignored\n",
     .same_printout = true},
    {.name = "default zones that match no zone",
     .folder = "examples/decaying-tracer",
     .typed = {{"solute.inp", "    1    1    0    0    0    0    0    1",
                "    1    2    0    0    0    0    3    2"}},
     .meant = {{"solute.inp", "    1    1    0    0    0    0    0    1",
                "    1    0    0    0    0    0    0    0"}},
     .warnings = "solute.inp:26: IZBW 2: chemical.inp gives 1 boundary water; the blocks that take "
                 "this default get none\n"
                 "solute.inp:26: IZPP 3: chemical.inp gives 1 permeability zone; the blocks that "
                 "take this default get none\n"
                 "solute.inp:26: IZKD 2: chemical.inp gives 1 Kd zone; the blocks that take this "
                 "default get none\n",
     .same_printout = true},
    {.name = "reaction sources that the flow does not take",
     .folder = "tests/runs/reactive/closed-co2-calcite",
     .typed = {{"flow.inp", "00000081", "10000081"}},
     .meant = {{"flow.inp", "00000081", "10000081"},
               {"solute.inp", "    2    1    0   0.    0    0    0    1    0",
                "    2    1    0   0.    0    0    0    0    0"}},
     .warnings = "solute.inp:3: columns 36-40 (IRXSRC): 1 gives the flow nothing while KREACT(1) "
                 "is 1; the flow takes the CO2 and water of the minerals only with KREACT(1) 0\n"},
    {.name = "a chemical input that closes with another word than end",
     .folder = "examples/decaying-tracer",
     .typed = {{"chemical.inp", "'end'", "'END'"}},
     .warnings = "chemical.inp:78: 'END' stands where the file closes with 'end'; the zones before "
                 "it may not be counted as meant\n",
     .same_printout = true},
    {.name = "records of species that the chemical system lacks",
     .folder = "examples/decaying-tracer",
     .typed = {after("chemical.inp", "'Zn+2'  1.e-5", "'Cl-'   1.e-5"),
               after("chemical.inp", "'Zn+2'      1     1.e-12   1.e-12   ' '                0.",
                     "'Ca+2'      1     1.e-12   1.e-12   ' '                0."),
               after("chemical.inp", "'Zn+2'  0.4  2.5", "'Mg+2'  0.   1.")},
     .warnings =
         "chemical.inp:21: 'Cl-' is no primary species of the system; its Kd and decay "
         "are ignored\n"
         "chemical.inp:36: initial water 1: 'Ca+2' is no primary species of the system; its "
         "record is ignored\n"
         "chemical.inp:74: 'Mg+2' is not in the list of species with Kd and decay; its Kd "
         "in this zone is ignored\n",
     .same_printout = true},
};

/// With every warning said at its place: "quarzel: flow.inp:3: ...".
std::string as_said(const std::string& warnings) {
    std::istringstream lines(warnings);
    std::string said;
    for (std::string line; std::getline(lines, line);) said += "quarzel: " + line + '\n';
    return said;
}

// Keeps the printout in order and whole but for the lines with ELAPSED TIME, so that two runs can
// be compared as one text, whatever time each of them took.
std::string without_timing_lines(const std::string& printout) {
    std::istringstream lines(printout);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("ELAPSED TIME") == std::string::npos) kept += line + '\n';
    }
    return kept;
}

/// The deck of a row, with its edits made.
void prepare(Deck& deck, const Damage& damage, const std::vector<Edit>& edits) {
    // A Deck without a folder holds only the shipped data files, so flow.inp has to be written
    // before the edits can find their text in it. With a folder, the constructor has already
    // copied the input.
    if (damage.folder.empty()) deck.write("flow.inp", std::string(row_of_four));
    for (const Edit& edit : edits) deck.edit(edit.file, edit.old_text, edit.new_text);
}

class WarnedDeck : public ::testing::TestWithParam<Damage> {};

TEST_P(WarnedDeck, SaysWhatItReadsAndRunsAsTheDeckItAmountsTo) {
    const Damage& damage = GetParam();
    // Each deck has its own scratch folder and streams, so the files and warnings of one run do
    // not mix with those of the other.
    Deck typed = damage.folder.empty() ? Deck() : Deck(damage.folder);
    Deck meant = damage.folder.empty() ? Deck() : Deck(damage.folder);
    prepare(typed, damage, damage.typed);
    prepare(meant, damage, damage.meant);
    // run throws where the program would stop with an error, which ends the test here as a
    // failure: a row must hold input that the program can still run with.
    typed.run();
    meant.run();

    // Equal as whole texts, so a missing, an extra or a reordered warning fails too.
    EXPECT_EQ(typed.warnings(), as_said(damage.warnings));
    EXPECT_EQ(meant.warnings(), "");
    // Character for character, with no tolerance: the odd input must leave no difference in the
    // saved state.
    EXPECT_EQ(typed.text_of("SAVE"), meant.text_of("SAVE"));
    if (damage.same_printout) {
        EXPECT_EQ(without_timing_lines(typed.text_of("flow.out")),
                  without_timing_lines(meant.text_of("flow.out")));
    }
}

// "an element of an unknown rock, and its connection" becomes
// AnElementOfAnUnknownRockAndItsConnection. googletest takes only letters, digits and underscores
// here, and no name twice in a suite, so the names of the rows keep to letters, digits, blanks and
// commas and differ from each other.
std::string as_test_name(const ::testing::TestParamInfo<Damage>& damage) {
    std::string name;
    bool capital = true;
    for (const char c : damage.param.name) {
        if (c == ' ' || c == ',') {
            capital = true;
        } else {
            name += capital ? static_cast<char>(std::toupper(c)) : c;
            capital = false;
        }
    }
    return name;
}

// The full names read Each/WarnedDeck.SaysWhatItReadsAndRunsAsTheDeckItAmountsTo/AMisspeltKeyword,
// so a filter on the last part runs a single row.
INSTANTIATE_TEST_SUITE_P(Each, WarnedDeck, ::testing::ValuesIn(damages), as_test_name);

}  // namespace
}  // namespace quarzel::test
