#pragma once

#include <cstddef>
#include <optional>

#include "chemistry/speciation.h"

namespace quarzel::transport {

/// How much work the coupling of a step has taken.
struct StepStatistics {
    int transport_passes = 0;                  // ITERSQ
    int solves = 0;                            // nchcal: of a block's chemistry
    double iterations = 0;                     // of all these solves
    int most_iterations = 0;                   // MXITBLK: of one of them
    std::optional<std::size_t> hardest_block;  // the first that took so many
    chemistry::SurfaceIterations surface;

    void count_solve(std::size_t block, int its_iterations) {
        ++solves;
        iterations += its_iterations;
        if (its_iterations <= most_iterations) return;
        most_iterations = its_iterations;
        hardest_block = block;
    }
};

}  // namespace quarzel::transport
