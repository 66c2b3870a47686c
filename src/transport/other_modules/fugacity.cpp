/*
 * Evaluates fitted fugacity coefficients for the gases of a block, where the fluid module calls
 * for fits. Gases without a fit, and all gases under other modules, keep the ideal value of 1.
 */
#include "transport/other_modules/fugacity.h"

#include <algorithm>
#include <cmath>

#include "model/units.h"
#include "records/error.h"
#include "transport/module_rules.h"

namespace quarzel::transport {
namespace {

// The values stand in the order a to f of `VirialFit`; the first three multiply P and the last
// three P^2 / 2.
constexpr VirialFit co2_fit{-1430.87, 3.598, -0.00227376, 3.47644, -0.0104247, 8.46271e-06};
constexpr VirialFit methane_fit{-537.779, 1.54946, -0.000927827, 1.20861, -0.00370814, 3.33804e-06};
constexpr VirialFit hydrogen_fit{-12.5908,   0.259789,     -7.2473e-05,
                                 0.00471947, -2.69962e-05, 2.15622e-08};

}  // namespace

// At zero pressure the exponent vanishes and the result is 1. With `co2_fit` at 10 bar and 300 K
// the exponent is about -0.0618 + 0.0006, which gives about 0.94.
double VirialFit::fugacity_coefficient(double pressure, double temperature) const {
    const double t = temperature;
    return std::exp((a / (t * t) + b / t + c) * pressure +
                    (d / (t * t) + e / t + f) * pressure * pressure / 2);
}

void find_fugacity_coefficients(ReactiveModel model, const ElementFlow& fluid, Printer& run_log,
                                std::span<double> coefficients) {
    std::ranges::fill(coefficients, 1.0);
    if (!has_fugacity_fits(model.flow.module)) return;

    const chemistry::SpecialSpecies& special = model.system.special;
    // The fit outlives each turn of the loop, so the order of the gases matters to SO2. If no
    // fitted gas precedes it, the coefficients are still zero and the result is exp(0) = 1.
    VirialFit fit;  // SO2 has none of its own and takes that of the gas before it
    for (std::size_t g = 0; g < coefficients.size(); ++g) {
        if (g == special.co2_gas || g == special.h2s_gas) {
            fit = co2_fit;
        } else if (g == special.ch4_gas) {
            fit = methane_fit;
        } else if (g == special.h2_gas) {
            fit = hydrogen_fit;
        } else if (g != special.so2_gas) {
            continue;
        }
        coefficients[g] =
            fit.fugacity_coefficient(fluid.pressure / pascals_per_bar, kelvin(fluid.temperature));
        // The negated test also catches NaN, which would pass a check for values that are too low
        // or too high.
        if (!(coefficients[g] > 0 && coefficients[g] <= 1)) {
            run_log.print_free("There is a problem with fugacity coefficient");
            throw Error("the fugacity coefficient of " + model.system.gases[g].name + " is " +
                        shortest_text(coefficients[g]) + ", outside (0, 1]");
        }
    }
}

void note_fugacity_units(ReactiveModel model, VersionLog& versions) {
    const FluidModule module = model.flow.module;
    // Nothing is noted when no gas needs a coefficient or the flow supplies it.
    if (model.system.gases.empty() || flow_gives_fugacity(module)) return;
    versions.note("GAS_FUGA_COE", "select the fugacity coefficient of a gas");
    if (has_fugacity_fits(module)) {
        versions.note("GASFUGFUNCTION", "evaluate a fugacity coefficient");
    }
}

}  // namespace quarzel::transport
