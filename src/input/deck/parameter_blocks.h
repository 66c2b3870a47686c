// The blocks of flow.inp that hold run parameters. Each reader starts after its keyword.
#pragma once

#include <cstddef>

#include "input/flow_input.h"

namespace quarzel::input {

/// The most print times, prescribed steps, or names in a list.
inline constexpr std::size_t list_capacity = 100;

void read_param(Reader& in, FlowInput& input);
Dimensions read_multi(Reader& in);
/// Returns the place of its first record.
Location read_times(Reader& in, TimeOptions& time);
void read_selec(Reader& in, FluidOptions& fluid, Printer& flow_out);
void read_diffu(Reader& in, FluxOptions& flux);
void read_solvr(Reader& in, SolverRequest& solver);
/// The values serve other fluid modules; they are checked and dropped.
void read_chemp(Reader& in);

}  // namespace quarzel::input
