// Records given twice, and lists longer than their count: read as the rules say, and warned of by
// name at the later record.
#include "deck.h"

namespace quarzel::test {
namespace {

struct Twice {
    std::string good, bad, warning;
};

/// What loading the blocks says on standard error, in a folder of their own; or its refusal.
std::string warnings_of(const std::string& blocks) {
    Scratch scratch;
    Reader in("flow.inp", "A title\n" + blocks + "ENDCY\n", &scratch.folder.warnings());
    const input::Problem problem =
        input::load_problem(input::read_flow_input(in, scratch.files()), scratch.files());
    return problem.refusal ? problem.refusal->what() : scratch.warnings.text();
}

TEST(GivenTwice, IsWarnedOfAtTheLaterRecord) {
    // usual_blocks: SAND in line 3, the elements from line 12, the connection in line 16.
    const std::string connection = "A   1A   2    1    1    1    1       0.5       0.5        4.";
    const std::string indom = "INDOM\nSAND\n" + std::string(16, ' ') +
                              "1.e7                0.05                  0.    "
                              "             40.\n";
    const std::string incon = "INCON\nA   2\n" + std::string(16, ' ') +
                              "1.e7                0.05                  0.                 40.\n";
    const std::vector<Twice> table{
        {"\n\nPARAM", "\nSAND     0     2500.       0.1    1.e-17    1.e-17    1.e-18\n\nPARAM",
         "flow.inp:5: rock 'SAND' is given again, in row 3; elements and INDOM that name it take "
         "row 1, and this one only by its number\n"},
        {"A   3          CLAY        20.\n",
         "A   3          CLAY        20.\nA   3          SAND        20.\n",
         "flow.inp:14: element 'A   3' is given again, after flow.inp:13; connections, sources, "
         "initial conditions and output lists that name it find the first\n"},
        {connection + "\n",
         connection + "\nA   2A   1                   1       0.5       0.5        4.\n",
         "flow.inp:17: connection 'A   2'-'A   1' is given again, after flow.inp:16; both carry "
         "flow, so the two elements exchange twice as much\n"},
        {"START\n",
         "START\nGENER\nA   1inj 1                         COM3       0.01\n"
         "A   1inj 1                         COM3       0.02\n\n",
         "flow.inp:21: source 'inj 1' of type 'COM3' in element 'A   1' is given again, after "
         "flow.inp:20; both act, so the element gets both rates\n"},
        {"START\n", "START\n" + incon + incon.substr(6) + "\n",
         "flow.inp:22: initial condition for 'A   2' is given again, after flow.inp:20; this one "
         "replaces it\n"},
        {"START\n", "START\n" + indom + indom.substr(6) + "\n",
         "flow.inp:22: initial condition for rock 'SAND' is given again, after flow.inp:20; this "
         "one replaces it\n"},
        // A count short of its list: the curves of SAND read as rocks.
        {"900.\n", "900.\n    7          0.457       0.3        1.      0.05\n",
         "flow.inp:4: rock '    7' has no letter in its name; it looks like a record of curves, "
         "read "
         "as a rock because columns 6-10 of rock 'SAND' announce too few records\n"},
        // A count short of its list.
        {"START\n", "START\nTIMES\n    2\n      100.      200.      300.\n",
         "flow.inp:21: PRTIME: 2 values are read, as the count before the list says, but the line "
         "goes on with \"300.\" and perhaps more; they are left aside: check the count\n"},
        {"START\n",
         "START\nGENER\nA   1inj 1                   2     COM3\n"
         "            0.         1.e20         2.e20\n            1.            1.\n\n",
         "flow.inp:21: GTTIME: 2 values are read, as the count before the list says, but the line "
         "goes on with \"2.e20\" and perhaps more; they are left aside: check the count\n"},
        // A count short of its list, whose last line stands where the next keyword is due.
        {"START\n", "START\nTIMES\n    2\n      100.      200.\n      300.\n",
         "flow.inp:22: a record of numbers stands where a keyword is due; it is read as a "
         "comment: if it belongs to a list above, the count of that list is too small\n"},
        // A count beyond its list, which takes the blank record that ends the rocks.
        {"800.\n\n", "800.\nBASE     1\n\nSTART\n\n",
         "flow.inp:7: rock 'START' bears the name of a block; read as a rock because ROCKS has "
         "not ended: if the block was meant, ROCKS lacks its blank record, or columns 6-10 of a "
         "rock above announce more records than it has\n"},
    };
    for (const Twice& twice : table) {
        SCOPED_TRACE(twice.bad);
        EXPECT_EQ(warnings_of(replaced(usual_blocks, twice.good, twice.bad)),
                  "quarzel: " + twice.warning);
    }
}

TEST(GivenTwice, ASourceOfTwoComponentsIsNoSourceGivenTwice) {
    EXPECT_EQ(warnings_of(replaced(usual_blocks, "START\n",
                                   "START\nGENER\nA   1inj 1                         COM3       "
                                   "0.01\nA   1inj 1                         COM1       0.02\n\n")),
              "");
}

}  // namespace
}  // namespace quarzel::test
