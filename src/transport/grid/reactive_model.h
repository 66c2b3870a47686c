// What the stages of the coupling read and no step changes.
#pragma once

#include <cstddef>
#include <span>

#include "chemistry/block.h"
#include "chemistry/chemical_system.h"
#include "chemistry/solute_options.h"
#include "model/flow_field.h"
#include "model/flow_model.h"

namespace quarzel::transport {

/// A block this large, in m3, is a boundary: it neither reacts nor counts in the mass balance.
inline constexpr double boundary_volume = 1e20;
/// A block no larger than this, in m3, or less porous than that, has no chemistry either.
inline constexpr double negligible_volume = 1e-15;
inline constexpr double negligible_porosity = 1e-10;

/// The model of a run with chemistry. It only refers to its parts, and is passed by value.
struct ReactiveModel {
    const FlowModel& flow;
    const chemistry::ChemicalSystem& system;
    const chemistry::SoluteOptions& options;
    std::span<const chemistry::BlockSetting> settings;
    std::span<const double> first_boundary_water;  // for printing only
    /// nwco2p is 1: gases react in blocks without a gas phase too, and the flow may raise the
    /// pressure of CO2 but not lower it.
    bool one_co2_zone = false;

    std::size_t block_count() const { return settings.size(); }
    double volume(std::size_t block) const { return flow.mesh.elements[block].volume; }
    bool is_dry(const ElementFlow& fluid) const {
        return fluid.liquid_saturation <= options.limits.min_saturation;
    }
    /// The flow equations move the water itself, and surface sites do not move at all.
    bool is_solute(std::size_t primary) const {
        return primary != system.special.water && !system.is_surface_site(primary);
    }
};

}  // namespace quarzel::transport
