/*
 * Evaluates the temperature fits of all reactions and the precipitation thresholds of the
 * minerals. The powers and logarithm of the temperature are computed once and shared by the fits,
 * and the results land in tables with the same indices as the reactions in the system.
 */
#include "chemistry/equilibrium_constants.h"

#include <algorithm>
#include <cmath>

#include "model/units.h"

namespace quarzel::chemistry {
namespace {

/// The functions of the absolute temperature that every fit uses.
struct FitArguments {
    explicit FitArguments(double celsius)
        : t(kelvin(celsius)), ln_t(std::log(t)), inverse_t(1 / t) {}

    double log_k(const LogKFit& fit) const {
        return fit.a * ln_t + fit.b + fit.c * t + fit.d * inverse_t +
               fit.e * (inverse_t * inverse_t);
    }

    // The order of declaration matters: t is initialised first, and the other two are computed
    // from it.
    double t, ln_t, inverse_t;
};

}  // namespace

// Takes the temperature as given, without holding it to the range of the database as evaluate()
// does.
double log_k_at(const LogKFit& fit, double temperature) {
    return FitArguments(temperature).log_k(fit);
}

// A zero for either limit switches the shrinking off. With base 0.5 and limits 25 and 125, the
// result is 0.5 up to 25, about 0.05 at 75 and about 0.005 at 125; beyond that it goes on falling.
double threshold_at(const Threshold& threshold, double temperature) {
    constexpr double ln_hundred = 4.61;
    const auto [base, lower, upper] = threshold;
    if (lower == 0 || upper == 0 || temperature <= lower) return base;
    return base * std::exp(-ln_hundred * (temperature - lower) / (upper - lower));
}

EquilibriumConstants::EquilibriumConstants(const ChemicalSystem& system)
    : complexes(system.complexes.size()),
      minerals(system.minerals.size()),
      gases(system.gases.size()),
      surface_complexes(system.surface_complexes.size()),
      thresholds(system.minerals.size()) {}

// The loops run over the sizes fixed at construction, so the system must be the one given there.
void EquilibriumConstants::evaluate(const ChemicalSystem& system, double temperature) {
    const FitArguments at(temperature > system.highest_temperature
                              ? system.highest_temperature
                              : std::max(temperature, system.lowest_temperature));
    for (std::size_t k = 0; k < complexes.size(); ++k) {
        complexes[k] = at.log_k(system.complexes[k].log_k);
    }
    for (std::size_t m = 0; m < minerals.size(); ++m) {
        minerals[m] = at.log_k(system.minerals[m].reaction.log_k);
        thresholds[m] = threshold_at(system.minerals[m].threshold, temperature);
    }
    for (std::size_t g = 0; g < gases.size(); ++g) {
        gases[g] = at.log_k(system.gases[g].reaction.log_k);
    }
    for (std::size_t s = 0; s < surface_complexes.size(); ++s) {
        surface_complexes[s] = at.log_k(system.surface_complexes[s].reaction.log_k);
    }
}

}  // namespace quarzel::chemistry
