// Operations within the equations of each element, made before an iterative solve.
#pragma once

#include <cstddef>
#include <span>

#include "solvers/block_matrix.h"
#include "solvers/settings.h"

namespace quarzel::solvers {

/// What Z1 puts in the place of a zero on the main diagonal.
inline constexpr double diagonal_stand_in = 1e-25;

/// IZEROD
std::size_t count_diagonal_zeros(const BlockMatrix& matrix);

/// Z1
void replace_diagonal_zeros(BlockMatrix& matrix);

/// Z-preprocessing (MTRXIN).
void preprocess(ZeroRepair repair, BlockMatrix& matrix, std::span<double> right_hand_side);

/// O-preprocessing (MTRXPR). An equation whose pivot is zero or the stand-in changes places with a
/// later one; in a singular block the elimination ends there.
void preprocess(Elimination elimination, BlockMatrix& matrix, std::span<double> right_hand_side);

/// Whether the zeros are too many for the O-preprocessing that is asked for.
bool elimination_is_unsafe(const SolverSettings& settings, std::size_t zeros, std::size_t order);

}  // namespace quarzel::solvers
