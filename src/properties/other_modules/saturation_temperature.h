// The saturation line of water, inverted. Temperatures are in degrees C and pressures in Pa.
#pragma once

#include <optional>

namespace quarzel::properties {

/// TSAT: nothing when the search leaves the range of the saturation line or does not converge. A
/// guess of 0 is none.
std::optional<double> saturation_temperature(double p, double guess = 0);

}  // namespace quarzel::properties
