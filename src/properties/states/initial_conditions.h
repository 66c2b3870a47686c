// Initial conditions may give a molality, more salt than dissolves, or the total CO2 of two phases.
// Here they become standard primary variables.
#pragma once

#include <optional>

#include "properties/states/phase_state.h"

namespace quarzel::properties {

/// Initial conditions that contradict themselves.
struct Inconsistency {
    enum class Kind { no_water, saturations_exceed_one, salt_in_gas, liquid_below_vapour_pressure };

    Kind kind;
    double value;
    double limit = 0;  // the vapour pressure that a liquid's pressure lies below, Pa
};

struct InitialState {
    double gas_saturation = 0;
    double aqueous_saturation = 0;
    bool converted = false;  // a phase was split off
    std::optional<Inconsistency> inconsistency;
};

/// Converts the variables in place.
Result<InitialState> convert_initial_conditions(const Setting& setting, PrimaryVariables& x);

}  // namespace quarzel::properties
