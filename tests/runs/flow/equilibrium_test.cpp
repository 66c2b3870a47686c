// Columns that come to rest under gravity.
#include "runs/support/bisection.h"
#include "runs/support/comparison.h"
#include "runs/support/deck.h"
#include "runs/support/published_fluids.h"

namespace quarzel::test {
namespace {

using published::gravity;

TEST(Equilibrium, BrineSettlesToHydrostaticPressure) {
    Deck deck("examples/hydrostatic-column");
    deck.run();
    const std::vector<SavedElement> saved = deck.saved();

    Curve curve{"brine"};
    for (int n = 0; n < 20; ++n) {
        const double depth = 5 * (n + 0.5);
        curve.add(depth, (saved.at(n).primary[variable::pressure] - 1e7) / 1e5,
                  published::brine_and_co2::brine_density * gravity * depth / 1e5);
    }
    // The brine's compression, which the closed form leaves out, is worth 0.02 %.
    expect_agreement({"hydrostatic-column",
                      "weight of the brine",
                      "depth (m)",
                      "pressure above that at the top (bar)",
                      false,
                      {curve}},
                     curve.largest_difference() / curve.peak(), 0.0005);
}

/// The deck's capillary curve, inverted, at a height in m above the level of free water.
double gas_saturation_at(double height) {
    using namespace published::water_and_co2;
    constexpr double residual = 0.1, strength = 1e4;  // Pa
    const double suction = (water_density - gas_density) * gravity * std::max(height, 0.0);
    return (1 - residual) * (1 - 1 / std::hypot(1, suction / strength));
}

TEST(Equilibrium, TwoPhasesSettleToACapillaryFringe) {
    Deck deck("examples/capillary-fringe");
    deck.run();
    const std::vector<MeshElement> column = deck.mesh();
    const std::vector<SavedElement> saved = deck.saved();

    // The column is closed, so the level is that which keeps the volume of the gas.
    const double free_water_level = root_between(-14, 0, [&](double level) {
        double excess = 0;
        for (const MeshElement& element : column) {
            excess += gas_saturation_at(element.z - level) - 0.4;
        }
        return excess;
    });
    Curve curve{"CO2"};
    for (std::size_t n = 0; n < column.size(); ++n) {
        curve.add(-column[n].z, saved[n].two_phase_gas_saturation(),
                  gas_saturation_at(column[n].z - free_water_level));
    }
    expect_agreement({"capillary-fringe",
                      "capillary equilibrium",
                      "depth (m)",
                      "gas saturation",
                      false,
                      {curve}},
                     curve.largest_difference() / curve.peak(), 0.005);
}

}  // namespace
}  // namespace quarzel::test
