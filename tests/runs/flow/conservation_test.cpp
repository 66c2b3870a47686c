// Water, salt, CO2 and heat are conserved while gas appears, the rock dries and salt precipitates.
#include "runs/support/deck.h"

namespace quarzel::test {
namespace {

constexpr double newton_tolerance = 1e-6;
constexpr ByEquation<double> injection_rate{0, 0, 0.05, 0.05 * 7e5};  // kg/s, W

struct Diffusion {
    const char* name;
    const char* dimensions;  // the record of block MULTI
    int weighting;           // MOP(24)
};

class Conservation : public ::testing::TestWithParam<Diffusion> {};

TEST_P(Conservation, HoldsThroughEveryPhaseChange) {
    Deck deck("examples/closed-reservoir");
    deck.edit("flow.inp", "    3    4    3    8", GetParam().dimensions);
    deck.set_option(24, GetParam().weighting);
    deck.set_option(5, 3);
    deck.run();
    const std::string report = deck.text_of("flow.out");
    for (const char* change :
         {"GAS PHASE EVOLVES", "PRECIPITATION STARTS", "LIQUID PHASE DISAPPEARS"}) {
        EXPECT_NE(report.find(change), report.npos) << change;
    }

    const std::vector<Balance> balances = deck.balances();
    ASSERT_EQ(balances.size(), 6);
    for (const Balance& balance : balances) {
        for (std::size_t k = 0; k < equation::count; ++k) {
            const double expected = balances.front().total[k] + injection_rate[k] * balance.time;
            EXPECT_THAT(balance.total[k], relatively_near(expected, newton_tolerance))
                << "equation " << k + 1 << " at " << balance.time << " s";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Diffusion, Conservation,
                         ::testing::Values(Diffusion{"off", "    3    4    3    6", 0},
                                           Diffusion{"coupled", "    3    4    3    8", 0},
                                           Diffusion{"by_phase", "    3    4    3    8", 1}),
                         [](const auto& test) { return test.param.name; });

/// Ten blocks of 10 m3 in a closed row. Warm water comes into the first; the pores widen as the
/// pressure rises, and with EXPAN as the rock warms.
constexpr const char* column_deck = R"(Warm water injected into a closed column of compressible rock
ROCKS----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
ROCK     1     2650.       0.2    1.e-13    1.e-13    1.e-13        2.      900.
     1.e-8        0.

MULTI
    3    4    3    6
START
PARAM----1----*-123456789012345678901234----*----5----*----6----*----7----*----8
   19999    9999000000000000000400000000
        0.      1.e6      1.e3
     1.e-8
                1.e7                  0.                  0.                 20.
TIMES
    3
      1.e5      5.e5      1.e6
ELEME----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A   1    9    1ROCK        10.

CONNE----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A   1A   2    8    1    1    1        5.        5.        1.

GENER----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
A   1INJ 1                         COM1      0.001     4.2e5

ENDCY
)";

struct Column {
    const char* name;
    const char* rate;         // kg/s, as the GENER record holds it
    const char* expansivity;  // EXPAN, 1/K
    double widening;          // that the pores of the first block reach at least
};

class CompressibleColumn : public ::testing::TestWithParam<Column> {};

// The rock's heat must sit on the pores that the step ends with, for the next step starts from
// them: heat in place then grows by what the source brings, however far the pores have widened.
TEST_P(CompressibleColumn, HoldsTheWaterAndHeatThatCameIn) {
    constexpr double enthalpy = 4.2e5;  // J/kg
    Deck deck;
    deck.write("flow.inp", column_deck);
    deck.edit("flow.inp", "COM1      0.001", std::string("COM1      ") + GetParam().rate);
    deck.edit("flow.inp", "     1.e-8        0.",
              std::string("     1.e-8") + GetParam().expansivity);
    deck.run();
    const double rate = std::stod(GetParam().rate);

    EXPECT_GE(deck.saved().front().porosity, 0.2 * (1 + GetParam().widening));
    const std::vector<Balance> balances = deck.balances();
    ASSERT_EQ(balances.size(), 4);
    const ByEquation<double>& start = balances.front().total;
    for (const Balance& balance : balances) {
        if (balance.time == 0) continue;
        EXPECT_THAT(balance.total[component::water] - start[component::water],
                    relatively_near(rate * balance.time, 1e-4))
            << balance.time << " s";
        EXPECT_THAT(balance.total[equation::heat] - start[equation::heat],
                    relatively_near(rate * enthalpy * balance.time, 1e-4))
            << balance.time << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(Pores, CompressibleColumn,
                         ::testing::Values(Column{"compressed", "0.001", "        0.", 0.05},
                                           Column{"widened_by_15_percent", "0.003", "        0.",
                                                  0.15},
                                           Column{"warmed", "0.001", "     1.e-3", 0.06}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace quarzel::test
