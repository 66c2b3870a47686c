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

}  // namespace
}  // namespace quarzel::test
