#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "flow/accumulation.h"
#include "flow/assembly_result.h"
#include "flow/beds/confining_beds.h"
#include "flow/conditions.h"
#include "flow/connections/connection_terms.h"
#include "flow/linear_system.h"
#include "flow/sources/source_terms.h"
#include "flow/variant.h"
#include "model/flow_field.h"
#include "records/run_files.h"

namespace quarzel::flow {

/// MULTI and its variants: the residuals of one Newton iteration and their derivatives. It holds
/// the terms of the equations, with what they remember of the step's start.
class Assembly {
public:
    Assembly(const FlowModel& model, RunFiles files);

    /// Reads TABLE and refuses what would make the confining beds unsound, before the run begins;
    /// they start with the first assembly.
    void prepare_confining_beds(const FlowModel& model, const Moment& first_step);

    /// Takes the working state as the old time level.
    void take_old_level(const Conditions& now);

    /// The first half of an assembly: clears the system and adds all that involves one element
    /// alone. Records what the sources do in the field.
    [[nodiscard]] std::optional<ElementFailure> add_element_terms(const Conditions& now,
                                                                  const Reactions& reactions,
                                                                  FlowField& field);
    /// The second half: adds what flows between the elements, and records that in the field.
    void add_connection_terms(const Conditions& now, const Reactions& reactions, FlowField& field);

    /// Takes the last assembly as that of a converged step.
    void accept_step(const Conditions& now);

    LinearSystem& system() { return system_; }
    /// Of the last assembly that was completed.
    const LargestResidual& largest() const { return largest_; }
    Accumulation& accumulation() { return accumulation_; }
    ConnectionTerms& connections() { return connections_; }
    const ConnectionTerms& connections() const { return connections_; }
    /// Nothing before the first assembly, or when no heat is exchanged with confining beds.
    std::optional<ConfiningBeds>& beds() { return beds_; }
    const std::optional<ConfiningBeds>& beds() const { return beds_; }

private:
    bool is_reacting(const Conditions& now, const Reactions& reactions) const;
    void start_confining_beds(const Conditions& now);

    RunFiles files_;
    Variant variant_;
    Accumulation accumulation_;
    SourceTerms sources_;
    ConnectionTerms connections_;
    std::optional<ConfiningBeds> beds_;
    bool beds_pending_;                // they are asked for, and start with the first assembly
    std::vector<double> bed_history_;  // TABLE, until they start
    std::optional<std::size_t> short_of_co2_;  // an element, as of the last assembly
    bool shortage_reported_ = false;
    LinearSystem system_;
    LargestResidual largest_;
};

}  // namespace quarzel::flow
