/*
 * Prepares each reaction for a fast Q/K, as a product of up to eight stored factors where possible
 * and by logarithms otherwise. Equilibria builds one law per reaction of the system, and
 * set_temperature must then supply the constants before the ratios mean anything.
 */
#include "chemistry/reactions/mass_action.h"

#include <algorithm>

#include "chemistry/reactions/equilibrium_constants.h"

namespace quarzel::chemistry {

// Keeps a pointer, so the reaction must outlive the law. For 2 A - B the slots are A, A and 1/B,
// and the rest stay at the factor one.
MassAction::MassAction(const Reaction& reaction) : reaction_(&reaction) {
    std::size_t used = 0;
    for (const auto [primary, coefficient] : reaction.terms) {
        const double repeats = std::abs(coefficient);
        // A coefficient of 0.5, or a ninth factor, sends the whole reaction to the logarithms;
        // slots already filled are then of no effect.
        if (repeats != std::floor(repeats) || repeats > static_cast<double>(most_factors - used)) {
            is_short_product_ = false;
            return;
        }
        const std::size_t slot = coefficient > 0 ? Activities::slot_of(primary)
                                                 : Activities::reciprocal_slot_of(primary);
        const auto count = static_cast<std::size_t>(repeats);
        std::fill_n(slots_.begin() + used, count, static_cast<std::uint32_t>(slot));
        used += count;
    }
}

void MassAction::set_log_k(double log_k) {
    log_k_ = log_k;
    // The 0 makes the plain product 0, which is_safe rejects, so ratio and log_ratio turn to the
    // logarithms.
    reciprocal_k_ = is_short_product_ ? ten_to(-log_k) : 0;
}

double MassAction::sum_of_logarithms(const Activities& activities) const {
    double log_q = 0;
    for (const auto [primary, coefficient] : reaction_->terms) {
        log_q += coefficient * log_ten(activities[primary]);
    }
    return log_q - log_k_;
}

// Each family keeps the order of the system, so the same index finds a mineral, its law and its
// threshold.
Equilibria::Equilibria(const ChemicalSystem& system) : thresholds(system.minerals.size()) {
    for (const Reaction& reaction : system.complexes) complexes.emplace_back(reaction);
    for (const Mineral& mineral : system.minerals) minerals.emplace_back(mineral.reaction);
    for (const Gas& gas : system.gases) gases.emplace_back(gas.reaction);
    for (const SurfaceComplex& complex : system.surface_complexes) {
        surface_complexes.emplace_back(complex.reaction);
    }
}

void Equilibria::set_temperature(const ChemicalSystem& system, double temperature) {
    // With a database range of 0 to 300, a temperature of 350 gives log K at 300 but thresholds at
    // 350.
    const FitTemperature in_range(temperature > system.highest_temperature
                                      ? system.highest_temperature
                                      : std::max(temperature, system.lowest_temperature));
    for (auto* family : {&complexes, &minerals, &gases, &surface_complexes}) {
        for (MassAction& law : *family) law.set_log_k(in_range.log_k(law.reaction().log_k));
    }
    for (std::size_t m = 0; m < thresholds.size(); ++m) {
        thresholds[m] = threshold_at(system.minerals[m].threshold, temperature);
    }
}

}  // namespace quarzel::chemistry
