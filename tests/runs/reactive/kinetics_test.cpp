// A first-order rate law, with its activation energy, against its closed form.
#include <algorithm>
#include <cmath>

#include "runs/support/comparison.h"
#include "runs/support/reactive_deck.h"

namespace quarzel::test {
namespace {

struct Batch {
    const char* block;
    const char* label;
    double kelvin;
    double log_solubility;  // as tabulated in thermo.dat
    double water_density;   // kg/m3 at 10 bar

    double solubility() const { return std::pow(10, log_solubility); }

    /// dm/dt = k A (1 - m/K), with the area A per kg of water.
    double silica_after(double seconds) const {
        const double rate_constant = 1e-13 * std::exp(-60e3 / 8.314 * (1 / kelvin - 1 / 298.15));
        const double area = 3e4 * 0.75 / (0.25 * water_density);
        return -solubility() * std::expm1(-rate_constant * area * seconds / solubility());
    }
};

TEST(Kinetics, QuartzDissolvesTowardsItsSolubility) {
    ReactiveDeck deck("examples/kinetic-dissolution");
    deck.run_cleanly();

    Comparison comparison{"kinetic-dissolution", "closed form", "time (days)",
                          "dissolved silica (mmol/kg)"};
    double error = 0;
    for (const Batch batch : {Batch{"HOT 1", "100 °C", 373.15, -3.0294, 958.8},
                              Batch{"WAR 1", "60 °C", 333.15, -3.4433, 983.6},
                              Batch{"COL 1", "25 °C", 298.15, -3.9993, 997.5}}) {
        const Table series = deck.series(batch.block);
        const std::vector<double> years = series.column("Time(yr)");
        const std::vector<double> silica = series.column("SiO2(aq)");
        Curve curve{batch.label};
        for (std::size_t i = 0; i < years.size(); ++i) {
            const double days = 365.25 * years[i];
            curve.add(days, 1e3 * silica[i], 1e3 * batch.silica_after(86400 * days));
        }
        error = std::max(curve.largest_difference() / curve.peak(), error);
        comparison.curves.push_back(curve);
    }
    expect_agreement(comparison, error, 0.01);
}

}  // namespace
}  // namespace quarzel::test
