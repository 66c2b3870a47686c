/*
 * Checks the cation exchanger on waters of two or three cations: its derivatives, a nearly absent
 * cation, the input it refuses and its cubic solver. The first two tests set molalities by hand
 * and turn them into activities, from which the equilibration fills the exchanged amounts, one per
 * cation in the order given to add_exchanger. A failure comes back as a value, so these tests
 * assert that there is none before they use the amounts.
 */
#include "chemistry/reactions/cation_exchange.h"

#include <cmath>

#include "chemistry/support/small_systems.h"
#include "support/scratch.h"

namespace quarzel::chemistry::test {
namespace {

using quarzel::test::relatively_near;
using Convention = Exchanger::Convention;
using Cause = ExchangeFailure::Cause;

TEST(CationExchange, DerivativesAreThoseOfASecondEquilibriumAtARaisedActivity) {
    for (const auto convention :
         {Convention::gaines_thomas, Convention::vanselow, Convention::gapon}) {
        for (const Names& cations :
             {Names{"Na+", "K+", "Ca+2"}, {"Na+", "Ca+2", "Al+3"}, {"Ca+2", "Na+", "Mg+2"}}) {
            auto system = system_of(cations);
            add_exchanger(system, convention,
                          {{cations[0], 1}, {cations[1], 0.3}, {cations[2], 2}});
            Solution solution(system);
            solution.molality = {0, 0.02, 0.001, 0.003};
            solution.set_activities(system);
            CationExchange exchange(system);
            ASSERT_FALSE(exchange.equilibrate(solution, 1));
            DenseSystem equations(4);
            equations.reset(4);
            exchange.add_to(solution, equations);

            for (std::size_t varied = 1; varied < 4; ++varied) {
                Solution shifted = solution;
                // The step is relative, so the quotient below is a derivative by the logarithm of
                // the activity, as the equations hold it. Amount j belongs to row j + 1 because
                // water takes row 0.
                shifted.activities.set(varied, solution.activities[varied] * (1 + 1e-7));
                ASSERT_FALSE(exchange.equilibrate(shifted, 1));
                for (std::size_t j = 0; j < 3; ++j) {
                    const double slope = (shifted.exchanged[j] - solution.exchanged[j]) / 1e-7;
                    EXPECT_NEAR(equations(j + 1, varied), slope, 1e-7);
                }
            }
        }
    }
}

// With sodium filling the sites, calcium's equivalent fraction is (sqrt(1e-22) / (0.5 * 0.1))^2 =
// 4e-20; its charge of 2 halves that to moles.
TEST(CationExchange, ATraceOfCalciumLeavesSodiumTheWholeExchanger) {
    auto system = system_of({"Na+", "Ca+2"});
    add_exchanger(system, Convention::gaines_thomas, {{"Na+", 1}, {"Ca+2", 0.5}});
    Solution solution(system);
    solution.molality = {0, 0.1, 1e-22};
    solution.set_activities(system);
    ASSERT_FALSE(CationExchange(system).equilibrate(solution, 1));
    EXPECT_DOUBLE_EQ(solution.exchanged[0], 1);
    EXPECT_THAT(solution.exchanged[1], relatively_near(4e-20 / 2, 1e-12));
}

TEST(CationExchange, RefusesWhatHasNoSolution) {
    const auto cause_with = [](const std::string& second, double master_coefficient, double amount,
                               double coefficient = 1) {
        auto system = system_of({"Na+", second});
        add_exchanger(system, Convention::gaines_thomas,
                      {{"Na+", master_coefficient}, {second, coefficient}});
        Speciation water(system);
        water.molality = {0, 0.1, amount};
        // value() throws when there is no failure, so an accepted case cannot pass unnoticed.
        return equilibrate_exchanger(system, water, 1, 0.2, 1).failure.value().cause;
    };
    EXPECT_EQ(cause_with("Cl-", 1, 0.1), Cause::not_a_cation);
    EXPECT_EQ(cause_with("K+", 2, 0.1), Cause::master_coefficient);
    EXPECT_EQ(cause_with("K+", 1, 0.1, 0), Cause::coefficient_not_positive);
    // Fractions that add up to one would have to be 2 for sodium and -1 for potassium, since -0.05
    // / 0.1 = -0.5.
    EXPECT_EQ(cause_with("K+", 1, -0.05), Cause::ambiguous);
}

// The arguments are the coefficients of x^2, x and 1. The order of the roots is checked too, and a
// NaN in first place tells that the iteration did not settle.
TEST(CationExchange, TheCubicGivesItsRootsOrGivesUp) {
    // (x - 0.9)(x - 0.1)(x + 2)
    EXPECT_THAT(cubic_roots(1, -1.91, 0.18),
                ::testing::ElementsAre(relatively_near(0.9, 1e-4), relatively_near(0.1, 1e-4),
                                       relatively_near(-2, 1e-4)));
    // Newton's method on x^3 - 2x + 2 goes from 1 to 0 and back for ever.
    EXPECT_TRUE(std::isnan(cubic_roots(0, -2, 2)[0]));
}

}  // namespace
}  // namespace quarzel::chemistry::test
