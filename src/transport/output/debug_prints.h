// What KREACT(2) and KREACT(3) add to runlog.out.
#pragma once

#include <cstddef>
#include <span>

#include "chemistry/block_problem.h"
#include "records/printer.h"
#include "solvers/block_matrix.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

// KREACT(2), in the steps that are printed. `known` is by component and block.
void print_transport_equations(Printer& out, ReactiveModel model, const CoupledStep& step,
                               const Array2d& known, const solvers::BlockMatrix& matrix);
void print_gas_equations(Printer& out, const CoupledStep& step, const solvers::BlockMatrix& matrix,
                         std::span<const double> known);

// KREACT(3), in every step. `sources` is by block and component.
void print_before_transport(Printer& out, const Array2d& sources, const Array2d& known);
void print_after_transport(Printer& out, ReactiveModel model, const CoupledStep& step);
void print_first_guess(Printer& out, std::size_t block, const chemistry::BlockProblem& posed);
void print_new_medium(Printer& out, ReactiveModel model, const Medium& medium);

}  // namespace quarzel::transport
