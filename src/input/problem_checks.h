#pragma once

#include <optional>

#include "input/problem.h"

namespace quarzel::input {

/// The first reason why a loaded problem cannot give a sound result. A run of no steps (MCYC = 0)
/// only shows its input, and has none.
std::optional<Error> find_flaw(const FlowInput& input, const Problem& problem);

/// Warns of values that switch off what the deck asks for elsewhere: under KREACT(5) 2, a rock with
/// a TORTUO of 0 has no diffusion in the gas, a DIFF0 of 0 makes BE idle, and the flow leaves out
/// the diffusion of NB 8, radiation and the permeability modifiers of rock SEED.
void warn_of_switched_off_diffusion(const FlowInput& input, const Problem& problem,
                                    Warnings& warnings);

/// Warns of print times that the run never reaches: not after the start of a fresh run, or beyond
/// TIMAX.
void warn_of_unreached_print_times(const FlowInput& input, const Problem& problem,
                                   Warnings& warnings);

}  // namespace quarzel::input
