/*
 * Compares the rates of kinetic minerals, and their derivatives, with values worked out by hand or
 * by differences. Rates sets molalities, derives the activities, clears the equations and lets
 * KineticMinerals add its part, after which the rate is read from the solution. Most tests use
 * quartz, whose saturation ratio Omega is set directly through the silica. The analytic and the
 * numerical routine are both run, as they follow different rules in a few cases. A Rates object
 * keeps its state between calls, which the test of the damping relies on.
 */
#include <cmath>

#include "chemistry/reactions/kinetic_minerals.h"
#include "chemistry/support/small_systems.h"
#include "support/scratch.h"

namespace quarzel::chemistry::test {
namespace {

using quarzel::test::relatively_near;
using enum KineticMinerals::Derivatives;
using enum Kinetics::Affinity;
using enum Kinetics::Direction;

/// The rates of an ideal solution at 25 degrees C, with unit areas and plenty of each mineral.
struct Rates {
    Rates(const ChemicalSystem& chemistry, KineticMinerals::Derivatives derivatives,
          double temperature = 25)
        : system(chemistry),
          solution(system),
          block(system, solution),
          minerals(system, derivatives),
          equations(system.primary_count) {
        solution.temperature = temperature;
        solution.equilibria.set_temperature(system, temperature);
        minerals.set_temperature(solution);
        // So large a stock that running out of mineral does not limit a rate.
        block.mineral.assign(block.mineral.size(), 1e9);
    }

    /// The rate of the first kinetic mineral.
    double at(const Amounts& molalities, int iteration = 1) {
        // Species that are not named keep the molality of the call before.
        for (const auto& [name, value] : molalities) {
            solution.molality[index_of(system, name)] = value;
        }
        solution.set_activities(system);
        // The minerals add to what the equations hold, so without the reset a second call would
        // pile its derivatives on those of the first.
        equations.reset(system.primary_count);
        minerals.add_to(block.problem(), iteration, solution, equations);
        return solution.rate[0];
    }
    // Quartz has log K = -4 in the small systems, so a silica activity of omega * 1e-4 gives the
    // ratio omega. The hydrogen ion at 1e-3 is what the pH-dependent rows of the rate laws are
    // worked out with.
    double of_quartz(double omega, int iteration = 1) {
        return at({{"SiO2(aq)", omega * 1e-4}, {"H+", 1e-3}, {"OH-", 1e-11}}, iteration);
    }

