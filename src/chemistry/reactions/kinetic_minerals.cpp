/*
 * Turns the rates of the kinetic minerals into sources on the right side of the mass balances and
 * into derivatives in the matrix. For an iteration, add_to has evaluate find the Omega and then
 * the rate of each entry, stores both in the solution, and lets one of two routines fill the
 * matrix. The entries hold the rate constants, so set_temperature must run before add_to and again
 * when the temperature changes. They also carry the damping state from one iteration to the next,
 * which evaluate resets at the start of a block.
 */
#include "chemistry/reactions/kinetic_minerals.h"

#include <algorithm>
#include <cmath>

namespace quarzel::chemistry {

using Affinity = Kinetics::Affinity;
using Direction = Kinetics::Direction;

// Under a power law a ratio of 25000 comes back as 10000; under another affinity it stays 25000.
double capped_saturation_ratio(const Kinetics& kinetics, double ratio) {
    constexpr double cap = 10000;
    return kinetics.affinity == Affinity::power_law && ratio > cap ? cap : ratio;
}

// Entries point into the system's minerals, so the system must outlive this object and its
// minerals must not move.
KineticMinerals::KineticMinerals(const ChemicalSystem& system, Derivatives derivatives)
    : system_(system),
      analytic_(derivatives == Derivatives::analytic),
      entries_(system.kinetic_count()) {
    const std::size_t first = system.equilibrium_count;
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        Entry& entry = entries_[k];
        // Kinetic minerals come after those at equilibrium: with five of the latter, entry 2 is
        // mineral 7.
        entry.mineral = first + k;
        entry.kinetics = &system.minerals[entry.mineral].kinetics.value();
        entry.dissolution.of_mechanisms.resize(entry.kinetics->dissolution.mechanisms.size());
        entry.precipitation.of_mechanisms.resize(entry.kinetics->precipitation.mechanisms.size());
    }
    for (const auto& minerals : system.solid_solutions) {
        std::vector<std::size_t> members;
        for (const std::size_t mineral : minerals) {
            // Members at equilibrium have no entry here and are left out, so they do not count in
            // the sum of Omegas that rate_of takes.
            if (mineral >= first) members.push_back(mineral - first);
        }
        // The list includes the entry itself, as the sum over the solid solution needs its own
        // Omega too.
        for (const std::size_t k : members) entries_[k].end_members = members;
    }
}

// The equilibria of the solution must already be at the same temperature, since log K and the
// thresholds are read from them.
void KineticMinerals::set_temperature(const Solution& solution) {
    const auto set = [&](Constants& constants, const RateLaw& law) {
        constants.plain = rate_constant(law, solution.temperature);
        for (std::size_t i = 0; i < law.mechanisms.size(); ++i) {
            const Mechanism& mechanism = law.mechanisms[i];
            constants.of_mechanisms[i] =
                mechanism.k25 * arrhenius_factor(mechanism.activation_energy, solution.temperature);
        }
    };
    for (Entry& entry : entries_) {
        set(entry.dissolution, entry.kinetics->dissolution);
        set(entry.precipitation, entry.kinetics->precipitation);
        // This replaces the plain constant set just above and needs the dissolution constant to be
        // ready. With a log K of 2, precipitation gets a hundredth of it. The constants of the
        // mechanisms keep their own values.
        if (entry.kinetics->precipitation_from_dissolution) {
            const double log_k = solution.equilibria.minerals[entry.mineral].log_k();
            entry.precipitation.plain = entry.dissolution.plain / ten_to(log_k);
        }
        // A threshold of 0 in log10 units becomes exactly 1, which damped_omega tests for by
        // equality.
        entry.threshold = ten_to(solution.equilibria.thresholds[entry.mineral]);
    }
}

void KineticMinerals::add_to(const BlockProblem& block, int iteration, Solution& solution,
                             DenseSystem& equations) {
    if (entries_.empty()) return;
    evaluate(block, iteration, solution);
    const double exposure = block.time_step * solution.water_mass;  // from a rate to moles
    for (std::size_t k = 0; k < entries_.size(); ++k) {
        const Entry& entry = entries_[k];
        // add_differences overwrites the rates of the entries, so this copy is the base value that
        // it subtracts.
        solution.rate[k] = entry.rate.value;
        // This is the undamped Omega. With analytic rates under a power law the cap holds the
        // index to about 4.
        solution.saturation_index[entry.mineral] = log_ten(entry.omega);
        for (const auto [primary, coefficient] : system_.minerals[entry.mineral].reaction.terms) {
            equations.right_side(primary) += coefficient * exposure * entry.rate.value;
        }
    }
    if (analytic_) {
        add_analytic_derivatives(exposure, equations);
    } else {
        add_differences(block, iteration, solution, equations);
    }
}

