// How the time loop drives the coupling.
#include "runs/support/deck.h"

namespace quarzel::test {
namespace {

using ::testing::ContainsRegex;
using ::testing::Not;

TEST(CoupledStep, RepeatsThatChangeNothingAreNotTakenForASteadyFlow) {
    Deck deck("examples/calcite-water");
    // ISEQIT 3, with a tolerance that takes all four passes.
    deck.edit("solute.inp", "    2    1    5", "    3    1    5");
    deck.edit("solute.inp", "    1    0.0001", "    4       -1.");
    deck.edit("flow.inp", "10010081", "10000081");  // KREACT(4): every step takes two iterations
    // A sink lowers the pressure so fast that the second of five steps has to be shortened.
    deck.edit("flow.inp", " 8 19999", " 8 1   5");
    deck.edit("flow.inp", "        0.        1.        1.", "        0.        0.        1.");
    deck.edit("flow.inp", "ENDCY",
              "GENER\nC00 1OUT 1                         MASS      -0.01\n\nENDCY");
    deck.run();

    const std::string report = deck.text_of("flow.out");
    EXPECT_THAT(report, HasSubstr("REDUCE TIME STEP AT (   2,"));
    EXPECT_THAT(report, Not(HasSubstr("FOLLOWING TWO STEPS")));
    EXPECT_THAT(report, HasSubstr("C00 1(     5,"));
}

TEST(CoupledStep, NotesItsUnitsInTheOrderOfTheirFirstUse) {
    Deck deck("examples/calcite-water");
    deck.edit("solute.inp", "0.00    0    0    0", "0.00    0    0    1");  // IPORPERM
    deck.edit("flow.inp", "10010081", "10010181");                          // KREACT(6)
    deck.edit("chemical.inp", "'Calcite' 0 0 0 0", "'Calcite' 0 0 0 1");    // a dry-out mineral
    deck.run();
    EXPECT_THAT(
        deck.text_of("VERS"),
        ContainsRegex("CYCIT.*LEVSCALE.* EOS .*COUPLE.*WRITE_PLOT_BRINA.*MATRIXC.*DRY_MAP.*"
                      "RSFAREA.*NEWTONEQ.*PHICHG.*PERMCHG.*DRY_MIN.*COMPUTE_MASS.*CONVER3"));
}

}  // namespace
}  // namespace quarzel::test
