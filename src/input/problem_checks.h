#pragma once

#include <optional>

#include "input/problem.h"

namespace quarzel::input {

/// The first reason why a loaded problem cannot give a sound result. A run of no steps (MCYC = 0)
/// only shows its input, and has none.
std::optional<Error> find_flaw(const FlowInput& input, const Problem& problem);

/// Warns of print times that the run never reaches: not after the start of a fresh run, or beyond
/// TIMAX.
void warn_of_unreached_print_times(const FlowInput& input, const Problem& problem,
                                   Warnings& warnings);

}  // namespace quarzel::input
