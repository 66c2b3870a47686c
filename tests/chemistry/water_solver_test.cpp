/*
 * Checks that the water solver turns one constraint per primary species into a speciated water,
 * and that the block solver then leaves such a water as it is. Constraints belong to primaries by
 * position: water at index 0, then the species in the order given to system_of, and the same
 * indices reach into the molalities and totals. The last test chains the water, its exchanger and
 * its surface into one block.
 */
#include "chemistry/water_solver.h"

#include <cmath>
#include <numeric>

#include "chemistry/support/small_systems.h"
#include "support/scratch.h"

namespace quarzel::chemistry::test {
namespace {

using quarzel::test::relatively_near;
using Kind = Constraint::Kind;
using Status = SpeciatedWater::Status;

TEST(WaterSolver, EveryKindOfConstraintMeetsItsTarget) {
    for (const bool kinetic : {false, true}) {
        auto system = system_of({"H+", "Ca+2", "HCO3-", "Na+", "SO4-2"}, {"Calcite", "CO2(g)"});
        // Runs the same constraints once more with the minerals made kinetic: calcite must still
        // be able to fix the calcium at a given saturation.
        if (kinetic) make_kinetic(system, {});
        // After the kind come the guess of the molality and the target. Mineral and gas entries
        // put theirs last, as log Q/K: 0.3 for calcite sets the calcium, -2 for CO2 sets the
        // bicarbonate.
        const std::vector<Constraint> constraints{
            {Kind::total, 0, water_molality}, {Kind::charge_balance, 1e-7},
            {Kind::mineral, 2e-3, 0, 0, 0.3}, {Kind::gas, 4e-3, 0, 0, -2},
            {Kind::activity, 1e-3, 2e-3},     {Kind::total, 1e-3, 1e-3}};
        const SpeciatedWater water = speciate_water(system, usual_limits, 25, constraints);
        ASSERT_EQ(water.status, Status::converged);
        const Speciation& state = water.speciation;

        double charge = 0;
        for (std::size_t i = 0; i < system.species.size(); ++i) {
            charge += system.species[i].charge * state.molality[i];
        }
        EXPECT_NEAR(charge, 0, 1e-9);
        EXPECT_NEAR(log_q_over_k(system, state, system.minerals[0].reaction), 0.3, 1e-7);
        EXPECT_NEAR(log_q_over_k(system, state, system.gases[0].reaction), -2, 1e-7);
        EXPECT_THAT(state.gas_pressure[0], relatively_near(0.01, 1e-6));
        EXPECT_THAT(activity(system, state, 4), relatively_near(2e-3, 1e-7));
        // The constrained total holds the complex besides the free ion, and it is an amount, so
        // the molalities are multiplied by the mass of water.
        const double sulphate = state.molality[5] + state.molality[index_of(system, "CaSO4(aq)")];
        EXPECT_THAT(state.water_mass * sulphate, relatively_near(1e-3, 1e-7));
        // Calcium was given a mineral and no total, so the total that results must be stored as
        // the given one, to the last bit.
        EXPECT_EQ(state.given_total[2], state.total[2]);
        EXPECT_NEAR(state.ph, -std::log10(activity(system, state, 1)), 1e-7);
    }
}

// From guesses of 1e-3 the full corrections are 2e-3 and 1e-3. The first may grow by half its
// guess, 5e-4, which is a quarter of its correction; the second is cut by the same quarter, to
// 1e-3 + 2.5e-4.
TEST(WaterSolver, ASingleIterationIsAcceptedAndKeepsToHalf) {
    const auto system = system_of({"Na+", "Cl-"});
    SolverLimits limits = usual_limits;
    limits.max_iterations = 1;
    const SpeciatedWater water = speciate_water(
        system, limits, 25,
        {{Kind::total, 0, water_molality}, {Kind::total, 1e-3, 3e-3}, {Kind::total, 1e-3, 2e-3}});
    EXPECT_EQ(water.status, Status::converged);
    EXPECT_DOUBLE_EQ(water.speciation.molality[1], 1.5e-3);
    EXPECT_DOUBLE_EQ(water.speciation.molality[2], 1.25e-3);
}

// Covers no iterations at all, a negative activity that no molality can give, a negative guess
// with a single iteration, which is otherwise accepted, and a primary without an equation.
TEST(WaterSolver, AWaterThatCannotBeSolvedNeverPasses) {
    const auto system = system_of({"H+"});
    const auto status_with = [&](Constraint acid, int max_iterations) {
        SolverLimits limits = usual_limits;
        limits.max_iterations = max_iterations;
        return speciate_water(system, limits, 25, {{Kind::total, 0, water_molality}, acid}).status;
    };
    EXPECT_EQ(status_with({Kind::activity, 1e-7, 1e-7}, 0), Status::not_converged);
    EXPECT_EQ(status_with({Kind::activity, 1e-7, -1}, 300), Status::not_converged);
    EXPECT_EQ(status_with({Kind::activity, -1e-7, 1e-7}, 1), Status::not_converged);
    EXPECT_EQ(status_with({Kind::none, 1e-7, 1e-7}, 300), Status::singular);
}

TEST(WaterSolver, TheSolidsOfAWaterLeaveItsBlockAtRest) {
    for (const auto model : {SurfaceModel::mass_action, SurfaceModel::diffuse_layer}) {
        auto system = system_of({"H+", "Na+", "Zn+2", "Cl-", "XOH"}, {"XOH2+", "XO-", "XOZn+"});
        system.surface_model = model;
        add_exchanger(system, Exchanger::Convention::gaines_thomas, {{"Na+", 1}, {"Zn+2", 0.4}});
        const Speciation water =
            water_of(system, {{"H+", 1e-6}, {"Na+", 0.1}, {"Zn+2", 1e-4}, {"Cl-", 0.1}});
        EXPECT_EQ(water.molality[5], 1e-10) << "the sites of a water keep their default guess";
        const auto exchanger = equilibrate_exchanger(system, water, 3, 0.25, 0.5);
        const auto surface = equilibrate_surface(system, usual_limits, water, 1e-3, 100);
        ASSERT_TRUE(surface.converged && !exchanger.failure);
        EXPECT_NEAR(
            std::accumulate(surface.sorbed.begin(), surface.sorbed.end(), surface.free_sites), 1e-3,
            1e-11);

        TestBlock block(system, water);
        block.setting = {.porosity = 0.25,
                         .liquid_saturation = 0.5,
                         .surface_sites = 1e-3,
                         .sorbent_area = 100,
                         .surface_potential = surface.potential,
                         .exchange_capacity = 3};
        // The block needs totals that include what is sorbed, or the sorbents would draw on the
        // water and shift it. Primary 5 is the free site; exchanged[0] and [1] are Na+ and Zn+2,
        // primaries 2 and 3.
        block.total[5] = block.molality[5] = surface.free_sites;
        block.total[2] += exchanger.exchanged[0];
        block.total[3] += exchanger.exchanged[1];
        for (std::size_t s = 0; s < 3; ++s) {
            for (const Term& term : system.surface_complexes[s].reaction.terms) {
                block.total[term.primary] += term.coefficient * surface.sorbed[s];
            }
        }
        BlockSolver solver(system, usual_limits);
        ASSERT_TRUE(solver.solve(block.problem()).usable());
        for (std::size_t p = 1; p < 5; ++p) {
            EXPECT_THAT(solver.speciation().molality[p], relatively_near(water.molality[p], 1e-6));
        }
    }
}

}  // namespace
}  // namespace quarzel::chemistry::test
