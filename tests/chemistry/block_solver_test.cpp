/*
 * Checks BlockSolver on small chemical systems whose answers can be recounted or worked out by
 * hand. A Case holds a system, a block and the limits, which a test may alter before it calls
 * solve and reads the outcome and the speciation. solve_and_check also demands convergence,
 * conservation of each component and the laws of mass action. Water has index 0 among the
 * components and the names given to system_of follow from 1, so the literal indices in the tests
 * depend on the order of those names.
 */
#include "chemistry/block_solver.h"

#include <cmath>
#include <limits>
#include <numeric>

#include "chemistry/support/small_systems.h"
#include "support/scratch.h"

namespace quarzel::chemistry::test {
namespace {

using quarzel::test::relatively_near;
using Convention = Exchanger::Convention;
using Status = BlockOutcome::Status;

struct Case {
    // The parameter is moved from, so the block is built from the member, which must be declared
    // before it.
    Case(ChemicalSystem chemistry, const Amounts& water)
        : system(std::move(chemistry)), block(system, water_of(system, water)) {}

    void add(const Reaction& reaction, double moles) {
        for (const Term& term : reaction.terms) {
            block.total[term.primary] += term.coefficient * moles;
        }
    }
    // The totals include the gas, so its moles are counted there as well. Tests that set
    // gas_pressure alone describe a pressure without any gas.
    void add_gas(std::size_t gas, double moles, double pressure) {
        block.gas_amount[gas] = moles;
        block.gas_pressure[gas] = pressure;
        add(system.gases[gas].reaction, moles);
    }
    void solve() {
        BlockSolver solver(system, limits);
        outcome = solver.solve(block.problem());
        negative_primaries.assign(outcome.negative_primaries.begin(),
                                  outcome.negative_primaries.end());
        state = solver.speciation();
    }

