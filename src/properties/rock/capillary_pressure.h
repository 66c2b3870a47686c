// The capillary-pressure laws of the rocks.
#pragma once

#include "model/rock.h"

namespace quarzel::properties {

/// IPCAP. Any other number counts as linear.
enum class CapillaryLaw {
    linear = 1,
    inverse_cosh = 2,
    saturation_ratio = 3,
    exponential = 4,
    leverett = 5,
    leverett_too = 6,
    saturation_power = 7,
    none = 8,
};

/// PCAP: the pressure of the liquid less that of the gas, in Pa; t in degrees C. The scale acts on
/// the formula, and not on its limit.
double capillary_pressure(const RockCurve& curve, double liquid_saturation, double t,
                          double scale = 1);

/// The suction of the saturation-power law, in Pa, before its limit and its ramp.
double power_law_suction(const RockCurve& curve, double liquid_saturation, double gamma);

bool uses_surface_tension(const RockCurve& curve);

}  // namespace quarzel::properties
