// The relative-permeability laws of the rocks.
#pragma once

#include "model/rock.h"

namespace quarzel::properties {

/// IRP. Any other number counts as linear.
enum class PermeabilityLaw {
    linear = 1,
    power = 2,
    corey = 3,
    corey_liquid = 4,  // the gas takes what the liquid leaves
    fully_mobile = 5,
    cubic = 6,
    saturation_power = 7,
    cubic_quadratic = 8,
};

struct RelativePermeability {
    double liquid = 0;
    double gas = 0;
};

/// RELP. The rest of the pore space counts as liquid.
RelativePermeability relative_permeability(const Rock& rock, double gas_saturation);

}  // namespace quarzel::properties