// All Omegas are found before the first rate, because a member of a solid solution needs those of
// its fellow members.
void KineticMinerals::evaluate(const BlockProblem& block, int iteration, const Solution& solution) {
    for (Entry& entry : entries_) {
        if (iteration <= 1) {
            entry.previous_omega = 1;
            entry.crossings = 0;
        }
        const double ratio = solution.equilibria.minerals[entry.mineral].ratio(solution.activities);
        entry.omega = analytic_ ? capped_saturation_ratio(*entry.kinetics, ratio) : ratio;
    }
    for (Entry& entry : entries_) entry.rate = rate_of(entry, block, solution);
}

/// A rate that stops at saturation can make the iteration swing about it. After five such swings
/// Omega is led towards 1 whatever the water says.
double KineticMinerals::Entry::damped_omega() {
    constexpr int most_crossings = 5;
    constexpr double damping = 1.1;  // each iteration leaves an eleventh of the distance to 1
    // With no gap at saturation and precipitation allowed, the rate can change sign there, so
    // Omega is used as it is.
    if (kinetics->direction != Direction::dissolution_only && threshold == 1) return omega;
    // Since previous_omega starts at 1, a mineral that is supersaturated from the start does not
    // count as a crossing.
    if (omega >= 1 && previous_omega < 1) ++crossings;
    // Damping begins at the sixth crossing, where previous_omega is below 1, and so nears 1 from
    // below: 0.5 becomes about 0.955, then about 0.996.
    previous_omega =
        crossings > most_crossings ? previous_omega + (1 - previous_omega) / damping : omega;
    return previous_omega;
}

// Picks the side of saturation from the damped Omega, corrects for a solid solution, then applies
// the window and the limit of supply. An empty Rate means that the mineral is at rest.
KineticMinerals::Rate KineticMinerals::rate_of(Entry& entry, const BlockProblem& block,
                                               const Solution& solution) {
    const double omega = entry.damped_omega();
    const double amount = block.mineral[entry.mineral];
    const double area = block.reactive_area[entry.mineral - system_.equilibrium_count];

    Rate rate;
    if (omega < 1) {
        // The analytic way needs no test of the amount here: with nothing left, the limit at the
        // end brings a positive rate to 0.
        const bool may_dissolve = entry.kinetics->direction != Direction::precipitation_only &&
                                  (analytic_ || amount >= negligible_amount);
        if (may_dissolve) rate = dissolving(entry, omega, area, solution);
    } else if (omega > entry.threshold && may_precipitate(*entry.kinetics, solution)) {
        rate = precipitating(entry, omega, area, solution);
    }

    // A member of a solid solution is at rest when its Omega equals its share of the sum. The
    // window between saturation and the threshold, in which nothing reacts, may then go by that
    // sum.
    double window_omega = omega;
    if (!entry.end_members.empty()) {
        double sum = 0;
        for (const std::size_t k : entry.end_members) sum += entries_[k].omega;
        if (rate.affinity != 0) {
            // Dividing by F leaves the rate constant times area and pH factor, and the absolute
            // value drops the sign of precipitation. Take Omegas of 0.3 and 0.5 and an F of 1 -
            // Omega: the first has a share of 0.375, so its factor is 0.7 + 0.375 - 1 = 0.075. It
            // would be 0 if the sum were 1.
            rate.value += (omega / sum - 1) * std::abs(rate.value / rate.affinity);
        }
        if (analytic_) window_omega = sum;
    }
    // With a threshold of 1.26, members at 0.4 and 0.7 rest under the analytic rules, as their sum
    // is 1.1, though each alone would dissolve.
    if (window_omega >= 1 && window_omega <= entry.threshold) return {};

    // No more can dissolve in the step than is there.
    const double exposure =
        block.time_step * block.porosity * block.liquid_saturation * solution.water_mass;
    // Precipitation is negative and passes unchanged. An amount of 0.01 and an exposure of 100
    // allow at most 0.0001.
    rate.value = std::min(rate.value, amount / exposure);
    // The empty Rate clears the slopes as well, so a mineral at rest adds nothing to the matrix.
    return rate.value == 0 ? Rate{} : rate;
}

KineticMinerals::Rate KineticMinerals::dissolving(const Entry& entry, double omega, double area,
                                                  const Solution& solution) const {
    const RateLaw& law = entry.kinetics->dissolution;
    // With numerical derivatives a logarithmic mineral follows the power law instead.
    const bool logarithmic = analytic_ && entry.kinetics->affinity == Affinity::logarithmic;
    const Factor affinity =
        logarithmic ? logarithmic_affinity(law, omega) : undersaturation_power(law, omega);
    return combined(law, entry.dissolution, affinity, area, solution);
}

KineticMinerals::Rate KineticMinerals::precipitating(const Entry& entry, double omega, double area,
                                                     const Solution& solution) const {
    const RateLaw& law = entry.kinetics->precipitation;
    Factor affinity;
    // The steep form goes before the affinity and holds for both kinds of derivatives. It takes no
    // threshold itself; rate_of has already checked that.
    if (entry.kinetics->steep_precipitation) {
        affinity = steep_supersaturation(law, omega);
    } else if (analytic_ && entry.kinetics->affinity == Affinity::logarithmic) {
        affinity = logarithmic_affinity(law, omega);
    } else {
        affinity = supersaturation_power(law, omega, entry.threshold);
    }
    // The negative area makes the rate and its slope by Omega those of a loss from the water.
    return combined(law, entry.precipitation, affinity, -area, solution);
}

