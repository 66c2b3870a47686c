#pragma once

#include <cstddef>

#include "records/printer.h"

namespace quarzel::solvers {

/// The iteration-by-iteration printout of the Krylov methods, for whoever studies them. A run asks
/// for none: without a printer nothing is printed. Iteration 0 brings the heading.
class IterationTrace {
public:
    IterationTrace(Printer* out, std::size_t order) : out_(out), order_(order) {}

    bool is_printed() const { return out_ != nullptr; }

    void bicg(int iteration, double error, double alpha, double beta) const;
    void cgs(int iteration, double error, double alpha, double beta) const;
    void bicgstab(int iteration, double error, double alpha, double beta, double omega) const;
    void gmres(int iteration, double error, std::size_t dimension) const;

private:
    Printer* out_;
    std::size_t order_;
};

}  // namespace quarzel::solvers
