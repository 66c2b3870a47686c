// What the time loop gives to an assembly of the flow equations, and what it gets back.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "model/element_failure.h"
#include "model/flow_field.h"

namespace quarzel::flow {

/// What the chemistry adds to the flow equations. The default is nothing.
struct Reactions {
    std::span<const ReactionSource> sources;  // one for each element
    ReactionFeedback feedback = ReactionFeedback::none;
};

/// The largest residual, relative to the accumulation term of its equation.
struct LargestResidual {
    double value = 0;          // RESMAX; infinite when a residual is not finite
    std::size_t element = 0;   // NER
    std::size_t equation = 0;  // KER
};

struct AssemblyResult {
    std::optional<ElementFailure> failure;
    LargestResidual largest;  // after a failure, that of the assembly before
};

}  // namespace quarzel::flow