bool KineticMinerals::may_precipitate(const Kinetics& kinetics, const Solution& solution) const {
    if (kinetics.direction == Direction::dissolution_only) return false;
    if (!kinetics.equilibrium_twin) return true;
    const std::size_t twin = *kinetics.equilibrium_twin;
    // The twin precipitates at equilibrium once above its threshold, so the kinetic mineral may do
    // so only up to there. The index of the twin must be set before add_to is called.
    return !analytic_ && solution.saturation_index[twin] <= solution.equilibria.thresholds[twin];
}

/// The area carries the sign of the rate.
KineticMinerals::Rate KineticMinerals::combined(const RateLaw& law, const Constants& constants,
                                                Factor affinity, double area,
                                                const Solution& solution) const {
    // The powers of one mechanism add up; they do not multiply (RATE_SPECIES).
    double k = constants.plain;
    for (std::size_t i = 0; i < law.mechanisms.size(); ++i) {
        for (const auto [species, exponent] : law.mechanisms[i].powers) {
            // A constant of 2 with activities 0.1 and 0.3, both to the power 1, adds 0.2 + 0.6 =
            // 0.8. A mechanism without powers adds nothing.
            k += constants.of_mechanisms[i] * raised(activity_of(species, solution), exponent);
        }
    }
    Factor ph{1, 0};
    if (law.ph_dependence && system_.special.hydrogen_ion) {
        ph = ph_factor(*law.ph_dependence, activity_of(*system_.special.hydrogen_ion, solution));
    }
    const double scale = k * area * ph.value;
    // The pH slope is logarithmic and stays unscaled; whoever uses it multiplies by the rate.
    return {scale * affinity.value, scale * affinity.slope, ph.slope, affinity.value};
}

double KineticMinerals::activity_of(std::size_t species, const Solution& solution) const {
    // Primary species are numbered first, and their activities are stored directly.
    if (species < system_.primary_count) return solution.activities[species];
    return solution.activity_coefficient[species] * solution.molality[species];
}

void KineticMinerals::add_analytic_derivatives(double exposure, DenseSystem& equations) const {
    const auto hydrogen_ion = system_.as_primary(system_.special.hydrogen_ion);
    const std::size_t water = system_.special.water;
    for (const Entry& entry : entries_) {
        const Rate& rate = entry.rate;
        const std::vector<Term>& terms = system_.minerals[entry.mineral].reaction.terms;
        for (const Term& released : terms) {
            const double moles = released.coefficient * exposure;
            // What a mineral gives grows with the mass of water, whether water takes part or not.
            equations(released.primary, water) -= moles * rate.value;
            for (const Term& varied : terms) {
                // The column of water stands for its mass, so a change of its activity has no
                // place there.
                if (varied.primary == water) continue;
                // The coefficient is d(ln Omega)/d(ln activity): with -2, a rise of 1 % lowers ln
                // Omega by about 0.02. The sign is minus because the matrix holds the negative
                // derivative of the right side.
                equations(released.primary, varied.primary) -=
                    moles * varied.coefficient * rate.omega_slope;
            }
            if (hydrogen_ion) {
                equations(released.primary, *hydrogen_ion) -= moles * rate.value * rate.ph_slope;
            }
        }
    }
}

void KineticMinerals::add_differences(const BlockProblem& block, int iteration, Solution& solution,
                                      DenseSystem& equations) {
    constexpr double relative_step = 1e-7;
    const double exposure = block.time_step * solution.water_mass;
    for (std::size_t varied = 0; varied < system_.primary_count; ++varied) {
        // The unknown of water is its mass, which the sources grow with, not its activity.
        double growth = 1;
        if (varied == system_.special.water) {
            const double mass = solution.water_mass;
            growth += relative_step;
            // If the rate does not depend on the mass, the slope is the rate itself. If the amount
            // limits it, the larger mass lowers the rate by the same growth, and the slope is
            // about 0.
            solution.water_mass = growth * mass;
            evaluate(block, iteration, solution);
            solution.water_mass = mass;
        } else {
            const double activity = solution.activities[varied];
            // The step is relative, so the quotient is a derivative by the relative change, as in
            // the analytic matrix. Powers of primary species in the mechanisms are included.
            solution.activities.set(varied, activity + relative_step * activity);
            evaluate(block, iteration, solution);
            // This must be undone before the next primary is varied; set also restores the
            // reciprocal.
            solution.activities.set(varied, activity);
        }

        for (std::size_t k = 0; k < entries_.size(); ++k) {
            const double slope =
                (growth * entries_[k].rate.value - solution.rate[k]) / relative_step;
            for (const Term& released : system_.minerals[entries_[k].mineral].reaction.terms) {
                equations(released.primary, varied) -= released.coefficient * exposure * slope;
            }
        }
    }
}

}  // namespace quarzel::chemistry
