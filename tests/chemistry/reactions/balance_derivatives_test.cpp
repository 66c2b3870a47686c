// The derivatives of a block's mass balances, against differences of the balances themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "chemistry/reactions/aqueous_phase.h"
#include "chemistry/reactions/kinetic_minerals.h"
#include "chemistry/support/small_systems.h"

namespace quarzel::chemistry::test {
namespace {

using enum Kinetics::Affinity;
using enum Kinetics::Direction;

/// The mass balances of a block, given minus held plus what the kinetic minerals give over the
/// step, as the iteration sees them: its activity coefficients are those of the last speciation.
struct Balances {
    explicit Balances(KineticMinerals::Derivatives derivatives)
        : system(carbonate_and_sulphate()),
          solution(system),
          block(system, water_of(system, {{"H+", 1e-7},
                                          {"Ca+2", 2e-3},
                                          {"Mg+2", 2e-4},
                                          {"HCO3-", 3e-3},
                                          {"SO4-2", 1e-3}})),
          aqueous(system, 6),
          kinetics(system, derivatives),
          equations(system.primary_count) {
        block.mineral.assign(block.mineral.size(), 1e9);
        block.setting.time_step = 1e3;
        aqueous.set_temperature(solution, 25);
        kinetics.set_temperature(solution);
        std::ranges::copy(block.molality, solution.molality.begin());
        solution.molality[system.special.water] = water_molality;
        solution.water_mass = 0.9;
        aqueous.speciate(solution, 1);
        // Away from the water's own totals, so that no balance is near zero.
        std::ranges::transform(block.total, block.total.begin(), [](double t) { return 1.3 * t; });
    }

    static ChemicalSystem carbonate_and_sulphate() {
        auto system = system_of({"H+", "Ca+2", "Mg+2", "HCO3-", "SO4-2"}, {"Dolomite", "Gypsum"});
        // Gypsum holds water; dolomite dissolves faster in acid.
        make_kinetic(system, {power_law, both, {.k25 = 1e-6, .theta = 0.7, .eta = 1.6}});
        make_kinetic(system, {.dissolution = {.k25 = 1e-6, .ph_dependence = {{1e-9, 0.5, 0, 0}}}});
        return system;
    }

    /// At the solution's molalities and mass of water, with the derivatives of the iteration.
    std::vector<double> at(Solution& state) {
        state.set_activities(system);
        for (std::size_t k = 0; k < system.complexes.size(); ++k) {
            const std::size_t complex = system.primary_count + k;
            state.molality[complex] = state.equilibria.complexes[k].ratio(state.activities) /
                                      state.activity_coefficient[complex];
        }
        aqueous.sum_totals(state);
        equations.reset(system.primary_count);
        for (std::size_t p = 0; p < system.primary_count; ++p) {
            equations.right_side(p) = block.total[p] - state.total[p];
        }
        aqueous.add_derivatives(state, equations);
        kinetics.add_to(block.problem(), 1, state, equations);
        std::vector<double> residuals(system.primary_count);
        for (std::size_t p = 0; p < residuals.size(); ++p) residuals[p] = equations.right_side(p);
        return residuals;
    }

    /// Of the balances by a relative change of a primary, or of the mass of water.
    std::vector<double> differences(std::size_t varied) {
        constexpr double share = 1e-6;
        const auto shifted = [&](double by) {
            Solution state = solution;
            double& unknown =
                varied == system.special.water ? state.water_mass : state.molality[varied];
            unknown *= 1 + by;
            return at(state);
        };
        const std::vector<double> more = shifted(share), less = shifted(-share);
        std::vector<double> slopes(more.size());
        for (std::size_t p = 0; p < slopes.size(); ++p) {
            // The residuals are the balances with their sign reversed.
            slopes[p] = -(more[p] - less[p]) / (2 * share);
        }
        return slopes;
    }

    ChemicalSystem system;
    Solution solution;
    TestBlock block;
    AqueousPhase aqueous;
    KineticMinerals kinetics;
    DenseSystem equations;
};

TEST(BalanceDerivatives, AreThoseOfTheBalancesByEveryPrimaryAndTheMassOfWater) {
    for (const auto derivatives :
         {KineticMinerals::Derivatives::analytic, KineticMinerals::Derivatives::numerical}) {
        Balances balances(derivatives);
        const std::size_t primaries = balances.system.primary_count;
        std::vector<std::vector<double>> differences(primaries);
        for (std::size_t j = 0; j < primaries; ++j) differences[j] = balances.differences(j);
        balances.at(balances.solution);
        ASSERT_GT(balances.solution.rate[0], 0) << "dolomite dissolves";
        ASSERT_GT(balances.solution.rate[1], 0) << "gypsum dissolves";
        for (std::size_t p = 0; p < primaries; ++p) {
            double largest = 0;
            for (std::size_t j = 0; j < primaries; ++j) {
                largest = std::max(largest, std::abs(differences[j][p]));
            }
            for (std::size_t j = 0; j < primaries; ++j) {
                // The numerical rates are differenced forward, over a step of 1e-7.
                const double tolerance =
                    derivatives == KineticMinerals::Derivatives::analytic ? 1e-8 : 1e-6;
                EXPECT_NEAR(balances.equations(p, j), differences[j][p], tolerance * largest)
                    << balances.system.species[p].name << " by " << balances.system.species[j].name;
            }
        }
    }
}

}  // namespace
}  // namespace quarzel::chemistry::test
