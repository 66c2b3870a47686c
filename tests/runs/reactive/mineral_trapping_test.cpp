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
                     sum.largest_difference() / 100, 0.01);

    EXPECT_THAT(deck.console(), Not(HasSubstr("more CO2 than the flow holds")));
    EXPECT_GT(minerals.computed.back(), 50);
    // SMco2 takes a litre's water from the brine's density, which in CO2-rich brine is 2 % less
    // than the water that the chemistry finds, and it weighs CO2 1 % too heavy.
    EXPECT_THAT(in_aquifer(mesh, solids.back().column("SMco2")),
                relatively_near(co2_in_carbonates(mesh, solids.back()), 0.03));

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
    ReactiveDeck deck("examples/co2-mineral-trapping");
    deck.edit("flow.inp", "            3.", "           0.3");
    deck.edit("flow.inp", " 8 19999", " 8 1 400");
    deck.edit("flow.inp", " 6.31152e7A1", "     1.e9 A1");
    deck.set_end_time(1.5e11);
    deck.run_cleanly();

    EXPECT_EQ(deck.saved_time(), 1.5e11);
    EXPECT_THAT(deck.console(), HasSubstr("minerals take up more CO2 than the flow holds"));
}

}  // namespace
}  // namespace quarzel::test
