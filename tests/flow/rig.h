// A small flow problem with made-up fluids, whose terms can be worked out by hand.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "flow/conditions.h"
#include "flow/linear_system.h"
#include "model/flow_field.h"
#include "support/scratch.h"

namespace quarzel::flow {

using test::HasSubstr;
using test::Not;

inline auto close_to(double expected) {
    return test::relatively_near(expected, 1e-9);
}

/// The water, salt and CO2 of a liquid, and of a gas.
inline constexpr ByComponent<double> brine_fractions{0.88, 0.1, 0.02};
inline constexpr ByComponent<double> gas_fractions{0.01, 0, 0.99};

/// Elements "A   1", "A   2" ... of 10 m3, each of a rock of its own, in a row. Every connection is
/// 1 m + 3 m long and has 2 m2. All elements hold the same liquid at rest. The step is 100 s long.
struct Rig {
    explicit Rig(std::size_t element_count = 2);

    FluidProperties& fluid(std::size_t element) { return fluids[element].base; }
    PhaseProperties& liquid(std::size_t element) { return fluid(element).phases[phase::aqueous]; }
    PhaseProperties& gas(std::size_t element) { return fluid(element).phases[phase::gas]; }
    Connection& connection() { return model.mesh.connections.front(); }
    /// A quarter of the pores, with a relative permeability of 0.1; that of the liquid becomes 0.5.
    void add_gas(std::size_t element);
    Source& add_source(std::size_t element, Source::Kind kind);

    /// Makes all perturbed sets equal to the working states.
    Conditions now();
    LinearSystem empty_system() const { return {model.mesh, model.options.dimensions.equations}; }
    FlowField empty_field() const;

    FlowModel model;
    FlowState state;
    std::vector<ElementFluid> fluids;
    Moment moment{.step = 3, .iteration = 2, .time = 1000, .step_length = 100};
};

}  // namespace quarzel::flow
