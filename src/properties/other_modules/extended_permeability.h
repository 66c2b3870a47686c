// The wider family of relative permeabilities, which the water-NaCl-CO2 module does not select.
#pragma once

#include <optional>

#include "properties/rock/relative_permeability.h"

namespace quarzel::properties {

/// RELP_KVP: types 1 to 6 are the usual ones, 7 and 8 differ, and 11 is new. Types 9 and 10 have no
/// values. Two gas functions at once for type 7 are an Error.
std::optional<RelativePermeability> extended_relative_permeability(const Rock& rock,
                                                                   double gas_saturation);

/// The increment of the gas saturation for a derivative: reversed if it would cross the kink that a
/// linear law has at its residual liquid saturation.
double increment_avoiding_kink(const RockCurve& curve, double gas_saturation, double increment);

}  // namespace quarzel::properties
