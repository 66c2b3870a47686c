#include "input/problem_checks.h"

#include <algorithm>
#include <string>

#include "input/deck/option_digits.h"
#include "records/printer.h"

namespace quarzel::input {
namespace {

std::optional<Error> flaw_in_times(const FlowInput& input, double start) {
    const TimeOptions& time = input.options.time;
    const auto flaw = [&](const std::string& reason) { return Error(input.times_record, reason); };
    if (time.end && *time.end < start) {
        return flaw(quoted_value("TIMAX", *time.end) + " lies before the start of the run at " +
                    shortest_text(start) + " s");
    }
    if (time.first_step < 0) return flaw("the first prescribed time step cannot be negative");
    if (time.longest_step.value_or(0) < 0) return flaw("DELTMX cannot be negative");
    if (time.reduction_factor < 0) return flaw("REDLT cannot be negative");
    return std::nullopt;
}

std::optional<Error> flaw_in_elements(const Problem& problem) {
    const Mesh& mesh = problem.model.mesh;
    const Medium& medium = problem.state.medium;
    if (mesh.active_count == 0) {
        return Error(mesh.elements.front().where,
                     "no element is active: the first one has no volume, which makes it and all "
                     "later ones fixed boundaries");
    }
    const bool modifiers_act =
        mesh.modifiers_in_effect ||
        problem.model.options.reactive.start_factors != ReactiveOptions::StartFactors::none;
    for (std::size_t n = 0; n < mesh.elements.size(); ++n) {
        const Element& element = mesh.elements[n];
        // INCON has been checked, so a negative value is the rock's.
        if (medium.porosity[n] < 0 || std::ranges::min(medium.permeability[n]) < 0) {
            const Rock& rock = problem.model.rock_of(n);
            return Error(rock.where,
                         "rock '" + rock.name + "' has a negative porosity or permeability");
        }
        if (modifiers_act && element.permeability_modifier < 0) {
            return Error(element.where,
                         "element '" + element.name + "' has a negative permeability modifier");
        }
    }
    return std::nullopt;
}

std::optional<Error> flaw_in_connections(const Mesh& mesh) {
    for (const Connection& connection : mesh.connections) {
        if (!mesh.is_active(connection.first) && !mesh.is_active(connection.second)) continue;
        const auto flaw = [&](const std::string& reason) {
            return Error(connection.where,
                         "the connection from '" + mesh.elements[connection.first].name + "' to '" +
                             mesh.elements[connection.second].name + "' " + reason);
        };
        if (connection.first == connection.second) return flaw("joins an element to itself");
        if (connection.length() <= 0) return flaw("has no length: DEL1 + DEL2 must be positive");
        if (connection.area < 0) return flaw("has a negative area");
    }
    return std::nullopt;
}

std::optional<Error> flaw_in_time_tables(const FlowInput& input, const FlowModel& model) {
    const int interpolation = input.options.mop_as_written[mop_interpolation - 1];
    for (const Source& source : model.sources) {
        const std::vector<double>& times = source.table.times;
        if (times.empty()) continue;
        if (interpolation > 2) {
            return Error(input.counters_record,
                         quoted_value("MOP(12)", interpolation) +
                             " selects no way to read the time table of source '" + source.name +
                             "'; choose 0, 1 or 2");
        }
        // A time may be given twice, for a jump in the rate.
        if (!std::ranges::is_sorted(times) || times.front() == times.back()) {
            return Error(source.where, "the times of source '" + source.name + "' must ascend");
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Error> find_flaw(const FlowInput& input, const Problem& problem) {
    const FlowModel& model = problem.model;
    if (input.options.time.max_steps <= 0) return std::nullopt;
    if (auto flaw = flaw_in_times(input, problem.progress.time)) return flaw;
    if (input.options.newton.relative_tolerance < 0) {
        return Error(input.convergence_record, "RE1 cannot be negative");
    }
    if (auto flaw = flaw_in_elements(problem)) return flaw;
    if (auto flaw = flaw_in_connections(model.mesh)) return flaw;
    return flaw_in_time_tables(input, model);
}

}  // namespace quarzel::input