    ChemicalSystem system;
    TestBlock block;
    SolverLimits limits = usual_limits;
    BlockOutcome outcome;
    std::vector<std::size_t> negative_primaries;
    Speciation state;
};

// Recounts each component from the places where the solution has put it and compares the sum with
// the total that went in. The fixed part of the tolerance serves totals near 0; a total of 2e-3
// may be off by 2.1e-11.
void expect_conservation(const Case& c) {
    const ChemicalSystem& system = c.system;
    const Speciation& state = c.state;
    std::vector<double> found(system.primary_count);
    const auto count = [&](const Reaction& reaction, double moles) {
        for (const Term& term : reaction.terms) found[term.primary] += term.coefficient * moles;
    };
    // The free sites, like the complexes that they form, are per litre of liquid.
    for (std::size_t p = 0; p < found.size(); ++p) {
        found[p] = (system.is_surface_site(p) ? 1 : state.water_mass) * state.molality[p];
    }
    for (std::size_t k = 0; k < system.complexes.size(); ++k) {
        count(system.complexes[k], state.water_mass * state.molality[found.size() + k]);
    }
    for (std::size_t m = 0; m < system.minerals.size(); ++m) {
        // Minerals at equilibrium come first, and the rates are indexed from the first kinetic
        // one. A positive rate dissolves, hence the minus sign; it is per second and kg of water,
        // hence the two factors.
        const std::size_t first_kinetic = system.equilibrium_count;
        count(system.minerals[m].reaction,
              m < first_kinetic
                  ? state.precipitated[m]
                  : -state.rate[m - first_kinetic] * state.water_mass * c.block.setting.time_step);
    }
    for (std::size_t g = 0; g < system.gases.size(); ++g) {
        count(system.gases[g].reaction, state.gas_amount[g]);
    }
    for (std::size_t s = 0; s < state.sorbed.size(); ++s) {
        count(system.surface_complexes[s].reaction, state.sorbed[s]);
    }
    for (std::size_t j = 0; j < state.exchanged.size(); ++j) {
        found[system.exchanger.cations[j].primary] += state.exchanged[j];
    }
    for (std::size_t p = 0; p < found.size(); ++p) {
        EXPECT_NEAR(found[p], c.block.total[p], 1e-12 + 1e-8 * std::abs(c.block.total[p]))
            << system.species[p].name;
    }
}

void expect_mass_action(const Case& c) {
    const ChemicalSystem& system = c.system;
    const Speciation& state = c.state;
    for (std::size_t k = 0; k < system.complexes.size(); ++k) {
        EXPECT_NEAR(std::log10(activity(system, state, system.primary_count + k)),
                    log_q_over_k(system, state, system.complexes[k]), 1e-10);
    }
    // Mineral amounts are per litre of medium but precipitation is per litre of liquid; this
    // factor converts the second to the first.
    const double litres_of_liquid = c.block.setting.porosity * c.block.setting.liquid_saturation;
    for (std::size_t m = 0; m < system.equilibrium_count; ++m) {
        const Mineral& mineral = system.minerals[m];
        const double index = log_q_over_k(system, state, mineral.reaction);
        const double left = c.block.mineral[m] + litres_of_liquid * state.precipitated[m];
        // A mineral that is left must be saturated, one that is gone may be undersaturated, and
        // neither may pass its threshold. The 1e-18 allows for rounding when a mineral dissolves
        // completely.
        EXPECT_NEAR(state.saturation_index[m], index, 1e-10) << mineral.name;
        EXPECT_GE(left, -1e-18) << mineral.name;
        EXPECT_LT(index, mineral.threshold.base + 1e-5) << mineral.name;
        EXPECT_TRUE(left < 1e-18 || index > -1e-5) << mineral.name;
    }
    for (std::size_t s = 0; s < state.sorbed.size(); ++s) {
        const SurfaceComplex& complex = system.surface_complexes[s];
        // The potential shifts the law in proportion to the charge of the complex, so a neutral
        // complex would not feel it.
        EXPECT_NEAR(std::log10(state.sorbed[s]),
                    log_q_over_k(system, state, complex.reaction) +
                        complex.charge * state.surface_potential,
                    1e-6);
    }
}

void solve_and_check(Case& c) {
    c.solve();
    // A failed ASSERT leaves only this function: the checks below are skipped, but the calling
    // test goes on.
    ASSERT_EQ(c.outcome.status, Status::converged) << c.outcome.shortfall.name;
    EXPECT_TRUE(c.outcome.usable());
    expect_conservation(c);
    expect_mass_action(c);
}

Case carbonate_case(const Names& phases, double acidity = 1e-6) {
    return {system_of({"H+", "Ca+2", "Mg+2", "HCO3-", "SO4-2", "Cl-"}, phases),
            {{"H+", acidity},
             {"Ca+2", 2e-3},
             {"Mg+2", 1e-3},
             {"HCO3-", 5e-3},
             {"SO4-2", 1e-3},
             {"Cl-", 2e-3}}};
}

TEST(BlockSolver, MineralsDissolveAppearAndRunOut) {
    struct Row {
        const char* what;
        Names minerals;
        double acidity;
        std::vector<double> amounts;
        std::vector<int> signs;  // of what precipitates
    };
    // Amounts and acidity choose the case: 1 of calcite outlasts what the water takes up and 1e-5
    // does not, while an acidity of 1e-9 instead of 1e-6 makes calcite form.
    for (const Row& row :
         std::vector<Row>{{"dissolves", {"Calcite"}, 1e-6, {1}, {-1}},
                          {"runs out", {"Calcite"}, 1e-6, {1e-5}, {-1}},
                          {"stays away", {"Calcite"}, 1e-6, {0}, {0}},
                          {"appears", {"Calcite"}, 1e-9, {0}, {1}},
                          {"replaces another", {"Calcite", "Dolomite"}, 1e-8, {1, 0}, {-1, 1}},
                          {"frees water", {"Gypsum", "Calcite"}, 1e-8, {1, 0}, {-1, 1}}}) {
        SCOPED_TRACE(row.what);
        Case c = carbonate_case(row.minerals, row.acidity);
        c.block.mineral = row.amounts;
        solve_and_check(c);
        for (std::size_t m = 0; m < row.signs.size(); ++m) {
            // Gives 1, 0 or -1 for a mineral that forms, stays as it is or dissolves.
            EXPECT_EQ((c.state.precipitated[m] > 0) - (c.state.precipitated[m] < 0), row.signs[m]);
        }
    }
}

TEST(BlockSolver, OfMineralsThatCanBeMadeFromOneAnotherTheStableOnesAreLeft) {
    // Both orders must give the same answer. Quartz is less soluble than opal, so opal cannot last
    // beside it and the water ends at 1e-4.
    for (const Names& minerals : {Names{"Quartz", "Opal"}, {"Opal", "Quartz"}}) {
        Case c(system_of({"SiO2(aq)"}, minerals), {{"SiO2(aq)", 5e-3}});
        c.block.mineral = {0.5, 0.5};
        solve_and_check(c);
        EXPECT_THAT(c.state.molality[1], relatively_near(1e-4, 1e-4)) << "the solubility of quartz";
    }
    // Dolomite has the composition of calcite and magnesite together, so the three saturation
    // conditions are not independent. The amounts start without dolomite, with little calcite, and
    // without calcite.
    for (const double acidity : {1e-6, 1e-7, 1e-8}) {
        for (const std::vector<double>& amounts :
             {std::vector<double>{1, 0.5, 0}, {0.1, 1, 1}, {0, 1, 1e-4}}) {
            Case c = carbonate_case({"Calcite", "Magnesite", "Dolomite"}, acidity);
            c.block.mineral = amounts;
            solve_and_check(c);
        }
    }
}

TEST(BlockSolver, AMineralPrecipitatesOnlyDownToItsThreshold) {
    // The threshold is a log10 of saturation, and quartz alone would hold the water at 1e-4. At
    // 2e-4 the index is 0.30, below 0.5, and nothing forms; at 1e-3 it is 1, and precipitation
    // stops at 1e-4 * 10^0.5 = 10^-3.5.
    for (const auto& [silica, left] : {std::pair{2e-4, 2e-4}, {1e-3, std::pow(10, -3.5)}}) {
        Case c(system_of({"SiO2(aq)"}, {"Quartz"}), {{"SiO2(aq)", silica}});
        c.system.minerals[0].threshold.base = 0.5;
        solve_and_check(c);
        EXPECT_THAT(c.state.molality[1], relatively_near(left, 1e-6));
    }
}

TEST(BlockSolver, AGasAtFixedPressureSetsItsFugacityInTheWater) {
    Case c = carbonate_case({"Calcite", "CO2(g)"});
    c.block.mineral = {1};
    c.block.fugacity_coefficient = {0.8};
    c.add_gas(0, 40, 10);
    solve_and_check(c);
    EXPECT_EQ(c.state.gas_pressure[0], 10);
    EXPECT_EQ(c.state.fugacity_coefficient[0], 0.8);
    // The fugacity is the pressure times its coefficient, 10 * 0.8 = 8.
    EXPECT_NEAR(log_q_over_k(c.system, c.state, c.system.gases[0].reaction), std::log10(8), 1e-5);
}

TEST(BlockSolver, AFreeGasFollowsTheGasLawWhetherItDissolvesOrAppears) {
    // With 0.2 of the pores for gas and 0.8 for liquid, a litre of liquid has 0.25 litres of gas
    // beside it, so 0.25 / 24.79 = 0.0101 mol make one bar.
    const double moles_per_bar = 0.2 / 0.8 / (0.0831456 * 298.15);  // in a litre of liquid's gas
    for (const double pressure : {2.0, 0.0}) {
        Case c = carbonate_case({"Calcite", "CO2(g)"});
        c.limits.gases_transported = true;
        c.block.setting.liquid_saturation = 0.8;
        c.block.mineral = {1};
        c.add_gas(0, pressure * moles_per_bar, pressure);
        solve_and_check(c);
        const double found = c.state.gas_pressure[0];
        EXPECT_THAT(c.state.gas_amount[0], relatively_near(found * moles_per_bar, 1e-12));
        EXPECT_NEAR(log_q_over_k(c.system, c.state, c.system.gases[0].reaction), std::log10(found),
                    1e-5);
    }
}

TEST(BlockSolver, WithoutAGasPhaseThePressureFollowsTheWater) {
    for (const bool admitted : {false, true}) {
        Case c = carbonate_case({"Calcite", "CO2(g)"});
        c.limits.gases_transported = true;
        c.block.setting.gases_without_gas_phase = admitted;
        c.block.mineral = {1};
        // This starting pressure belongs to no gas and must give way to the one in equilibrium
        // with the water.
        c.block.gas_pressure = {3};
        solve_and_check(c);
        EXPECT_EQ(c.state.gas_amount[0], 0);
        EXPECT_NEAR(log_q_over_k(c.system, c.state, c.system.gases[0].reaction),
                    std::log10(c.state.gas_pressure[0]), 1e-10);
    }
}

TEST(BlockSolver, AGasAtFixedPressureTakesNoPartWhereThereIsNoneOfIt) {
    // The water would take up gas at the higher pressure, and give it off at the lower.
    for (const double pressure : {10.0, 1e-3}) {
        Case c = carbonate_case({"Calcite", "CO2(g)"});
        c.block.mineral = {1};
        c.block.gas_pressure = {pressure};
        solve_and_check(c);
        EXPECT_EQ(c.state.gas_amount[0], 0);
        EXPECT_EQ(c.state.gas_pressure[0], pressure);
        EXPECT_LT(c.state.precipitated[0], -1e-4) << "calcite dissolves";
    }
}

TEST(BlockSolver, AGasWithoutPressureStaysOutBesideAFixedOne) {
    Case c(system_of({"H+", "HCO3-", "O2(aq)"}, {"CO2(g)", "O2(g)"}),
           {{"H+", 1e-6}, {"HCO3-", 1e-3}, {"O2(aq)", 1e-5}});
    c.add_gas(1, 40, 0.2);
    solve_and_check(c);
    EXPECT_EQ(c.state.gas_amount[0], 0);
    // Gas 1 is O2, held at 0.2, so its dissolved total rises from 1e-5 to about 0.2 * 10^-2.8983 =
    // 2.5e-4.
    EXPECT_THAT(c.state.total[3], relatively_near(0.2 * std::pow(10, -2.8983), 0.01));
}

TEST(BlockSolver, ExchangeFillsTheCapacityAndFollowsItsConvention) {
    const double equivalents = 2 * 0.01 * 2.65 * 0.75 / 0.25;
    for (const auto convention :
         {Convention::gaines_thomas, Convention::vanselow, Convention::gapon}) {
        for (const std::string third : {"K+", "Al+3"}) {
            SCOPED_TRACE(third + " " + std::to_string(static_cast<int>(convention)));
            Case c(system_of({"H+", "Na+", "Ca+2", third, "Cl-"}),
                   {{"H+", 1e-7}, {"Na+", 1e-2}, {"Ca+2", 1e-3}, {third, 1e-4}, {"Cl-", 1e-2}});
            add_exchanger(c.system, convention, {{"Na+", 1}, {"Ca+2", 0.4}, {third, 0.7}});
            c.block.setting.exchange_capacity = 2;
            // The additions bring 0.33 equivalents with K+ and 0.39 with Al+3. That is more than
            // the 0.159 of the exchanger, which can thus be filled while cations stay dissolved.
            c.block.total[2] += 0.1;
            c.block.total[3] += 0.1;
            c.block.total[4] += 0.03;
            solve_and_check(c);

            std::vector<double> fractions;
            for (std::size_t j = 0; j < 3; ++j) {
                const auto [primary, k] = c.system.exchanger.cations[j];
                const double z = c.system.species[primary].charge;
                // Fractions count moles under vanselow and equivalents under the other two
                // conventions.
                const double per_mole = convention == Convention::vanselow ? 1 : z;
                fractions.push_back(c.state.exchanged[j] * per_mole / equivalents);
                const double held =
                    convention == Convention::gapon ? fractions[j] : std::pow(fractions[j], 1 / z);
                const double dissolved = std::pow(activity(c.system, c.state, primary), 1 / z);
                // Sodium comes first and is the reference, so fractions[0] exists before it is
                // read, and its own row must give 1. For Ca+2 the activity enters as a square
                // root.
                EXPECT_THAT(fractions[0] * dissolved / (held * activity(c.system, c.state, 2)),
                            relatively_near(k, 1e-10));
            }
            // Only in these cases does a fraction enter with a cube root, and their sum is then
            // held less tightly.
            const bool cubic = third == "Al+3" && convention != Convention::gapon;
            EXPECT_NEAR(std::accumulate(fractions.begin(), fractions.end(), 0.0), 1,
                        cubic ? 3e-4 : 1e-12);
        }
    }
}

TEST(BlockSolver, ATrivalentCationOnALargeExchangerConvergesWhateverItsShare) {
    Case c(system_of({"Na+", "Al+3", "Cl-", "H+"}),
           {{"H+", 1e-5}, {"Na+", 1e-3}, {"Al+3", 2e-4}, {"Cl-", 1.6e-3}});
    add_exchanger(c.system, Convention::gaines_thomas, {{"Na+", 1}, {"Al+3", 0.6}});
    c.block.setting.exchange_capacity = 2;
    const double equivalents = 2 * 0.01 * 2.65 * 0.75 / 0.25;
    // A root of four digits leaves gaps of about 2e-4 in the share of sodium.
    for (int step = 1; step <= 600; ++step) {
        const double share = 1e-4 * step;
        // The cations just fill the exchanger: at a share of 0.03, sodium gets 0.00477 and
        // aluminium 0.159 * 0.97 / 3 = 0.0514 on top of the dissolved amounts. The shares run from
        // 1e-4 to 0.06.
        c.block.total[1] = 1e-3 + equivalents * share;
        c.block.total[2] = 2e-4 + equivalents * (1 - share) / 3;
        c.solve();
        ASSERT_EQ(c.outcome.status, Status::converged) << share;
        ASSERT_THAT(c.state.exchanged[0] + 3 * c.state.exchanged[1],
                    relatively_near(equivalents, 4e-4));
    }
}

/// In a litre of liquid that holds so many kg of water.
Case surface_case(SurfaceModel model, double water_mass = 1) {
    Case c(system_of({"H+", "Zn+2", "Cl-", "XOH"}, {"XOH2+", "XO-", "XOZn+"}),
           {{"H+", 1e-6}, {"Zn+2", 1e-4}, {"Cl-", 1e-2}, {"XOH", 1e-4}});
    c.system.surface_model = model;
    c.block.setting.water_mass = water_mass;
    c.block.total[0] = water_mass * water_molality;
    // The sites and the total of their component XOH state the same quantity, so they are set
    // together and must agree.
    c.block.setting.surface_sites = c.block.total[4] = 1e-3;
    c.block.setting.sorbent_area = 100;
    // This H+ comes without an anion and favours XOH2+ over XO-; the diffuse layer test relies on
    // a positive surface.
    c.block.total[1] += 5e-4;
    return c;
}

TEST(BlockSolver, BothSurfaceModelsKeepTheirSitesAndTheirMassAction) {
    // Pure water, and the lighter water of 80 degrees C.
    for (const double water_mass : {1.0, 0.972}) {
        SCOPED_TRACE(water_mass);
        Case plain = surface_case(SurfaceModel::mass_action, water_mass);
        solve_and_check(plain);
        EXPECT_EQ(plain.state.surface_potential, 0);
        EXPECT_EQ(plain.outcome.surface_iterations.most, 1);

        Case layered = surface_case(SurfaceModel::diffuse_layer, water_mass);
        solve_and_check(layered);
        const Speciation& state = layered.state;
        // The charges are +1, -1 and +1, in the order in which surface_case names the complexes.
        const double charge = state.sorbed[0] - state.sorbed[1] + state.sorbed[2];
        const double per_charge =
            96485 * 3.05e-9 / std::sqrt(state.ionic_strength) / (100 * 7.08e-11 * 8.3145 * 298.15);
        EXPECT_THAT(state.surface_potential, relatively_near(-per_charge * charge, 1e-10));
        EXPECT_LT(state.sorbed[2], plain.state.sorbed[2]) << "a positive surface repels zinc";
        EXPECT_EQ(layered.outcome.surface_iterations.solves, layered.outcome.iterations);
    }
}

TEST(BlockSolver, ASurfaceThatDoesNotConvergeFailsTheBlock) {
    Case c = surface_case(SurfaceModel::diffuse_layer);
    // One iteration is too few for the diffuse layer, and a surface left unsettled makes the whole
    // result unusable, not just inexact.
    c.limits.max_surface_iterations = 1;
    c.solve();
    EXPECT_TRUE(c.outcome.failed());
    EXPECT_FALSE(c.outcome.usable());
}

TEST(BlockSolver, OxygenTurnsFerrousIronFerric) {
    Case c(system_of({"H+", "Fe+2", "O2(aq)", "Cl-"}),
           {{"H+", 1e-2}, {"Fe+2", 1e-3}, {"O2(aq)", 1e-5}, {"Cl-", 1.2e-2}});
    // One O2 oxidises four Fe+2, so 1e-4 of it turns 4e-4 of the 1e-3 iron ferric.
    c.block.total[3] = 1e-4;
    solve_and_check(c);
    EXPECT_THAT(c.state.molality[index_of(c.system, "Fe+3")], relatively_near(4e-4, 1e-4));
}

TEST(BlockSolver, KineticDissolutionFollowsItsClosedFormUntilTheMineralRunsOut) {
    for (const bool numerical : {false, true}) {
        Case c(system_of({"SiO2(aq)"}, {"Quartz"}), {{"SiO2(aq)", 1e-8}});
        make_kinetic(c.system, {.dissolution = {.k25 = 1e-9}});
        c.limits.numerical_rate_derivatives = numerical;
        c.block.mineral = {1};
        c.block.reactive_area = {10};
        // dc/dt = k A (1 - c/K) has the time scale K/(k A) = 10000 s.
        for (int step = 0; step < 100; ++step) {
            solve_and_check(c);
            // Each step starts from the result of the one before. The hundred steps together cover
            // one time scale, so the end is 1e-4 * (1 - 1/e) = 6.3e-5.
            c.block.total = c.state.total;
            c.block.molality = c.state.molality;
        }
        EXPECT_THAT(c.state.molality[1], relatively_near(1e-4 * (1 - std::exp(-1)), 0.01));

        // The rate would now take more than there is, so all of it dissolves and no more: 1e-8 per
        // litre of medium is 4e-8 per litre of liquid.
        c.block.mineral = {1e-8};
        solve_and_check(c);
        EXPECT_THAT(c.state.total[1] - c.block.total[1], relatively_near(1e-8 / 0.25, 1e-4));
    }
}

TEST(BlockSolver, NoBlockLeavesATraceInTheNext) {
    Case c = carbonate_case({"Calcite", "Dolomite", "CO2(g)"});
    make_kinetic(c.system, {.dissolution = {.k25 = 1e-7, .activation_energy = 50}});
    c.limits.gases_transported = true;
    c.block.setting.liquid_saturation = 0.7;
    c.block.mineral = {1, 1};
    c.block.reactive_area = {5};
    c.system.minerals[0].threshold.base = 0.1;
    c.add_gas(0, 0.01, 0.5);
    solve_and_check(c);

    TestBlock other = c.block;
    other.setting.temperature = 80;
    other.setting.liquid_saturation = 1;
    other.total[6] = other.total[2] = 0.5;
    BlockSolver solver(c.system, c.limits);
    // This solve only fills the solver with the state of a different block. The comparisons after
    // it are exact, since the same calculation with nothing left over must repeat its numbers.
    solver.solve(other.problem());
    EXPECT_EQ(solver.solve(c.block.problem()).iterations, c.outcome.iterations);
    EXPECT_EQ(solver.speciation().molality, c.state.molality);
    EXPECT_EQ(solver.speciation().activity_coefficient, c.state.activity_coefficient);
    EXPECT_EQ(solver.speciation().gas_pressure, c.state.gas_pressure);
}

TEST(BlockSolver, OnlyASystemWithoutReactionsTakesWholeSteps) {
    // The whole step leads silica from 1e-5 to 3e-5. With a mineral in the system only a quarter
    // of it is taken, to 1.5e-5.
    for (const auto& [phases, share] : {std::pair{Names{}, 1.0}, {Names{"Opal"}, 0.25}}) {
        Case c(system_of({"SiO2(aq)", "Cl-"}, phases), {{"SiO2(aq)", 1e-5}, {"Cl-", 1e-3}});
        c.block.total = {water_molality, 3e-5, 1.4e-3};
        c.limits.max_iterations = 1;
        c.solve();
        EXPECT_DOUBLE_EQ(c.state.molality[1], 1e-5 + share * 2e-5);
        EXPECT_DOUBLE_EQ(c.state.molality[2], 1e-3 + share * 4e-4);
        EXPECT_FALSE(c.outcome.usable());
        EXPECT_EQ(c.outcome.shortfall.test, Shortfall::Test::relative_change);
        EXPECT_EQ(c.outcome.shortfall.name, "SiO2(aq)");
        // The error is the relative change of the whole step, 2e-5 / 1e-5 = 2, whatever share was
        // taken. For Cl- it is only 0.4, so silica is the one named.
        EXPECT_DOUBLE_EQ(c.outcome.shortfall.error, 2);
    }
}

TEST(BlockSolver, EachIterationClosesAFixedShareOfAMineralsGap) {
    Case c(system_of({"SiO2(aq)"}, {"Quartz"}), {{"SiO2(aq)", 1e-4 * std::pow(10, -1e-3)}});
    c.block.mineral = {1};
    c.limits.tolerance = 0.01;
    c.solve();
    // The gap is still 5.9e-6 after nine steps and 3.4e-6 after ten, which the eleventh iteration
    // finds small enough.
    EXPECT_EQ(c.outcome.iterations, 11);  // ten steps take 1e-3 (1 - 1/ln 10)^n below 4e-6

    // The third iteration sees the gap that two steps have left, -1e-3 * 0.32 = -3.2e-4. Running
    // out of iterations this way fails the block but leaves it usable.
    c.limits.max_iterations = 3;
    c.solve();
    EXPECT_TRUE(c.outcome.failed());
    EXPECT_TRUE(c.outcome.usable());
    EXPECT_EQ(c.outcome.shortfall.name, "Quartz");
    EXPECT_THAT(c.outcome.shortfall.error, relatively_near(-1e-3 * 0.5657 * 0.5657, 1e-3));
}

TEST(BlockSolver, TellsWhatWentWrong) {
    const Case salt(system_of({"Na+", "Cl-"}), {{"Na+", 1}, {"Cl-", 1}});
    // Each case works on its own copy, so one bad total cannot spoil the next case.
    const auto with_sodium = [&](double total) {
        Case c = salt;
        c.block.total[1] = total;
        c.solve();
        return c;
    };
    // With Cl- at 1 the ionic strength is (11 + 1) / 2 = 6 here and 6.5 in the next case.
    EXPECT_EQ(with_sodium(11).outcome.status, Status::converged) << "exactly at the limit";
    EXPECT_EQ(with_sodium(12).outcome.status, Status::too_saline);
    EXPECT_EQ(with_sodium(0).outcome.status, Status::singular);
    EXPECT_THAT(with_sodium(-0.5).negative_primaries, ::testing::Contains(1));

    const Case broken = with_sodium(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(broken.outcome.failed());
    EXPECT_FALSE(broken.outcome.usable());

    Case unguessed = salt;
    // Here the first guess is NaN and the total is sound; the solver must end with not_converged
    // and not take NaN for a solution.
    unguessed.block.molality[1] = std::numeric_limits<double>::quiet_NaN();
    add_exchanger(unguessed.system, Convention::gaines_thomas, {{"Na+", 1}});
    unguessed.block.setting.exchange_capacity = 1;
    unguessed.solve();
    EXPECT_EQ(unguessed.outcome.status, Status::not_converged);
}

}  // namespace
}  // namespace quarzel::chemistry::test
