// Gas at the lowest pressure of CO2TAB, where the table meets the correlation for dilute gas.
#include "runs/support/deck.h"

namespace quarzel::test {
namespace {

/// Ten blocks of 1 cm with gas and brine at rest, between faces at 55 and 45 C. Heat alone moves;
/// the gas pressure, written as PRESSURE, stays where it starts.
constexpr const char* column_deck = R"(CO2 and brine at rest between a warm and a cool face
ROCKS----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
SAND     2     2650.       0.2    1.e-12    1.e-12    1.e-12        2.      900.
        0.
    1             0.        0.        1.        1.
    1             0.        0.        1.

MULTI
    3    4    3    6
START
PARAM----1----*-123456789012345678901234----*----5----*----6----*----7----*----8
   19999    9999000000000000000000000000
        0.      1.e6       10.
     1.e-5
            PRESSURE                  0.                10.5                 50.
ELEME----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A   1    9    1SAND       0.01
HOT 1          SAND         0.
CLD 1          SAND         0.

CONNE----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
HOT 1A   1                   1     1.e-9     0.005        1.
A   1A   2    8    1    1    1     0.005     0.005        1.
A  10CLD 1                   1     0.005     1.e-9        1.

INCON----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
HOT 1
            PRESSURE                  0.                10.5                 55.
CLD 1
            PRESSURE                  0.                10.5                 45.

ENDCY
)";

/// The column with its gas at a pressure of eight characters.
void write_column(Deck& deck, const std::string& pressure) {
    std::string text = column_deck;
    for (std::size_t at; (at = text.find("PRESSURE")) != text.npos;) text.replace(at, 8, pressure);
    deck.write("flow.inp", text);
}

TEST(LowPressureGas, AStepThatStallsOnTheSeamOfTheTableSaysSo) {
    Deck deck;
    write_column(deck, "    1.e5");
    const std::string error = error_of([&] { deck.run(); });
    EXPECT_THAT(error, HasSubstr("the run stalled in step"));
    EXPECT_THAT(error, HasSubstr("(element A  "));
    EXPECT_THAT(error,
                HasSubstr(" balance; its gas lies at 1e+05 Pa, the lowest pressure of CO2TAB, "
                          "where the table meets the correlation below it); see flow.out"));
}

// With MOP(16) the failures on the seam come after steps that changed nothing, which the rule takes
// for a settled state: the run ends as a finished one, long before TIMAX, and says why.
TEST(LowPressureGas, ARunThatTheSeamEndsAsSettledSaysWhatEndedIt) {
    Deck deck;
    write_column(deck, "    1.e5");
    deck.set_option(16, 4);
    deck.run();
    EXPECT_THAT(deck.text_of("flow.out"), HasSubstr("STOP EXECUTION AFTER NEXT TIME STEP"));
    EXPECT_LT(deck.saved_time(), 1);
    EXPECT_THAT(deck.warnings(), HasSubstr("short of TIMAX 1e+06 s: a failure (element A  "));
    EXPECT_THAT(deck.warnings(),
                HasSubstr("its gas lies at 1e+05 Pa, the lowest pressure of CO2TAB, where the "
                          "table meets the correlation below it) after two steps that needed no "
                          "update is taken as a settled state (MOP(16))"));
}

TEST(LowPressureGas, AGasClearOfTheSeamRunsAndWarms) {
    Deck deck;
    write_column(deck, "    1.e6");
    deck.set_end_time(1000);
    deck.run();
    const std::vector<SavedElement> saved = deck.saved();
    EXPECT_GT(saved.front().primary[variable::temperature], 54);
    EXPECT_LT(saved.at(9).primary[variable::temperature], 46);
}

}  // namespace
}  // namespace quarzel::test
