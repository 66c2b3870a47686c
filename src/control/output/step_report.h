#pragma once

#include <optional>
#include <string>

#include "control/attempt.h"
#include "control/clock.h"
#include "flow/flow_system.h"
#include "model/flow_model.h"
#include "records/run_files.h"

namespace quarzel::control {

/// What the time loop writes to flow.out and GASOBS.DAT, and when the tables of results are due.
class StepReport {
public:
    StepReport(const FlowModel& model, const flow::FlowSystem& flow, RunFiles files);

    void print_start(const Progress& progress) const;
    /// Announces the step after the clock's last, even if it will not be run.
    void print_step_heading(const Clock& clock, double proposed_length) const;
    void print_iteration_line(const Attempt& attempt, const flow::LargestResidual& residual) const;

    // These two print the tables when they are due, and mark the attempt as printed.
    void print_iterate(Attempt& attempt, const Progress& progress) const;
    /// A step whose flow the chemistry may ask for again holds its tables and its records of the
    /// gas back until `print_held_output`: only those of its last flow are printed.
    void print_step(Attempt& attempt, const Clock& clock, bool may_be_repeated);
    void print_held_output();

    void print_reduction(const Attempt& failed, double new_length) const;
    void print_standstill() const;
    void print_failure_at_standstill(const Attempt& failed) const;
    void print_no_convergence(const Attempt& failed, const Progress& progress) const;

private:
    bool interval_is_due(int step) const;
    bool is_last_by_count(int step) const;
    void print_tables(Printer& out, const Moment& moment, int total_iterations) const;
    void print_balances(Printer& out, const Moment& moment) const;
    /// Prints the start of a line, then the state of the element that the step lines follow.
    void print_with_summary(const std::string& start, const Attempt& attempt) const;
    std::size_t followed_element(const Attempt& attempt) const;

    const FlowModel& model_;
    const PrintOptions& options_;
    const flow::FlowSystem& flow_;
    Printer& out_;
    VersionLog& versions_;
    Printer* gas_observations_ = nullptr;
    struct HeldOutput {
        TextBuffer tables;
        TextBuffer gas_records;
    };
    std::optional<HeldOutput> held_;  // of the latest flow of the step
};

}  // namespace quarzel::control
