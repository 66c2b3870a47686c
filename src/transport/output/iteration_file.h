#pragma once

#include <string>

#include "model/mesh.h"
#include "records/printer.h"
#include "records/version_log.h"
#include "transport/flow_step.h"
#include "transport/step_statistics.h"

namespace quarzel::transport {

/// The file with one line of iteration counts for each reported step (WRITE_ITER).
class IterationFile {
public:
    IterationFile(const Mesh& mesh, Printer& file, Printer& run_log, VersionLog& versions)
        : mesh_(mesh), file_(file), run_log_(run_log), versions_(versions) {}

    /// A line shows the hardest block since the line before, so the file must see every step.
    void observe(const StepStatistics& statistics);

    /// Every tenth step also goes to the run log. The time is in seconds.
    void write(const FlowStep& step, double time, const StepStatistics& statistics);

    /// Tells of a quasi-steady state that lasts until this time, here and in the run log.
    void write(const SteadyJump& jump, double time);

private:
    const Mesh& mesh_;
    Printer& file_;
    Printer& run_log_;
    VersionLog& versions_;
    bool started_ = false;
    int most_iterations_ = 0;    // MAXITCH
    std::string hardest_block_;  // IDMAXIT
};

}  // namespace quarzel::transport
