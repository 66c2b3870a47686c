// What the time steps change, and how far they have come.
#pragma once

#include <vector>

#include "model/fluid.h"
#include "model/rock.h"

namespace quarzel {

/// The pore space of every element. Pressure, temperature and minerals change it.
struct Medium {
    std::vector<double> porosity;            // PHI
    std::vector<Permeability> permeability;  // PERM
};

/// How far a simulation has come, counting the runs that it continues.
struct Progress {
    int step = 0;           // KCYC
    int iterations = 0;     // ITERC
    double start_time = 0;  // TSTART, s
    double time = 0;        // SUMTIM, s; SUMTIM0 when the run begins
    double saved_time = 0;  // SUMTIM0 as the restart record gives it, s, before TIMAX may reset it
};

/// The last converged state of the flow: what INCON gives and SAVE keeps.
struct FlowState {
    std::vector<PrimaryVariables> primary;  // X
    Medium medium;
};

/// Where the time loop stands, for the stages that depend on it or print it.
struct Moment {
    int step = 0;            // KCYC
    int iteration = 0;       // ITER, from 1
    double time = 0;         // SUMTIM, s: the step's start until it has converged, then its end
    double step_length = 0;  // DELTEX, s
};

}  // namespace quarzel
