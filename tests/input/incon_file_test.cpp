/*
 * Checks how initial conditions get from the side file INCON into the flow state, and how a state
 * is drafted as SAVE in the same layout. The tests write INCON into the scratch folder, load a
 * deck, and compare the state, the refusal or the listing. The deck decides how the file is read:
 * with START by element name, without it in mesh order. The last test feeds a drafted SAVE back in
 * as INCON, both ways.
 */
#include "deck.h"
#include "input/side_files/save_file.h"

namespace quarzel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;

using InconFile = DeckTest;

const std::string without_start = two_rocks + param + row_mesh;

// The porosity is left blank and one permeability is given, so the tests can see whether the
// rock's values fill the gaps or zeros stand.
const std::string one_element = R"(A   2                                 5.e-12
                2.e7                 0.1                10.3                 60.
)";

TEST_F(InconFile, WithStartTheFileOverridesIndomWhichOverridesParam) {
    scratch.write("INCON", "any header\n" + one_element +
                               repeated(replaced(one_element, "A   2", "X   1"), 51) + "\n");
    // The second CLAY entry replaces the first, so element 2 starts at 3e7 and not at 1e5. The
    // leading zero for SAND leaves element 0 with the defaults of PARAM, and NONE names no rock of
    // the deck.
    const FlowState state =
        load(usual_blocks + "INDOM\nCLAY\n1.e5\nNONE\n1.\nSAND\n0.\nCLAY\n3.e7\n\n").state;
    EXPECT_THAT(state.primary[0], ElementsAre(1e7, 0.05, 0, 40));
    EXPECT_THAT(state.primary[1], ElementsAre(2e7, 0.1, 10.3, 60));
    EXPECT_THAT(state.primary[2], ElementsAre(3e7, 0, 0, 0));
    // The gaps in the file's record are filled from SAND: porosity 0.3, and 2e-13 and 3e-13 behind
    // the given 5e-12.
    EXPECT_THAT(state.medium.porosity, ElementsAre(0.3, 0.3, 0.1));
    EXPECT_THAT(state.medium.permeability[1], ElementsAre(5e-12, 2e-13, 3e-13));
    // Of the 51 entries for X   1, 50 get a line of their own; the last one shows in the closing
    // count alone.
    EXPECT_THAT(
        flow_out(),
        EndsWith("\n\n" +
                 repeated(" WILL IGNORE INITIAL CONDITION AT UNKNOWN ELEMENT   X   1\n", 50) +
                 "\n WWWWW WARNING WWWWW: INCON data at    51 unknown elements have been "
                 "ignored\n"));
}

TEST_F(InconFile, WithoutStartTheOrderCountsAndZerosStand) {
    // Three copies of the entry for A   2 fill all three elements, since names are not matched
    // without START.
    scratch.write("INCON", "INCON\n" + repeated(one_element, 3) + "\n");
    const FlowState state = load(without_start).state;
    EXPECT_THAT(state.primary[0], ElementsAre(2e7, 0.1, 10.3, 60));
    // Here a blank is a zero that stands, and the rock's porosity does not replace it.
    EXPECT_THAT(state.medium.porosity, ElementsAre(0, 0, 0));
    EXPECT_THAT(state.medium.permeability[2], ElementsAre(5e-12, 0, 0));
}

TEST_F(InconFile, AnImproperFileRefusesTheProblem) {
    const std::string restart = "+++\n    1    1    2             0.             5.\n";
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {without_start, "", "INCON: the file must begin with INCON"},
        {without_start, "SAVE\n" + repeated(one_element, 3), "INCON:1: the file must begin"},
        {without_start, "INCON\n" + one_element + "\n",
         "INCON:4: the file gives 1 of the mesh's 3"},
        {without_start, "INCON\n" + repeated(one_element, 2) + restart,
         "INCON:6: the file gives 2"},
        {usual_blocks, "INCON\n" + one_element, "INCON:3: the file ends before"},
        {usual_blocks, "INCON\nA   1\n", "INCON:2: the file ends before"},
    };
    for (const auto& [blocks, text, message] : cases) {
        scratch.write("INCON", text);
        EXPECT_THAT(refusal_of(blocks), StartsWith(message));
    }
    EXPECT_THAT(flow_out(),
                EndsWith(" IMPROPER FORMAT ON FILE INCON --- IDENTIFIER \"INCON\"\n\n"
                         " ----------------- SKIP FLOW SIMULATION -----------------\n"));
}

