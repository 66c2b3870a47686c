// Wells that draw water from a porous and from a fractured reservoir.
#include <numbers>

#include "runs/support/bisection.h"
#include "runs/support/comparison.h"
#include "runs/support/deck.h"
#include "runs/support/published_fluids.h"

namespace quarzel::test {
namespace {

using std::numbers::pi;
namespace water = published::warm_water;

/// The drawdown in Pa around the well of examples/line-source.
double line_source_drawdown(double radius, double time) {
    constexpr double rate = 5 / water::density;  // m3/s
    constexpr double mobility = 1e-13 / water::viscosity;
    constexpr double thickness = 20;
    // Mobility over storage, where storage is the porosity of 0.2 times the sum of the
    // compressibilities of the pores and of the water. The rate above is 5 kg/s turned into a
    // volume, because the solution works in volumes.
    constexpr double diffusivity = mobility / (0.2 * (2e-9 + water::compressibility));
    // The well function of u is -Ei(-u), and std::expint is Ei, hence both minus signs: the
    // drawdown comes out positive, and it grows with time as u falls.
    return -std::expint(-radius * radius / (4 * diffusivity * time)) * rate /
           (4 * pi * mobility * thickness);
}

TEST(Wells, PumpingFollowsTheLineSourceSolution) {
    Comparison comparison{"line-source", "line-source solution", "distance from the well (m)",
                          "drawdown (bar)", true};
    double error = 0;
    for (const int days : {1, 3, 10}) {
        const double time = days * 86400.0;
        Deck deck("examples/line-source");
        deck.set_end_time(time);
        deck.run();
        const std::vector<MeshElement> rings = deck.mesh();
        const std::vector<SavedElement> saved = deck.saved();

        Curve curve{"day " + std::to_string(days)};
        for (std::size_t n = 0; n < rings.size(); ++n) {
            if (rings[n].x < 1) continue;  // the innermost rings stand for the well
            // The drawdown is taken from the initial 2e7 Pa and plotted in bar: a saved 1.99e7 Pa
            // gives 1. Mesh and saved elements are paired by index, so both lists must keep the
            // same order.
            curve.add(rings[n].x, (2e7 - saved[n].primary[variable::pressure]) / 1e5,
                      line_source_drawdown(rings[n].x, time) / 1e5);
        }
        error = std::max(curve.largest_difference() / curve.peak(), error);
        comparison.curves.push_back(curve);
    }
    expect_agreement(comparison, error, 0.01);
}

/// The share of its yield that a slab has given up through a resistance at its faces. The time is
/// in units of half-width^2 / diffusivity, and the conductance is in those of the half slab.
double drained_share_of_slab(double time, double conductance) {
    double share = 1;
    for (int n = 0; n < 200; ++n) {
        // Each interval from n pi to (n + 1/2) pi holds one root. At its lower end b tan b is 0,
        // which leaves -conductance; towards its upper end the tangent grows without bound.
        // Stopping 1e-9 short keeps the bracket off the pole, where the sign would flip.
        const double beta = root_between(n * pi, (n + 0.5) * pi - 1e-9,
                                         [&](double b) { return b * std::tan(b) - conductance; });
        const double square = beta * beta;
        share -= 2 * conductance * conductance * std::exp(-square * time) /
                 (square * (square + conductance * conductance + conductance));
    }
    return share;
}

TEST(Wells, AFracturedReservoirDrainsLikeItsSlabsOfMatrix) {
    constexpr double volume = 300 * 300 * 50;
    constexpr double half_width = 40;
    constexpr double permeability = 4e-18;
    constexpr double productivity_index = 8e-14;
    constexpr double storage = 0.1 * (5e-9 + water::compressibility);  // 1/Pa
    constexpr double yield = volume * water::density * storage * 2e6;  // kg
    constexpr double diffusivity = permeability / (water::viscosity * storage);
    // Each half slab of 40 m drains through one face, so the area is 4.5e6 / 40 = 112500 m2. The
    // conductance is then 8e-14 x 40 / (4e-18 x 112500), about 7.1.
    constexpr double face_area = volume / half_width;
    constexpr double conductance = productivity_index * half_width / (permeability * face_area);

    Deck deck("examples/fractured-reservoir");
    deck.run();
    const std::vector<Balance> balances = deck.balances();
    ASSERT_EQ(balances.size(), 13);

    Curve curve{"water produced"};
    for (const Balance& balance : balances) {
        if (balance.time == 0) continue;
        // What the well has produced is what the reservoir has lost since the first balance. That
        // balance is the reference, so the one at time 0 adds no point to the curve.
        const double produced =
            balances.front().total[component::water] - balance.total[component::water];
        const double time = diffusivity * balance.time / (half_width * half_width);
        curve.add(balance.time / 86400, produced / 1000,
                  yield * drained_share_of_slab(time, conductance) / 1000);
    }
    expect_agreement(
        {"fractured-reservoir", "series for a slab", "time (days)", "mass (t)", true, {curve}},
        curve.largest_difference() / curve.peak(), 0.01);
}

}  // namespace
}  // namespace quarzel::test
