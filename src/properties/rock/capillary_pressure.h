// The capillary-pressure laws of the rocks.
#pragma once

#include "model/rock.h"

namespace quarzel::properties {

/// PCAP: the pressure of the liquid less that of the gas, in Pa; t in degrees C. The scale acts on
/// the formula, and not on its limit.
double capillary_pressure(const RockCurve& curve, double liquid_saturation, double t,
                          double scale = 1);

/// The suction of the saturation-power law, in Pa, before its limit and its ramp.
double power_law_suction(const RockCurve& curve, double liquid_saturation, double gamma);

bool uses_surface_tension(const RockCurve& curve);

}  // namespace quarzel::properties
