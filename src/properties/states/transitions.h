// Phases come and go, and the primary variables switch with them.
#pragma once

#include <optional>
#include <vector>

#include "properties/element_fluid.h"
#include "properties/states/phase_state.h"

namespace quarzel::properties {

struct Transition {
    enum class Kind {
        gas_evolves,
        gas_disappears,
        liquid_evolves,
        liquid_disappears,
        salt_precipitates,
        solid_disappears,
        salt_overshoots,  // an iteration took the salt mass fraction to 1 or more
    };

    Kind kind;
    double value;         // of the variable that crossed a limit
    double limit = 0;     // where it depends on the state
    double pressure = 0;  // Pa

    bool changes_fluid_phases() const {
        using enum Kind;
        return kind == gas_evolves || kind == gas_disappears || kind == liquid_evolves ||
               kind == liquid_disappears;
    }
};

/// Catches a salt variable that an iteration has thrown out of its range.
std::optional<Fault> limit_salt_increase(PrimaryVariables& x, const FluidProperties& previous,
                                         std::vector<Transition>& transitions);

/// Takes an element from the phase state of its previous evaluation to the one that its variables
/// call for, and appends what happened to `transitions`. A switched variable lands just inside its
/// new state.
WorkingState switch_phases(const Setting& setting, const PrimaryVariables& x,
                           const ElementFluid& previous, std::vector<Transition>& transitions);

/// The state of an element whose variables have converged, and so tell their own phases.
WorkingState converged_state(const Setting& setting, const PrimaryVariables& x);

}  // namespace quarzel::properties
