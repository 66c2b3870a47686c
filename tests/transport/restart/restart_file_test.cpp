/*
 * Checks the text that a save of the chemical state produces and how it is read back. The fixture
 * drafts a save from a set of sample blocks, and the tests put that text, whole or cut short, into
 * the inchem file and read it into the same blocks. Reading goes by position, so the number of
 * blocks and the sizes of their lists must be right beforehand. Other tests cover values that do
 * not fit their columns and a file whose time disagrees with the flow restart.
 */
#include "transport/restart/restart_file.h"

#include <algorithm>
#include <limits>

#include "transport/support/sample_blocks.h"

namespace quarzel::transport {
namespace {

using testing::DoubleNear;
using testing::HasSubstr;
using testing::Pointwise;

struct RestartFile : testing::Test, SampleBlocks {
    // Drafts the text at 1e9 s without putting it on disk; a test that wants to read it has to
    // write it to inchem itself.
    std::string saved(FluidModule module = {}) {
        return draft_restart(files(), system, module, 1e9, states).text;
    }
    /// With a restart record of 1e9 s, which TIMAX may have sent back to `start_time`.
    double read(double start_time = 1e9, double saved_time = 1e9) {
        // Overwrites the states with what the file holds and returns the time found in it.
        return read_restart(files(), system, {}, {1, 1, 0, start_time, saved_time}, states);
    }
};

// The sample blocks are alike, so a section with a line per block shows the same line two times.
std::string twice(const std::string& line) {
    return line + '\n' + line + '\n';
}

TEST_F(RestartFile, LayoutColumnForColumn) {
    EXPECT_EQ(saved(),
              "    Geochemical state variables at restart time (s):\n0.10000000E+10\n"
              "     Concentration of primary species mol/kgw :\n" +
                  twice(" 0.55500000E+02 0.10000000E-01 0.20000000E-01") + "     pH :\n" +
                  twice("  4.800000") + "     Concentration of secondary species mol/kgw :\n" +
                  twice(" 0.30000000E-02") + "     Initial mineral amount mol/dm^3 :\n" +
                  twice(" 0.10000000000000E+01 0.20000000000000E+02 0.26000000000000E+00") +
                  "     Current mineral amount mol/dm^3 :\n" +
                  twice(" 0.15000000000000E+01 0.19750000000000E+02") +
                  "      Gas partial pressure :\n" + twice(" 0.80000000E+02") +
                  "    CEC of ion exchange :\n 0.30000000E+01 0.30000000E+01\n"
                  "     Exchange amount :\n" +
                  twice(" 0.50000000E-02") + "   Residual Solute after Dryout moles/dm^3 :\n" +
                  twice(" 0.00000000E+00 0.10000000E-04 0.20000000E-04") +
                  "  UT   Concentration of primary species mol/L :\n" +
                  twice(" 0.60000000E+02 0.15000000E-01 0.30000000E-01") +
                  "   CO2 trapped in the solid phase :\n" + twice(" 0.22000000000000E+02"));
}

// Five colons mean five headings: sections for minerals, gases, exchange and the like must vanish
// with their lists. Of the seven ones, the last wraps onto a line of its own before the pH
// heading.
TEST_F(RestartFile, ABareSystemHasFewSectionsAndLongListsRunOn) {
    system = {.primary_count = 7};
    const std::vector<double> ones(7, 1);
    states = {{.molality = ones, .total = ones, .residue = ones}};
    const std::string text = saved({.number = 3});
    EXPECT_EQ(std::ranges::count(text, ':'), 5);
    EXPECT_THAT(text, HasSubstr("E+01\n 0.10000000E+01\n     pH :"));
}

TEST_F(RestartFile, ReadsBackWhatWasSaved) {
    states[1].molality = {55.4, 0.04, 0.05, 0.006};
    // Exponents of three digits, one of them below the normal range of a double, have to survive
    // the fixed columns.
    states[1].residue = {-1e-120, 1e-310, 0};
    states[1].exchange_capacity = 7;
    const std::string text = saved();
    write("inchem", text);

    const std::vector<double> one(1), two(2), three(3), four(4);
    // The lists are emptied of their values but keep their sizes, so whatever matches afterwards
    // came from the file.
    states.assign(2, {.molality = four,
                      .total = three,
                      .residue = three,
                      .mineral = two,
                      .initial_mineral = two,
                      .gas_pressure = one,
                      .exchanged = one});
    EXPECT_EQ(read(), 1e9);
    // Compares the texts, not the doubles, because the columns round the values.
    EXPECT_EQ(saved(), text);
    // The molal totals are worked out again from the molalities: 0.04 + 0.006 = 0.046, and 0.05 +
    // 2 * 0.006 = 0.062.
    EXPECT_THAT(states[1].molal_total,
                Pointwise(DoubleNear(1e-15), std::vector{55.4, 0.046, 0.062}));
    // An exact match, so it has to come before the next read, which adds its message to the same
    // console.
    EXPECT_EQ(console.text(), "    --> reading restart data for reactive transport\n");

    EXPECT_EQ(read(0), 1e9);
    EXPECT_THAT(console.text(), HasSubstr(" Restart time in INCHEM file is not the same as\n"
                                          " starting time for flow calculations\n timetot= "));
}

TEST_F(RestartFile, AMissingShortOrForeignFileIsAnError) {
    const auto error = [&] { return test::error_of([&] { read(); }); };
    EXPECT_THAT(error(), HasSubstr("inchem"));
    // A failed read must not leave an empty file behind.
    EXPECT_FALSE(folder.exists("inchem"));

    const std::string text = saved();
    write("inchem", text.substr(0, text.find("     Current")));
    EXPECT_EQ(error(), "inchem:15: the file ends before the minerals");

    write("inchem", text);
    states.push_back(states[0]);
    EXPECT_THAT(error(), HasSubstr("inchem:6: columns 1-15 (the primary species)"));
    states.resize(1);
    EXPECT_THAT(error(), HasSubstr("inchem:6: columns 1-10 (the pH)"));
}

TEST_F(RestartFile, AValueThatWouldNotReadBackIsAnErrorBeforeAnyFileIsWritten) {
    states[1].total[2] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THAT(test::error_of([&] { saved(); }), HasSubstr("nan in the totals of block 2"));
    // The pH has ten columns with six decimals, and 1000.000000 needs eleven. The nan is still in
    // place, but the pH section comes earlier in the text and so is reported first.
    states[0].ph = 1000;
    EXPECT_THAT(test::error_of([&] { saved(); }), HasSubstr("1000 in the pH of block 1"));
    EXPECT_FALSE(folder.exists("savechem"));
}

TEST_F(RestartFile, AFileOfAnotherSaveThanIncon) {
    write("inchem", saved());
    // The time in the file is held against the saved time, not the start time, which agrees here.
    EXPECT_EQ(test::error_of([&] { read(1e9, 2e9); }),
              "inchem:2: columns 1-14 (the time): 1e+09 s is not the time of the restart record in "
              "INCON, 2e+09 s: the two files are of different saves; copy SAVE and savechem of one "
              "save to INCON and inchem");
    // TIMAX has sent the clock back to 0: the files agree, and the console says so.
    EXPECT_EQ(read(0, 1e9), 1e9);
    EXPECT_THAT(console.text(), HasSubstr(" Restart time in INCHEM file is not the same as\n"));
}

}  // namespace
}  // namespace quarzel::transport
