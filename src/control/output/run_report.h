// The pages of flow.out that frame a run: before the first time step and after the last.
#pragma once

#include <array>
#include <string_view>

#include "control/precision.h"
#include "model/flow_model.h"
#include "records/printer.h"
#include "records/version_log.h"

namespace quarzel::control {

/// The banner, the references (QUARZEL_REFERENCES), the title page and the table of limits.
void print_front_matter(Printer& out);

/// `given_factor` is DFAC as the input has it; 0 asks for the default.
void print_precision(Printer& out, const MachinePrecision& precision, double given_factor);

void print_problem_size(Printer& out, const FlowModel& model);

void print_input_time(Printer& out, double seconds);

/// Explains the digits of MOP.
void print_option_table(Printer& out, const std::array<int, 24>& mop);

void print_version_summary(Printer& out, const VersionLog& versions);

void print_run_time(Printer& out, double seconds, double input_seconds);

/// Why the run is refused or stops, in the words of standard error.
void print_failure(Printer& out, std::string_view reason);

}  // namespace quarzel::control
