// What the linear solves print to flow.out and to the file LINEQ. The functions that take the
// context print only at the levels of MOP(6) that ask for them.
#pragma once

#include <cstddef>
#include <span>

#include "model/flow_state.h"
#include "solvers/band_solver.h"
#include "solvers/block_matrix.h"
#include "solvers/context.h"
#include "solvers/krylov/krylov.h"

namespace quarzel::solvers {

/// The levels of MOP(6) from which on more is printed.
namespace print_level {
inline constexpr int summary = 1;
inline constexpr int solution = 5;
inline constexpr int matrix = 7;
inline constexpr int repaired_matrix = 8;
}  // namespace print_level

/// The zeros on the main diagonal of a matrix.
struct Census {
    std::size_t zeros = 0;  // IZEROD
    std::size_t order = 0;

    double percent() const {  // PZERO
        return zeros == 0 ? 0 : 100 * static_cast<double>(zeros) / static_cast<double>(order);
    }
};

void print_warning_frame(Printer& out);

void print_flow_census(const SolverContext& context, const Moment& moment, const Census& census);
void print_flow_elimination_reset(const SolverContext& context, const Census& census);
void print_flow_start(const SolverContext& context, const Moment& moment, const BlockMatrix& matrix,
                      const Census& census);
void print_flow_iterations(const SolverContext& context, const Moment& moment,
                           const KrylovResult& result, long long total_iterations);
void print_flow_solution(const SolverContext& context, std::span<const double> solution,
                         std::size_t equations);

void print_transport_census(const SolverContext& context, const Moment& moment,
                            const Census& census);
void print_transport_elimination_reset(const SolverContext& context, const Census& census);
void print_transport_start(const SolverContext& context, const BlockMatrix& matrix,
                           std::span<const Entry> entries_as_given);
void print_repaired_transport_matrix(const SolverContext& context, const BlockMatrix& matrix);
void print_transport_solution(const SolverContext& context, std::span<const double> solution);

void print_sparse_direct_start(const SolverContext& context, std::size_t order,
                               std::span<const Entry> entries);

void note_zero_repair(VersionLog& versions);
/// Notes the solvers' clock in the version log, if its readings are printed.
void note_timer(const SolverContext& context);
void print_factorisation_time(const SolverContext& context, double seconds, int zero_pivot);
void print_solution_time(const SolverContext& context, double seconds);

void print_flow_band_too_wide(Printer& out, const BandShape& shape);
void print_transport_band_too_wide(Printer& out, const BandShape& shape);
void print_flow_zero_pivot(Printer& out, int pivot);
void print_transport_zero_pivot(Printer& out, int pivot);
void print_too_many_pairs(Printer& out, std::size_t pairs);
void print_zero_determinant(Printer& out);

}  // namespace quarzel::solvers
