#pragma once

#include "transport/grid/array_2d.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

/// What the last solve of each block has shown beside its state, by block.
struct BlockDetails {
    explicit BlockDetails(ReactiveModel model)
        : saturation_indices(model.block_count(), model.system.minerals.size()),
          kinetic_rates(model.block_count(), model.system.kinetic_count()),
          reactive_areas(model.block_count(), model.system.kinetic_count()),
          fugacity_coefficients(model.block_count(), model.system.gases.size()),
          gas_sources(model.block_count(), model.system.gases.size()) {}

    Array2d saturation_indices;     // siblk
    Array2d kinetic_rates;          // rateblk, mol/s per kg of water
    Array2d reactive_areas;         // arkinb, m2 per kg of water
    Array2d fugacity_coefficients;  // fcoeb
    Array2d gas_sources;            // of fluid module 16, kg per m3 of medium over the step
};

}  // namespace quarzel::transport
