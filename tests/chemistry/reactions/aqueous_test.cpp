/*
 * Checks the activity coefficients, the equilibrium constants and mass action, and then the
 * aqueous phase that brings them together. Expected values come from measured solutions, from
 * closed formulas or from numerical differences. The temperature is set before anything that
 * depends on it is computed, and water is species 0, ahead of the named primaries.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "chemistry/reactions/aqueous_phase.h"
#include "chemistry/reactions/equilibrium_constants.h"
#include "chemistry/support/small_systems.h"
#include "support/scratch.h"

namespace quarzel::chemistry::test {
namespace {

using quarzel::test::relatively_near;

/// The coefficients of a solution whose primaries are all free.
Speciation with_coefficients(const ChemicalSystem& system, const Amounts& molalities) {
    Speciation solution(system);
    for (const auto& [name, molality] : molalities) {
        const std::size_t i = index_of(system, name);
        // Nothing is bound in complexes, so for one kilogram of water the total equals the
        // molality.
        solution.molality[i] = solution.total[i] = molality;
    }
    ActivityModel model(system, 6);
    model.set_temperature(25);
    EXPECT_TRUE(model.update(solution));
    return solution;
}

TEST(ActivityModel, HasTheDebyeHueckelParametersOfWater) {
    EXPECT_NEAR(activity_parameters(25).a, 0.507234, 1e-6);
    EXPECT_NEAR(activity_parameters(25).b, 0.328220, 1e-6);
}

TEST(ActivityModel, MatchesMeasuredSodiumChlorideSolutions) {
    struct Row {
        double molality, mean_coefficient, water_activity;
    };
    const auto system = system_of({"Na+", "Cl-"});
    for (const Row row :
         {Row{0, 1, 1}, {0.01, 0.902, 0.99965}, {0.1, 0.778, 0.99665}, {1, 0.657, 0.967}}) {
        const auto gamma = with_coefficients(system, {{"Na+", row.molality}, {"Cl-", row.molality}})
                               .activity_coefficient;
        EXPECT_THAT(std::sqrt(gamma[1] * gamma[2]), relatively_near(row.mean_coefficient, 0.03));
        // The lowering of the water activity is compared and not the activity itself: 3% of
        // 0.99665 would accept nearly anything, while 3% of 0.00335 is about 1e-4.
        EXPECT_THAT(1 - gamma[0], relatively_near(1 - row.water_activity, 0.03));
    }
}

TEST(ActivityModel, ANeutralSpeciesGoesByItsNameAndSize) {
    // The ionic strength of 1 molal NaCl is 1, so the first part is multiplied by 1 and the second
    // by 1 / (1 + 1), hence the division by 2.
    const double dissolved_gas =
        std::exp(-1.0312 + 0.0012806 * 298.15 + 255.9 / 298.15 - (0.4445 - 0.001606 * 298.15) / 2);
    // The name of CO2(aq) prevails over the size, and h2s(aq) is known in small letters, but
    // Co2(aq) is no gas. For other neutral species the excess of the size over 100 acts as a
    // coefficient: 10^(0.5 * 1) = sqrt(10), and 100 itself gives 1.
    for (const auto& [species, gamma] :
         std::vector<std::pair<AqueousSpecies, double>>{{{"CO2(aq)", 100.5}, dissolved_gas},
                                                        {{"h2s(aq)", 0}, dissolved_gas},
                                                        {{"Co2(aq)", 100}, 1},
                                                        {{"Co2(aq)", 100.5}, std::sqrt(10)}}) {
        auto system = system_of({"Na+", "Cl-", "SiO2(aq)"});
        // Index 3 is SiO2(aq), replaced here by the species under test; its molality is not set,
        // so it does not affect the solution.
        system.species[3] = species;
        EXPECT_NEAR(with_coefficients(system, {{"Na+", 1}, {"Cl-", 1}}).activity_coefficient[3],
                    gamma, 1e-12)
            << species.name;
    }
}

TEST(Equilibria, LogKKeepsToTheDatabasesRangeButThresholdsDoNot) {
    auto system = system_of({"H+", "Ca+2", "HCO3-"}, {"Calcite"});
    Mineral& calcite = system.minerals[0];
    calcite.reaction.log_k = {26.2565758, -149.755985, -0.04837, 4897.4, 76.464};
    calcite.threshold = {1, 50, 150};
    system.highest_temperature = 100;
    Equilibria equilibria(system);
    // The log K expected at -5 is that of 0 degrees, and at 250 that of 100, the highest
    // temperature. The threshold takes the 250 as it is: exp(-4.61 * (250 - 50) / (150 - 50)) =
    // exp(-9.22), while below 50 it stays 1.
    for (const auto [temperature, log_k, threshold] :
         {std::array{-5.0, 2.2621, 1.0}, {25.0, 1.8487, 1.0}, {250.0, 0.8107, std::exp(-9.22)}}) {
        equilibria.set_temperature(system, temperature);
        EXPECT_NEAR(equilibria.minerals[0].log_k(), log_k, 1e-4);
        EXPECT_NEAR(equilibria.thresholds[0], threshold, 1e-12);
    }
    // A first temperature of 0 switches the decrease off; otherwise 100 of 150 degrees would give
    // about 0.046.
    EXPECT_EQ(threshold_at({1, 0, 150}, 100), 1);
}

TEST(MassAction, HoldsForAnyCoefficientsAndAtTheLimitsOfADouble) {
    struct Row {
        double coefficient, log_activity, log_k;
    };
    // In three rows a factor lies outside the range of a double although the log ratio is a plain
    // sum: -1 + 340 - 338 = 1 passes through 10^340, and -1 - 350 + 352 = 1 through 10^-350. In
    // the last row the ratio itself, 10^-404, is zero as a double.
    for (const Row row : {Row{1, -3, -4},
                          {-7, -3, 20},
                          {12, -2, -30},
                          {0.25, -60, -8},
                          {-2, -170, 338},
                          {5, -70, -352},
                          {1, -3, 400}}) {
        const Reaction reaction{{{0, 1}, {1, row.coefficient}}};
        MassAction law(reaction);
        law.set_log_k(row.log_k);
        Activities activities(2);
        activities.set(0, 0.1);
        activities.set(1, std::pow(10, row.log_activity));
        const double expected = -1 + row.coefficient * row.log_activity - row.log_k;
        EXPECT_NEAR(law.log_ratio(activities), expected, 1e-11);
        EXPECT_THAT(law.ratio(activities), relatively_near(std::pow(10, expected), 1e-11));
    }
}

TEST(AqueousPhase, HoldsBackAComplexThatRunsAway) {
    auto system = system_of({"SiO2(aq)"});
    system.species.push_back({"dimer"});
    // Complex and species have to be added together, as the complex takes the place after the
    // primaries. Two SiO2(aq) at 0.01 with log K = -7 would give 2 * (-2) + 7 = 3, that is 10^3
    // molal.
    system.complexes.push_back({{{1, 2}}, {.b = -7}});
    Solution solution(system);
    AqueousPhase aqueous(system, 2);
    aqueous.set_temperature(solution, 25);
    solution.molality = {water_molality, 0.01, 0};
    aqueous.speciate(solution, 1);
    EXPECT_NEAR(solution.molality[2], 0.3, 1e-12);  // in the place of 10^3
}

TEST(AqueousPhase, EveryTotalGrowsInProportionToTheMassOfWater) {
    // Complexes with and without water, and primaries that form none.
    const auto system = system_of({"H+", "Ca+2", "HCO3-", "Cl-"});
    Solution solution(system);
    AqueousPhase aqueous(system, 6);
    aqueous.set_temperature(solution, 25);
    // Only the primaries are filled in; the complexes behind them come from speciate, which
    // therefore has to run before the derivatives and the totals.
    std::ranges::copy(std::vector{water_molality, 1e-5, 2e-3, 5e-3, 4e-3},
                      solution.molality.begin());
    solution.water_mass = 0.9;
    aqueous.speciate(solution, 1);

    const std::size_t primaries = system.primary_count, water = system.special.water;
    DenseSystem equations(primaries);
    equations.reset(primaries);
    aqueous.add_derivatives(solution, equations);
    // The complexes stay as they are, for a molality does not depend on the mass of water.
    const auto totals_at = [&](double share) {
        Solution changed = solution;
        changed.water_mass *= 1 + share;
        aqueous.sum_totals(changed);
        return changed.total;
    };
    constexpr double share = 1e-6;
    const std::vector<double> more = totals_at(share), less = totals_at(-share);
    for (std::size_t p = 0; p < primaries; ++p) {
        // The mass is varied by a relative share, so this central difference is the derivative by
        // a relative change: for a total T, (T * (1 + 1e-6) - T * (1 - 1e-6)) / 2e-6 = T.
        const double difference = (more[p] - less[p]) / (2 * share);
        EXPECT_THAT(equations(p, water), relatively_near(difference, 1e-8))
            << system.species[p].name;
    }
}

}  // namespace
}  // namespace quarzel::chemistry::test
