#pragma once

#include <span>

#include "model/flow_model.h"
#include "properties/element_fluid.h"
#include "records/printer.h"

namespace quarzel::properties {

/// Every secondary parameter of the first elements of the mesh, for debugging.
void print_secondary_parameters(Printer& out, const FlowModel& model,
                                std::span<const ElementFluid> fluids);

}  // namespace quarzel::properties
