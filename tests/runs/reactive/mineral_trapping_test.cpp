// The whole program on one case: two-phase flow, kinetic minerals, and their feedback to the flow.
#include <algorithm>
#include <numeric>

#include "runs/support/comparison.h"
#include "runs/support/reactive_deck.h"

namespace quarzel::test {
namespace {

constexpr double injection_rate = 3 * 3.15576e7;  // kg per year
constexpr double injection_years = 20;

/// The integral over the aquifer of a value per m3 of medium.
double in_aquifer(const std::vector<MeshElement>& mesh, const std::vector<double>& per_volume) {
    double sum = 0;
    for (std::size_t n = 0; n < mesh.size(); ++n) sum += mesh[n].volume * per_volume.at(n);
    return sum;
}

/// The kg of CO2 in the carbonates that have formed, from their changes of volume.
double co2_in_carbonates(const std::vector<MeshElement>& mesh, const Table& solids) {
    const auto moles = [&](const char* mineral, double molar_volume) {
        return in_aquifer(mesh, solids.column(mineral)) / molar_volume;
    };
    return 0.04401 * (moles("Calcite", 36.934e-6) + 2 * moles("Dolomite", 64.365e-6) +
                      moles("Siderite", 29.378e-6) + moles("Dawsonite", 59.5e-6));
}

TEST(MineralTrapping, GasWaterAndMineralsHoldWhatWasInjected) {
    ReactiveDeck deck("examples/co2-mineral-trapping");
    deck.run_cleanly();
    const std::vector<MeshElement> mesh = deck.mesh();
    const std::vector<Balance> balances = deck.balances();
    const std::vector<Table> solids = deck.zones("solid.dat");
    ASSERT_EQ(balances.size(), solids.size());
    EXPECT_EQ(solids.back().years, 1000);

    Curve gas{"as gas"}, water{"dissolved"}, minerals{"in minerals"}, sum{"sum of the three"};
    const auto gained = [&](std::size_t time, std::size_t in_phase) {
        return balances[time].in_phase[in_phase][component::co2] -
               balances[0].in_phase[in_phase][component::co2];
    };
    for (std::size_t i = 1; i < solids.size(); ++i) {
        const double years = solids[i].years;
        const double percent = injection_rate * std::min(years, injection_years) / 100;
        gas.add(years, gained(i, phase::gas) / percent);
        water.add(years, gained(i, phase::aqueous) / percent);
        minerals.add(years, in_aquifer(mesh, solids[i].column("SMco2")) / percent);
        sum.add(years, gas.computed.back() + water.computed.back() + minerals.computed.back(), 100);
    }
    expect_agreement({.name = "co2-mineral-trapping",
                      .reference = "the injected mass",
                      .x_label = "years since the start of 20 years of injection",
                      .y_label = "share of the injected CO2 (%)",
                      .logarithmic_x = true,
                      .curves = {sum},
                      .bands = {gas, water, minerals}},
                     sum.largest_difference() / 100, 0.002);

    EXPECT_THAT(deck.console(), Not(HasSubstr("more CO2 than the flow holds")));
    EXPECT_GT(minerals.computed.back(), 50);
    // SMco2 weighs a mole of CO2 at 44.4 g. The plot gives the minerals to six digits.
    EXPECT_THAT(in_aquifer(mesh, solids.back().column("SMco2")),
                relatively_near(44.4 / 44.01 * co2_in_carbonates(mesh, solids.back()), 1e-4));

    // The flow has lost the pores that the minerals have gained.
    constexpr std::size_t first_mineral = 7;
    const std::vector<double>& at_well = solids.back().rows.front();
    const double grown = std::accumulate(at_well.begin() + first_mineral, at_well.end(), 0.0);
    EXPECT_GT(grown, 0.005);
    EXPECT_NEAR(deck.saved().front().porosity, 0.2 - grown, 1e-6);
}

/// With a tenth of the CO2 and more time, the minerals use up first the gas and then all that the
/// flow has dissolved, while the chemistry still has carbon to give them.
TEST(MineralTrapping, GoesOnWhenTheFlowRunsOutOfCo2) {
    // Calcite precipitates from the carbon of waters whose CO2 the flow does not hold (X3 is 0).
    ReactiveDeck deck("tests/runs/reactive/closed-calcite");
    deck.edit("flow.inp", "10000091", "00000091");
    deck.set(SoluteOption::feedback, 1);
    deck.run_cleanly();

    EXPECT_EQ(deck.saved_time(), 1e6);
    EXPECT_THAT(deck.console(), HasSubstr("minerals take up more CO2 than the flow holds"));
}

/// A closed disc of brine and CO2 gas, alike in every ring, whose minerals take some of the pores.
constexpr const char* closed_disc =
    R"(A closed disc of sandstone with CO2 gas, whose minerals trap some of it
ROCKS----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
SAND     2     2650.       0.2    2.e-13    2.e-13    2.e-13       2.5      900.
        0.        0.       2.5       0.3
    7            0.5      0.25        1.      0.05
    7            0.5        0.     1.e-4      1.e7        1.

MULTI----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
    3    3    3    6
START
REACT----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
00000061
PARAM----1----*-123456789012345678901234----*----5----*----6----*----7----*----8
 8 19999    9999000000000002000400005000
        0. 3.15576e9      1.e3 3.15576e7
     1.e-7
                2.e7                0.05                10.3                 75.
TIMES----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
    4
 3.15576e8 9.46728e8 1.57788e9 3.15576e9
MESHM----1----*----2----*----3----*----4----*----5----*----6----*----7----*----8
RZ2D
RADII
    1
        0.
EQUID
    3            10.
LAYER
    1
       10.

ENDCY
)";

/// Without reaction sources nothing enters or leaves the flow, so it must keep every kg of water,
/// salt and CO2 while the minerals shrink the pores under it: it finds the saturations itself.
TEST(MineralTrapping, AClosedFlowKeepsItsFluidsWhileThePoresShrink) {
    ReactiveDeck deck("examples/co2-mineral-trapping");
    deck.write("flow.inp", closed_disc);
    deck.edit("solute.inp", "A1 10", "A1  1");
    deck.set(SoluteOption::medium_change, 3);
    deck.set(SoluteOption::feedback, 0);
    deck.run_cleanly();

    const std::vector<Balance> balances = deck.balances();
    ASSERT_EQ(balances.size(), 5);
    for (const std::size_t k : {component::water, component::salt, component::co2}) {
        SCOPED_TRACE(k);
        EXPECT_THAT(balances.back().total[k], relatively_near(balances.front().total[k], 1e-5));
    }
    EXPECT_LT(deck.saved().front().porosity, 0.2 - 5e-4);
}

}  // namespace
}  // namespace quarzel::test