    // A reference, so the caller's system has to outlive this object.
    const ChemicalSystem& system;
    Solution solution;
    TestBlock block;
    KineticMinerals minerals;
    DenseSystem equations;
};

ChemicalSystem quartz_system(const Kinetics& kinetics, double threshold = 0) {
    auto system = system_of({"H+", "SiO2(aq)"}, {"Quartz"});
    make_kinetic(system, kinetics);
    system.minerals[0].threshold.base = threshold;
    return system;
}

TEST(Kinetics, EachRateLawGivesItsClosedForm) {
    struct Row {
        const char* what;
        Kinetics kinetics;
        double omega, rate;
        std::optional<double> numerical_rate;  // where the other routine has another rule
        double threshold = 0;
    };
    const RateLaw unit{.k25 = 1};
    const RateLaw bent{.k25 = 2, .theta = 2, .eta = 3};
    // The activity of H+ is 1e-3, above 1e-5, so the rate grows by (1e-3 / 1e-5)^0.5 = 10; at
    // Omega 0.5 that makes 5.
    const RateLaw acid{.k25 = 1, .ph_dependence = {{1e-5, 0.5, 1e-9, 1}}};
    // Here 1e-3 lies below the second limit, and the factor is (1e-2 / 1e-3)^2 = 100.
    const RateLaw basic{.k25 = 1, .ph_dependence = {{1e-1, 0.5, 1e-2, 2}}};
    // Species 1 is H+ and 3 is OH-. The first mechanism gives 2 / 1e-3 = 2000. The terms of the
    // second are expected to add up, not to multiply: 3 * (1e-3 + 1) = 3.003.
    const RateLaw catalysed{.k25 = 1, .mechanisms = {{2, 0, {{1, -1}}}, {3, 0, {{1, 1}, {3, 0}}}}};
    const double ln2 = std::log(2);
    // Some expected values are less plain. "From dissolution" divides the constant by K, 3 / 1e-4
    // = 3e4. "Steeply" is 2 - 1 / 2^2 = 1.75. "Capped" shows the analytic routine stopping at
    // Omega = 1e4, while the numerical one goes on to 1 - 1e5. A threshold of 1 is a decimal
    // logarithm: nothing precipitates at 9, and at 12 the rate counts from 10, giving -2.
    for (const Row& row : std::vector<Row>{
             {"linear", {.dissolution = unit}, 0.25, 0.75},
             {"power", {.dissolution = bent}, 0.5, 2 * std::pow(0.75, 3)},
             {"logarithmic",
              {logarithmic, both, bent},
              0.5,
              2 * (1 - std::exp(-3 * ln2 * ln2)),
              2 * std::pow(0.75, 3)},
             {"acid", {.dissolution = acid}, 0.5, 5},
             {"basic", {.dissolution = basic}, 0.5, 50},
             {"mechanisms", {.dissolution = catalysed}, 0.5, (1 + 2000 + 3 * 1.001) / 2},
             {"may not precipitate", {power_law, dissolution_only, unit, unit}, 2, 0},
             {"may not dissolve", {power_law, precipitation_only, unit, unit}, 0.5, 0},
             {"precipitates", {power_law, both, unit, bent}, 2, -2 * 27},
             {"logarithmically", {logarithmic, both, unit, unit}, 4, -0.75, -3},
             {"in acid", {power_law, both, unit, acid}, 2, -10},
             {"from dissolution", {power_law, both, {.k25 = 3}, unit, true}, 2, -3e4},
             {"steeply", {power_law, both, unit, unit, false, true}, 2, -1.75},
             {"capped", {power_law, both, unit, unit}, 1e5, -9999, -99999},
             {"below the threshold", {power_law, both, unit, unit}, 9, 0, {}, 1},
             {"above the threshold", {power_law, both, unit, unit}, 12, -2, {}, 1}}) {
        const auto system = quartz_system(row.kinetics, row.threshold);
        EXPECT_THAT(Rates(system, analytic).of_quartz(row.omega), relatively_near(row.rate, 1e-12))
            << row.what;
        EXPECT_THAT(Rates(system, numerical).of_quartz(row.omega),
                    relatively_near(row.numerical_rate.value_or(row.rate), 1e-12))
            << row.what;
    }
}

TEST(Kinetics, TheRateConstantFollowsTheTemperature) {
    const RateLaw law{.k25 = 1,
                      .activation_energy = 50,
                      .a = 0.01,
                      .b = -2,
                      .c = 100,
                      .mechanisms = {{1, 20, {{1, 0}}}}};
    const auto system = quartz_system({.dissolution = law});
    // 76.85 degrees C is 350 K, where a T + b = 3.5 - 2 = 1.5. The power of ten applies to the
    // neutral constant and not to the mechanism. Omega stays 0.5 because log K does not change
    // with temperature here, hence the k / 2.
    const double warming = (1 / 298.15 - 1 / 350.0) / 0.0083144;
    const double k =
        std::exp(50 * warming) * std::pow(10, 1.5 + 100 / 350.0) + std::exp(20 * warming);
    EXPECT_THAT(Rates(system, analytic, 76.85).of_quartz(0.5), relatively_near(k / 2, 1e-12));
}

TEST(Kinetics, AnalyticAndNumericalDerivativesAgree) {
    const RateLaw bent{.k25 = 2, .theta = 0.7, .eta = 1.6};
    // Both acidities below lie above 1e-10, so this law is on its acid branch; the next one, with
    // 1e-4 as its lower limit, is on its basic branch.
    const RateLaw acid{.k25 = 1, .ph_dependence = {{1e-10, 0.5, 1e-12, 1}}};
    const RateLaw basic{.k25 = 1, .theta = 2, .ph_dependence = {{1e-3, 0.5, 1e-4, 0.3}}};
    for (const Kinetics& kinetics :
         std::vector<Kinetics>{{power_law, both, bent, bent},
                               {power_law, both, acid, basic},
                               {power_law, both, basic, bent, true, true}}) {
        auto system = system_of({"H+", "Ca+2", "Mg+2", "HCO3-"}, {"Dolomite"});
        make_kinetic(system, kinetics);
        // Q is 1e-12 / acidity^2, that is 100 or about 1111, against K = 10^2.5135 = 326. Dolomite
        // therefore dissolves at the first acidity and precipitates at the second, which covers
        // both laws of each row.
        for (const double acidity : {1e-7, 3e-8}) {
            Rates exact(system, analytic), differenced(system, numerical);
            const Amounts water{{"H+", acidity}, {"Ca+2", 1e-3}, {"Mg+2", 1e-3}, {"HCO3-", 1e-3}};
            // Exact equality holds for the power law; with the logarithmic affinity the two
            // routines give different rates.
            EXPECT_EQ(exact.at(water), differenced.at(water));
            EXPECT_EQ(exact.solution.rate[0] > 0, acidity == 1e-7);
            for (std::size_t i = 1; i < 5; ++i) {
                for (std::size_t j = 1; j < 5; ++j) {
                    EXPECT_THAT(exact.equations(i, j),
                                relatively_near(differenced.equations(i, j), 1e-5));
                }
            }
        }
    }
}

// The slope is taken by the logarithm of Omega, hence the relative step. One ratio lies on each
// side of saturation, where the affinity changes sign.
TEST(Kinetics, TheLogarithmicAffinityHasTheSlopeOfItsValues) {
    const RateLaw law{.theta = 1.5, .eta = 0.4};
    for (const double omega : {0.2, 5.0}) {
        const Factor here = logarithmic_affinity(law, omega);
        const double change = logarithmic_affinity(law, omega * (1 + 1e-7)).value - here.value;
        EXPECT_THAT(here.slope, relatively_near(change / 1e-7, 1e-5));
    }
}

TEST(Kinetics, ASolidSolutionIsAtRestWhenItsRatiosAddUpToOne) {
    auto system = system_of({"SiO2(aq)"}, {"Quartz", "Opal"});
    make_kinetic(system, {.dissolution = {.k25 = 1}});
    make_kinetic(system, {.dissolution = {.k25 = 1}});
    // Both minerals are kinetic, so positions 0 and 1 are the same whether counted among the
    // minerals or among the kinetic ones.
    system.solid_solutions = {{0, 1}};
    Rates rates(system, analytic);
    // Each member dissolves at k A (x - Omega), with its share x = Omega / (sum of Omega).
    EXPECT_NEAR(rates.at({{"SiO2(aq)", 0.5e-4}}), 10.0 / 11 - 0.5, 1e-12);
    EXPECT_NEAR(rates.solution.rate[1], 1.0 / 11 - 0.05, 1e-12);
    // Omega is 10/11 for quartz and 1/11 for opal, so each equals its share and both affinities
    // vanish.
    EXPECT_NEAR(rates.at({{"SiO2(aq)", 1e-3 / 11}}), 0, 1e-12);
    EXPECT_EQ(rates.at({{"SiO2(aq)", 2e-4}}), 0) << "a member without an affinity is left alone";
}

TEST(Kinetics, ATwinAtEquilibriumTakesOverThePrecipitation) {
    auto system = system_of({"H+", "SiO2(aq)"}, {"Quartz", "Quartz"});
    // The second quartz becomes kinetic and the first stays at equilibrium, so rate[0] belongs to
    // mineral 1 and its twin is mineral 0.
    make_kinetic(system, {.direction = both, .precipitation = {.k25 = 1}, .equilibrium_twin = 0});
    EXPECT_EQ(Rates(system, analytic).of_quartz(2), 0);
    Rates rates(system, numerical);
    EXPECT_NEAR(rates.of_quartz(2), -1, 1e-12);
    // The numerical routine looks at the twin's saturation index: it precipitates at 1 - 2 = -1
    // until the twin is supersaturated. The analytic one gives no precipitation in either case.
    rates.solution.saturation_index[0] = 0.3;
    EXPECT_EQ(rates.of_quartz(2), 0);
}

TEST(Kinetics, TheSixthSwingAboutSaturationStartsTheDampingUntilTheNextBlock) {
    const auto system = quartz_system({.dissolution = {.k25 = 1}});
    Rates rates(system, analytic);
    for (int swing = 1; swing <= 6; ++swing) {
        EXPECT_NEAR(rates.of_quartz(0.5, 2 * swing - 1), 0.5, 1e-12);
        // Supersaturated iterations give no rate until the sixth, iteration 12, which instead
        // returns the last rate, 0.5, divided by 11.
        EXPECT_NEAR(rates.of_quartz(2, 2 * swing), swing < 6 ? 0 : 0.5 / 11, 1e-12);
    }
    // Once damping has begun it also holds below saturation and divides by 11 again. Iteration 1
    // marks a new block and clears it.
    EXPECT_NEAR(rates.of_quartz(0.5, 13), 0.5 / 121, 1e-12);
    EXPECT_NEAR(rates.of_quartz(0.5, 1), 0.5, 1e-12);
}

}  // namespace
}  // namespace quarzel::chemistry::test
