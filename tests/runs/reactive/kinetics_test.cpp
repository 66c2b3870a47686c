// First-order rate laws, with their activation energy, their pH factor and a seed to grow on,
// against their closed forms.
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

    /// dm/dt = k A (1 - m/K) from m = `start`, with the area A per kg of water of a solid whose
    /// given share is quartz, and a factor on the rate constant.
    double silica_after(double seconds, double start = 0, double quartz_share = 1,
                        double factor = 1) const {
        const double rate_constant = 1e-13 * std::exp(-60e3 / 8.314 * (1 / kelvin - 1 / 298.15));
        const double area = 3e4 * 0.75 * quartz_share / (0.25 * water_density);
        return solubility() + (start - solubility()) *
                                  std::exp(-factor * rate_constant * area * seconds / solubility());
    }
};

constexpr Batch batches[] = {{"HOT 1", "100 °C", 373.15, -3.0294, 958.8},
                             {"WAR 1", "60 °C", 333.15, -3.4433, 983.6},
                             {"COL 1", "25 °C", 298.15, -3.9993, 997.5}};

TEST(Kinetics, QuartzDissolvesTowardsItsSolubility) {
    ReactiveDeck deck("examples/kinetic-dissolution");
    deck.run_cleanly();

    Comparison comparison{"kinetic-dissolution", "closed form", "time (days)",
                          "dissolved silica (mmol/kg)"};
    double error = 0;
    for (const Batch& batch : batches) {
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

/// The time series of one block: seconds, pH and dissolved silica (mol/kg).
struct Silica {
    std::vector<double> seconds, ph, molality;
};

Silica silica_of(const ReactiveDeck& deck, const Batch& batch) {
    const Table series = deck.series(batch.block);
    Silica silica{series.column("Time(yr)"), series.column("pH"), series.column("SiO2(aq)")};
    for (double& time : silica.seconds) time *= 86400 * 365.25;
    return silica;
}

TEST(Kinetics, AcidSpeedsTheDissolutionByItsPowerOfTheHydrogenIon) {
    // Below pH 6 the rate constant grows by the square root of the activity of H+ over 1e-6.
    ReactiveDeck deck("examples/kinetic-dissolution");
    deck.edit("chemical.inp", "    1.e-13   0  1. 1.  60.", "    1.e-13   1  1. 1.  60.");
    deck.edit("chemical.inp", "dissolution: k25 option eta theta Ea b a c\n",
              "dissolution: k25 option eta theta Ea b a c\n    6.  0.5  14.  0.\n");
    // Steps short enough for the faster approach at 100 °C.
    deck.edit("flow.inp", "     1000.    20000.", "     1000.     5000.");
    deck.run_cleanly();

    for (const Batch& batch : batches) {
        const Silica silica = silica_of(deck, batch);
        ASSERT_GT(silica.seconds.size(), 3);
        for (std::size_t i = 1; i < silica.seconds.size(); ++i) {
            const double factor = std::pow(10, 0.5 * (6 - silica.ph[i]));
            const double expected = batch.silica_after(silica.seconds[i], 0, 1, factor);
            EXPECT_NEAR(silica.molality[i], expected, 0.01 * batch.solubility()) << batch.label;
        }
    }
}

TEST(Kinetics, QuartzGrowsOnItsSeedFromASupersaturatedWater) {
    // The blocks hold no quartz; the seed gives it the area of a hundredth of the solid.
    ReactiveDeck deck("examples/kinetic-dissolution");
    deck.edit("chemical.inp", "'Quartz'  1 1 0 0", "'Quartz'  1 3 0 0");
    deck.edit("chemical.inp", "dissolution: k25 option eta theta Ea b a c\n",
              "dissolution: k25 option eta theta Ea b a c\n"
              "    1.e-13   0  1. 1.  60.  0. 0. 0.  1.e-2  0\n    0. 0. 0.\n");
    deck.edit("chemical.inp", "'SiO2(aq)'  1     1.e-10   1.e-10",
              "'SiO2(aq)'  1     4.e-3    4.e-3 ");
    deck.edit("chemical.inp", "'Quartz'  1.  0", "'Quartz'  0.  0");
    deck.run_cleanly();

    for (const Batch& batch : batches) {
        const Silica silica = silica_of(deck, batch);
        ASSERT_GT(silica.seconds.size(), 3);
        EXPECT_LT(silica.molality.back(), 0.99 * 4e-3) << batch.label << " grows no quartz";
        for (std::size_t i = 0; i < silica.seconds.size(); ++i) {
            const double expected = batch.silica_after(silica.seconds[i], 4e-3, 0.01);
            EXPECT_NEAR(silica.molality[i], expected, 0.01 * (4e-3 - expected)) << batch.label;
        }
    }
}

}  // namespace
}  // namespace quarzel::test
