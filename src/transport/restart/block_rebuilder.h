// What a block needs beside the values of the restart file. All of it follows from those values.
#pragma once

#include <cstddef>
#include <optional>

#include "chemistry/reactions/aqueous_phase.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

class BlockRebuilder {
public:
    explicit BlockRebuilder(ReactiveModel model);

    /// Sets the ionic strength, the surface potential and the surface complexes that go with the
    /// block's molalities, at a temperature in degrees C.
    void rebuild(std::size_t index, double temperature, chemistry::BlockState& block);

private:
    double surface_potential(std::size_t index) const;

    ReactiveModel model_;
    chemistry::ActivityModel activity_model_;
    chemistry::Solution water_;
};

/// The liquid content to which the exchanged amounts refer, found from the capacity that they fill.
/// A dry block has no other record of it. Nothing without an exchanger.
std::optional<double> liquid_content_of_exchanger(const chemistry::ChemicalSystem& system,
                                                  const chemistry::BlockState& block,
                                                  double porosity);

}  // namespace quarzel::transport
