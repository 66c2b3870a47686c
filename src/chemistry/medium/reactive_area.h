// The surfaces on which the kinetic minerals of a block react.
#pragma once

#include <span>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "model/flow_field.h"

namespace quarzel::chemistry {

/// Turns an area in m2 per m3 of medium into the wetted area per kg of water.
double wetted_area_factor(double porosity, const ElementFlow& flow);

/// Fills `areas` with the surface of each kinetic mineral, m2 per kg of water (RSFAREA). The
/// members of a solid solution share the sum of their surfaces (ADD_SURF).
void find_reactive_areas(const ChemicalSystem& system, const BlockSetting& setting,
                         const BlockState& block, double porosity, const ElementFlow& flow,
                         std::span<double> areas);

}  // namespace quarzel::chemistry
