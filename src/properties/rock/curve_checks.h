// The curves of the rocks, tried at every saturation before the first step.
#pragma once

#include <optional>

#include "model/flow_model.h"
#include "records/error.h"

namespace quarzel::properties {

/// The first rock of an element whose curves fail somewhere from a liquid saturation of 0 to 1: a
/// relative permeability or the capillary pressure that is not a finite number, or a capillary
/// pressure above 0. It points at the type of the curve.
std::optional<Error> flaw_in_curves(const FlowModel& model);

}  // namespace quarzel::properties
