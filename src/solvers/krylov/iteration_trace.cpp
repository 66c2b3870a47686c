/*
 * Prints the Krylov iterations as tables, one line per call, through format strings in the style
 * of Fortran edit descriptors. A table starts when a method reports iteration 0, so that call has
 * to come before the others; a null printer makes each call return at once.
 */
#include "solvers/krylov/iteration_trace.h"

#include <string_view>

namespace quarzel::solvers {
namespace {

// ITOL: which residual a method's error estimate measures.
constexpr int own_estimate = 0;
constexpr int true_residual = 1;
constexpr int preconditioned_residual = 2;

// `further_columns` extends the line of column titles; only the stabilised method, which has omega
// to show, passes it.
void print_heading(Printer& out, std::string_view variant, std::size_t order, int estimate,
                   std::string_view further_columns = {}) {
    out.print(
        " Preconditioned BiConjugate Gradient{A} for N, ITOL = {2I5}\n"
        " ITER   Error Estimate            Alpha             Beta{A}",
        variant, order, estimate, further_columns);
}

}  // namespace

void IterationTrace::bicg(int iteration, double error, double alpha, double beta) const {
    if (out_ == nullptr) return;
    if (iteration == 0) print_heading(*out_, "", order_, true_residual);
    out_->print(" {I4,3(1X,E16.7)}", iteration, error, alpha, beta);
}

void IterationTrace::cgs(int iteration, double error, double alpha, double beta) const {
    if (out_ == nullptr) return;
    if (iteration == 0) print_heading(*out_, " Squared", order_, preconditioned_residual);
    out_->print(" {I4,3(1X,E16.7)}", iteration, error, alpha, beta);
}

void IterationTrace::bicgstab(int iteration, double error, double alpha, double beta,
                              double omega) const {
    if (out_ == nullptr) return;
    if (iteration == 0) {
        print_heading(*out_, " Stabilized", order_, preconditioned_residual, "             Omega");
    }
    out_->print(" {I4,4(1X,1PE16.7)}", iteration, error, alpha, beta, omega);
}

void IterationTrace::gmres(int iteration, double error, std::size_t dimension) const {
    if (out_ == nullptr) return;
    // GMRES reports the start of each cycle under the current iteration count, so only the first
    // cycle brings the heading; a restart after 30 iterations prints a second line numbered 30.
    if (iteration == 0) {
        out_->print(
            " Generalized Minimum Residual({2I3}) for N, ITOL = {2I5}\n"
            " ITER   Natral Err Est   Error Estimate",
            dimension, dimension, order_, own_estimate);
    }
    // Both columns show the same number, as the method has a single estimate.
    out_->print(" {I4,2(1X,E16.7)}", iteration, error, error);
}

}  // namespace quarzel::solvers
