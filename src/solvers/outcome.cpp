/*
 * Puts the status of a solve into words for messages; the pivot row is left to the caller.
 */
#include "solvers/outcome.h"

namespace quarzel::solvers {

std::string to_string(const Outcome& outcome) {
    switch (outcome.status) {
        case Outcome::Status::converged:
            return "the linear solver converged";
        case Outcome::Status::out_of_iterations:
            return "the linear solver ran out of iterations";
        case Outcome::Status::broke_down:
            return "the linear solver broke down before it converged";
        case Outcome::Status::zero_pivot:
            return "the linear solver met a zero pivot";
        case Outcome::Status::not_finite:
            // Breaks to the return below the switch, so that each path through the function
            // returns a phrase.
            break;
    }
    return "the result of the linear solver is not finite";
}

}  // namespace quarzel::solvers
