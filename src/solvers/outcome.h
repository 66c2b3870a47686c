#pragma once

#include <cstddef>
#include <string>

namespace quarzel::solvers {

/// How a linear solve ended.
struct Outcome {
    enum class Status {
        converged,
        out_of_iterations,  // the result is the last iterate
        broke_down,         // the method could not go on; the result is the last iterate
        zero_pivot,         // there is no result
        not_finite,         // there is no result
    };

    Status status = Status::converged;
    std::size_t pivot_row = 0;  // the block row, that is the element, of a zero pivot

    bool converged() const { return status == Status::converged; }
    /// There is no result to go on with.
    bool failed() const { return status == Status::zero_pivot || status == Status::not_finite; }
};

/// A phrase for messages, such as "the linear solver met a zero pivot".
std::string to_string(const Outcome& outcome);

}  // namespace quarzel::solvers
