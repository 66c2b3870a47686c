// Which phases an element holds, and what its primary variables then mean.
#pragma once

#include <optional>

#include "model/fluid.h"
#include "model/options.h"
#include "model/rock.h"
#include "properties/co2/sure_solubility.h"
#include "properties/co2/table.h"
#include "properties/fault.h"
#include "properties/states/thermal_terms.h"

namespace quarzel::properties {

/// Solid salt may accompany each of these.
enum class PhaseState { aqueous, two_phase, gas };

/// Added to a saturation that stands in the place of a mass fraction.
inline constexpr double saturation_offset = 10;

/// The most salt that a gas may carry, as a mass fraction.
inline constexpr double salt_trace = 2e-8;

inline bool holds_solid(const PrimaryVariables& x) {
    constexpr double beyond_any_fraction = 1.5;
    return x[variable::salt] > beyond_any_fraction;
}

/// SS.
inline double solid_saturation(const PrimaryVariables& x) {
    return holds_solid(x) ? x[variable::salt] - saturation_offset : 0;
}

inline PhaseState phase_state_of(double gas_saturation, double aqueous_saturation) {
    if (gas_saturation <= 0) return PhaseState::aqueous;
    return aqueous_saturation <= 0 ? PhaseState::gas : PhaseState::two_phase;
}

/// XS: the salt mass fraction of the brine without its CO2, or of the gas where there is no brine.
inline double salt_fraction(PhaseState phases, const PrimaryVariables& x,
                            const ThermalTerms& thermal) {
    if (!holds_solid(x)) return x[variable::salt];
    return phases == PhaseState::gas ? 0 : thermal.halite_solubility;
}

/// Whether the variables are finite, and within the module's range of pressure and temperature.
std::optional<Fault> check_range(const PrimaryVariables& x);

/// An element on its way through one evaluation.
struct WorkingState {
    PhaseState phases = PhaseState::aqueous;
    PrimaryVariables x{};              // XX
    Partition equilibrium;             // that a single phase was tested against
    double previous_gas_pressure = 0;  // where the search for a partial pressure begins, if not 0
    bool is_iterate = false;           // a shorter step would give another state
};

/// The correlations that only some runs come to use, for the version records.
struct Usage {
    bool relative_permeability = false;
    bool outside_table = false;
    bool saturation_line = false;
    bool saturated_co2 = false;
    bool henry_estimate = false;
    bool partial_pressure = false;
    bool steam = false;
};

/// All that the properties of an element depend on, beside its working state.
struct Setting {
    const Options& options;
    const Co2Table& table;
    const SureSolubility& sure_solubility;
    const Rock& rock;
    double porosity;
    const ThermalTerms& thermal;  // at the working temperature
    Usage& usage;

    Co2Cell cell_at(double p) const;
    Partition partition_at(double p, double salt_fraction) const;
};

/// The density of a brine once this mass fraction of CO2 is dissolved in it.
inline double liquid_density(double brine_density, double co2_fraction, const ThermalTerms& thermal,
                             const FluidOptions& options) {
    if (!options.density_depends_on_co2) return brine_density;
    const double co2_density = thermal.dissolved_co2_density;
    return brine_density * co2_density /
           (co2_fraction * brine_density + (1 - co2_fraction) * co2_density);
}

}  // namespace quarzel::properties
