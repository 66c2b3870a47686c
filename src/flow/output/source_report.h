/*
 * Declares the printed lines of the sinks and sources. SourceTerms drives it during an assembly:
 * the heading comes first, then the phase and well lines from inside the evaluation of a source,
 * then the source line once that source is done. It holds just a level and the run's files, and
 * its methods are const, so reporting leaves its own members unchanged.
 */
#pragma once

#include <cstddef>

#include "flow/conditions.h"
#include "flow/sources/wellbore.h"
#include "model/flow_field.h"
#include "records/run_files.h"

namespace quarzel::flow {

/// The lines that the sinks and sources print: their failures always, the rest by MOP(4).
class SourceReport {
public:
    SourceReport(int level, RunFiles files) : level_(level), files_(files) {}

    void heading(const Moment& moment) const;
    void source_line(const Source& source, const SourceFlow& flow) const;

    void phases_at_given_rate(std::size_t set, const FluidProperties& fluid,
                              const ByPhase<double>& weights) const;
    void phases_on_deliverability(std::size_t set, const FluidProperties& fluid,
                                  const ByPhase<double>& drawdowns,
                                  const ByPhase<double>& rates) const;
    void phases_against_wellhead(std::size_t set, const FluidProperties& fluid,
                                 const ByPhase<double>& weights) const;
    // Handed to solve_well_rate as a callback, so it can run for every parameter set.
    void well_iteration(const WellIterate& iterate) const;

    void time_outside_table(const Source& source, const Moment& moment, double time) const;
    void well_failure(const Source& well, const Moment& moment, const WellSolution& solution,
                      double enthalpy) const;

private:
    int level_;
    RunFiles files_;
};

}  // namespace quarzel::flow
