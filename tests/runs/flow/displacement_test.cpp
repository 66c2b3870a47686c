// CO2 displacing brine along a line, against the theory of Buckley and Leverett.
#include "runs/support/bisection.h"
#include "runs/support/comparison.h"
#include "runs/support/deck.h"
#include "runs/support/published_fluids.h"

namespace quarzel::test {
namespace {

using namespace published::brine_and_co2;

constexpr double spacing = 0.5;                                   // m
constexpr double most_gas = 0.8;                                  // the rest is residual brine
constexpr double co2_per_gas = gas_density * (1 - water_in_gas);  // kg/m3
constexpr double co2_per_brine = brine_density * co2_in_brine;    // kg/m3
constexpr double pore_velocity = 4e-4 / co2_per_gas / 0.2;        // m/s

/// The gas's share of the flow, with Corey's curves.
double fractional_flow(double saturation) {
    const double s = 1 - saturation / most_gas;
    const double gas = (1 - s) * (1 - s) * (1 - s * s) / gas_viscosity;
    return gas / (gas + std::pow(s, 4) / brine_viscosity);
}

/// The speed at which a saturation travels, as a multiple of the pore velocity.
double wave_speed(double saturation) {
    return (fractional_flow(saturation + 1e-6) - fractional_flow(saturation - 1e-6)) / 2e-6;
}

/// The front has to saturate the brine that it meets, which moves the foot of the tangent from the
/// origin to (-retardation, -retardation).
double front_saturation() {
    constexpr double retardation = co2_per_brine / (co2_per_gas - co2_per_brine);
    return root_between(0.2, 0.7, [](double s) {
        return wave_speed(s) - (fractional_flow(s) + retardation) / (s + retardation);
    });
}

double saturation_at(double x, double time) {
    const double speed = x / (pore_velocity * time);
    const double front = front_saturation();
    if (speed > wave_speed(front)) return 0;
    return root_between(front, most_gas - 1e-3, [&](double s) { return wave_speed(s) - speed; });
}

/// Where the computed saturation has fallen to half that of the front.
double computed_front(const Curve& curve) {
    const double half = front_saturation() / 2;
    std::size_t i = 1;
    while (curve.computed.at(i) > half) ++i;
    return curve.x[i] -
           spacing * (half - curve.computed[i]) / (curve.computed[i - 1] - curve.computed[i]);
}

TEST(Displacement, TheFrontIsThatOfBuckleyLeverettWithDissolution) {
    Comparison comparison{"buckley-leverett", "Buckley-Leverett", "distance from the inlet (m)",
                          "gas saturation"};
    double error = 0;
    for (const int days : {25, 45}) {
        const double time = days * 86400.0;
        Deck deck("examples/buckley-leverett");
        deck.set_end_time(time);
        deck.run();
        const std::vector<SavedElement> saved = deck.saved();

        // The theory does not know the evaporation in the first element.
        Curve curve{"day " + std::to_string(days)};
        for (int n = 1; n < 198; ++n) {
            const double x = (n + 0.5) * spacing;
            curve.add(x, saved.at(n).two_phase_gas_saturation(), saturation_at(x, time));
        }
        EXPECT_LT(curve.mean_difference(), 0.01);
        const double front = wave_speed(front_saturation()) * pore_velocity * time;
        error = std::max(std::abs(computed_front(curve) / front - 1), error);
        comparison.curves.push_back(curve);
    }
    expect_agreement(comparison, error, 0.03);
}

}  // namespace
}  // namespace quarzel::test
