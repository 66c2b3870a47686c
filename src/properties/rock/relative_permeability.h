// The relative-permeability laws of the rocks.
#pragma once

#include "model/rock.h"

namespace quarzel::properties {

struct RelativePermeability {
    double liquid = 0;
    double gas = 0;
};

/// RELP. The rest of the pore space counts as liquid.
RelativePermeability relative_permeability(const Rock& rock, double gas_saturation);

}  // namespace quarzel::properties