TEST_F(InconFile, ANegativePorosityIsAnError) {
    EXPECT_THAT(
        loading_error(usual_blocks + "INCON\nA   1                     -0.1\n\n\n"),
        StartsWith(
            "flow.inp:20: columns 16-30 (PHI): -0.1 is out of range: it must be from 0 to 1"));
}

TEST_F(InconFile, ARestartAtTheEndTimeBeginsAnewAndResetsMop19) {
    scratch.write("INCON", "INCON\n+++\n  250  900    5            10.           1.e6\n");
    // The stored time 1e6 equals the end time of the deck, so the time goes back to 0 while the
    // counts and the start time are kept. The replacement sets the nineteenth digit, MOP(19), to
    // 2.
    const auto problem =
        load(replaced(usual_blocks, "000000100000000000000000", "000000100000000000200000"));
    EXPECT_EQ(problem.progress.step, 250);
    EXPECT_EQ(problem.progress.iterations, 900);
    EXPECT_EQ(problem.progress.start_time, 10);
    EXPECT_EQ(problem.progress.time, 0);
    EXPECT_EQ(problem.model.options.mop_as_written[18], 0);
    EXPECT_THAT(flow_out(), HasSubstr("read from file *INCON* is  5\n"
                                      "                      this is different from NM =  2 pro"));
    EXPECT_THAT(flow_out(), HasSubstr("--- RESET MOP(19) = 2 TO DEFAULT VALUE ZERO.\n\n"));
}

TEST_F(InconFile, SaveHasTheLayoutOfIncon) {
    const input::Problem problem = load(usual_blocks);
    const Progress progress{12, 34, 0, 1500};
    scratch.write("SAVE",
                  input::draft_save(problem.model, problem.state, progress, scratch.files()).text);
    input::print_save_written(scratch.files().flow_out, progress);
    EXPECT_THAT(scratch.text_of("SAVE"),
                StartsWith("INCON -- INITIAL CONDITIONS FOR    3 ELEMENTS AT TIME  0.150000E+04\n"
                           "A   1           0.30000000E+00 0.10000000E-12 0.20000000E-12 "
                           "0.30000000E-12\n"
                           " 0.1000000000000E+08 0.5000000000000E-01 0.0000000000000E+00 "
                           "0.4000000000000E+02\nA   2 "));
    EXPECT_THAT(scratch.text_of("SAVE"),
                EndsWith("\n+++  \n   12   34    2 0.00000000E+00 0.15000000E+04\n"));
    EXPECT_THAT(flow_out(), EndsWith("\n WRITE FILE *SAVE* AFTER   12 TIME STEPS  ---  THE TIME IS "
                                     "0.150000E+04 SECONDS\n\n"));
}

TEST_F(InconFile, SaveAlwaysReadsBack) {
    input::Problem problem = load(usual_blocks);
    // Thirteen significant digits are what a state field of SAVE holds, so this value can come
    // back exactly; the tiny ones need exponents of three digits.
    problem.state.primary[1] = {1.234567890123e7, 1e-120, -3e-200, 41};
    problem.state.medium.permeability[2][0] = 1e-150;
    for (const int initial_components : {2, 3, 5, 9}) {
        const std::string multi =
            formatted("MULTI\n    3    4    3    6{I5}\n", initial_components);
        // The saved problem gets the dimensions of the MULTI block used for reading back, so that
        // both sides agree on them.
        problem.model.options.dimensions = read(multi).options.dimensions;
        scratch.write("INCON", input::draft_save(problem.model, problem.state,
                                                 {123456, 7654321, 0, 2.5}, scratch.files())
                                   .text);
        for (const std::string& blocks : {usual_blocks, without_start}) {
            const input::Problem next = load(blocks + multi);
            EXPECT_EQ(next.state.primary, problem.state.primary) << initial_components;
            EXPECT_EQ(next.state.medium.permeability, problem.state.medium.permeability);
            // 123456 and 7654321 do not fit fields of five columns and come back as the largest
            // number that does.
            EXPECT_EQ(next.progress.step, 99999);
            EXPECT_EQ(next.progress.iterations, 99999);
            EXPECT_EQ(next.progress.time, 2.5);
        }
    }
}

}  // namespace
}  // namespace quarzel::test
