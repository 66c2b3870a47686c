#pragma once

#include <cstddef>
#include <span>

#include "flow/assembly_result.h"
#include "flow/conditions.h"
#include "flow/connections/diffusion.h"
#include "model/flow_field.h"

namespace quarzel::flow {

/// What the printed tables show: the working state, and the flows of the last assembly.
struct Results {
    Conditions now;
    std::span<const PrimaryVariables> increments;  // DX
    std::span<const ConnectionFlow> connections;
    std::span<const DiffusiveFlows> diffusion;  // empty without diffusion
    std::span<const SourceFlow> sources;
    LargestResidual largest;
    int total_iterations = 0;  // ITERC
    bool converged = false;    // KON is 2: the state already includes the increments

    const FluidProperties& fluid(std::size_t element) const { return now.fluids[element].base; }
    /// Pa.
    double pressure(std::size_t element) const;
    /// The advective flow of a component through a connection, kg/s.
    double component_flow(std::size_t connection, std::size_t component) const;
    /// The mass fraction of a component in what a source produces or injects.
    double source_fraction(std::size_t source, std::size_t component) const;
};

}  // namespace quarzel::flow
