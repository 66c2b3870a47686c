#pragma once

#include <span>

#include "records/printer.h"
#include "solvers/block_matrix.h"

namespace quarzel::solvers {

/// Multiplies the equations of each element by the inverse of their main-diagonal block (MTRXIN
/// above level 4). No option selects it. A block whose determinant all but vanishes ends the run.
void invert_diagonal_blocks(BlockMatrix& matrix, std::span<double> right_hand_side, Printer& out);

}  // namespace quarzel::solvers
