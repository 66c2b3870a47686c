// A source that follows a time table injects what its rule of averaging makes of the table.
#include <string>

#include "runs/support/deck.h"

namespace quarzel::test {
namespace {

/// One closed block of rigid rock takes water by a table whose times the steps of 625 s miss.
constexpr const char* deck_text = R"(Water injected by a time table into one closed block
ROCKS----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
SAND     2     2650.       0.2    1.e-13    1.e-13    1.e-13        2.      900.
        0.
    3            0.3      0.05
    1         20000.       0.2        1.

MULTI
    3    4    3    6
START
PARAM----1----*-123456789012345678901234----*----5----*----6----*----7----*----8
   19999    9999000000000000000000000000
        0.    10000.      625.
     1.e-8
                1.e6                  0.                  0.                 25.
ELEME----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A1  1          SAND      1.e5

CONNE

GENER----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A1  1INJ 1                   5     WATEE
            0.         1000.         3000.         6000.
        10000.
            1.            3.            2.            5.
            4.
          1.e5          3.e5          2.e5          4.e5
          5.e5

ENDCY
)";

TEST(TabulatedSource, InjectsTheMassAndHeatOfItsRuleOverStepsThatMissItsTimes) {
    struct Case {
        int rule;  // MOP(12)
        double mass, heat;
    };
    // Worked by hand from the table over the 16 steps. Rule 2 is the integral of the step
    // function to 10000 s: 1 x 1000 + 3 x 2000 + 2 x 3000 + 5 x 4000 kg, each part at its own
    // enthalpy. Rules 0 and 1 take each step at the mean of the rates and the mean of the
    // enthalpies at its ends, interpolated or read as steps.
    for (const Case c : {Case{0, 35371.09375, 1.2971811930338543e10}, Case{1, 33125, 1.0984375e10},
                         Case{2, 33000, 1.11e10}}) {
        Deck deck;
        deck.write("flow.inp", deck_text);
        deck.set_option(12, c.rule);
        deck.run();
        const std::vector<Balance> balances = deck.balances();
        ASSERT_GE(balances.size(), 2);
        const ByEquation<double> first = balances.front().total;
        const ByEquation<double> last = balances.back().total;
        EXPECT_NEAR(last[component::water] - first[component::water], c.mass, 2)
            << "rule " << c.rule;
        EXPECT_NEAR(last[equation::heat] - first[equation::heat], c.heat, 1e-4 * c.heat)
            << "rule " << c.rule;
    }
}

}  // namespace
}  // namespace quarzel::test
