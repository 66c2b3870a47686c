/*
 * Examines a loaded problem without changing it, in two ways. find_flaw runs a chain of checks and
 * returns the first flaw as an Error tied to the record or field that caused it, while the two
 * warn functions report every case they meet and let the run go on. Both need the mesh, the rocks,
 * the sources and the state after INCON, since restart times and permeabilities from that file
 * enter the tests. With no steps to run, only the check of the porosity factors is made.
 */
#include "input/problem_checks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "input/deck/option_digits.h"
#include "input/deck/rock_blocks.h"
#include "input/modifiers.h"
#include "input/output/input_warnings.h"
#include "records/printer.h"

namespace quarzel::input {
namespace {

// `start` is the time at which this run begins, which after a restart is the time reached before.
// A restart at 150 s with a TIMAX of 100 s still passes, because continue_earlier_run has set the
// clock back to 0.
std::optional<Error> flaw_in_times(const FlowInput& input, double start) {
    const TimeOptions& time = input.options.time;
    const auto flaw = [&](const std::string& reason) { return Error(input.times_record, reason); };
    if (time.end && *time.end < start) {
        return flaw(quoted_value("TIMAX", *time.end) + " lies before the start of the run at " +
                    shortest_text(start) + " s");
    }
    if (time.first_step < 0) return flaw("the first prescribed time step cannot be negative");
    // The shortest step of 0.01 s would stand in for a negative one.
    const auto negative_step =
        std::ranges::find_if(time.prescribed_steps, [](double step) { return step < 0; });
    // The position is counted from 1 for the message: a negative step at index 0 is reported as
    // time step 1.
    if (negative_step != time.prescribed_steps.end()) {
        return flaw("time step " +
                    std::to_string(negative_step - time.prescribed_steps.begin() + 1) +
                    " of DTLIST is " + shortest_text(*negative_step) + ", and cannot be negative");
    }
    // A DELTMX that was not given counts as 0 here and passes, as does a 0 that was written.
    if (time.longest_step.value_or(0) < 0) return flaw("DELTMX cannot be negative");
    // Written as a negation so that a NaN is refused too. A factor of 4 turns a step of 8 s into 2
    // s, a factor of 1 would leave it at 8 s for good.
    if (!(time.reduction_factor > 1)) {
        return input.reduction_factor_field.error(
            "a REDLT of " + shortest_text(time.reduction_factor) +
            " does not shorten a step, which a reduction divides by it; it must exceed 1 (blank "
            "gives 4)");
    }
    return std::nullopt;
}

std::optional<Error> flaw_in_rocks(const FlowModel& model) {
    const Mesh& mesh = model.mesh;
    std::vector<RockUse> uses(model.rocks.size(), RockUse::none);
    for (std::size_t n = 0; n < mesh.elements.size(); ++n) {
        RockUse& use = uses[mesh.elements[n].rock];
        // std::max keeps the strongest use met so far, which relies on RockUse ascending from none
        // over inactive to active. A rock found in one inactive and one active element ends as
        // active, in whatever order they come.
        use = std::max(use, mesh.is_active(n) ? RockUse::active : RockUse::inactive);
    }
    const bool with_heat = model.options.dimensions.with_heat();
    for (std::size_t r = 0; r < model.rocks.size(); ++r) {
        if (auto flaw = flaw_in_rock(model.rocks[r], uses[r], with_heat)) return flaw;
    }
    return std::nullopt;
}

// Runs before the checks of rocks and connections, so that a mesh without active elements is
// reported as such; the connection checks skip inactive pairs and would find nothing in it.
std::optional<Error> flaw_in_elements(const FlowModel& model) {
    const Mesh& mesh = model.mesh;
    if (mesh.active_count == 0) {
        return Error(mesh.elements.front().where,
                     "no element is active: the first one has no volume, which makes it and all "
                     "later ones fixed boundaries");
    }
    return flaw_in_permeability_modifiers(model.options.reactive.start_factors, model.rocks, mesh);
}

std::optional<Error> flaw_in_connections(const Mesh& mesh) {
    for (const Connection& connection : mesh.connections) {
        // A connection between two inactive elements is passed over, so its geometry may be
        // anything. One active end is enough to have it checked.
        if (!mesh.is_active(connection.first) && !mesh.is_active(connection.second)) continue;
        const auto flaw = [&](const std::string& reason) {
            return Error(connection.where,
                         "the connection from '" + mesh.elements[connection.first].name + "' to '" +
                             mesh.elements[connection.second].name + "' " + reason);
        };
        if (connection.first == connection.second) return flaw("joins an element to itself");
        if (connection.length() <= 0) return flaw("has no length: DEL1 + DEL2 must be positive");
    }
    return std::nullopt;
}

/// The direction whose permeabilities a connection takes: ISOT when 1 to 3, otherwise the second.
std::size_t permeability_direction(const Connection& connection) {
    // Codes 1, 2 and 3 give the indices 0, 1 and 2; a code of 0, 4 or -1 gives 1.
    const int code = connection.direction_code;
    return code >= 1 && code <= 3 ? static_cast<std::size_t>(code - 1) : 1;
}

/// PER(1) and PER(2) of rock SEED, a scale and a shift of any sign, are also the permeabilities
/// of its elements, where no initial condition gives them their own. A negative one is refused
/// where a connection takes it as a permeability.
std::optional<Error> flaw_in_seed_permeabilities(const FlowModel& model, const Medium& medium) {
    // KREACT(15) 2 derives every permeability from the porosity.
    if (model.options.reactive.start_factors == ReactiveOptions::StartFactors::on_porosity) {
        return std::nullopt;
    }
    const auto seed = std::ranges::find(model.rocks, seed_rock_name, &Rock::name);
    if (seed == model.rocks.end()) return std::nullopt;
    // Elements refer to their rock by its index in the list, so the iterator is turned into one
    // for the comparison below.
    const auto seed_row = static_cast<std::size_t>(seed - model.rocks.begin());
    const Mesh& mesh = model.mesh;
    for (const Connection& connection : mesh.connections) {
        if (!mesh.is_active(connection.first) && !mesh.is_active(connection.second)) continue;
        const std::size_t d = permeability_direction(connection);
        for (const std::size_t n : {connection.first, connection.second}) {
            // This is the value in the state, not the one of the rock: INCON may have replaced it,
            // and an element with a permeability of its own passes even when PER is negative.
            const double permeability = medium.permeability[n][d];
            if (mesh.elements[n].rock != seed_row || permeability >= 0) continue;
            // The error points at the field of rock SEED in the deck. With a direction code of 2,
            // d is 1 and the message names PER(2).
            return seed->fields.permeability[d].error(
                "rock 'SEED': " + quoted_value("PER(" + std::to_string(d + 1) + ")", permeability) +
                " is the permeability of element '" + mesh.elements[n].name +
                "' through the connection at " + to_string(connection.where) +
                ", and a permeability cannot be negative; give the element its own in INCON");
        }
    }
    return std::nullopt;
}

std::optional<Error> flaw_in_time_tables(const FlowInput& input, const FlowModel& model) {
    // The options are numbered from 1 and stored from 0, hence the subtraction.
    const int interpolation = input.options.mop_as_written[mop_interpolation - 1];
    for (const Source& source : model.sources) {
        const std::vector<double>& times = source.table.times;
        if (times.empty()) continue;
        // Tested inside the loop because the option matters only to a source with a time table; a
        // deck without one may hold any digit here.
        if (interpolation > 2) {
            return Error(input.counters_record,
                         quoted_value("MOP(12)", interpolation) +
                             " selects no way to read the time table of source '" + source.name +
                             "'; choose 0, 1 or 2");
        }
        // A time may be given twice, for a jump in the rate.
        if (!std::ranges::is_sorted(times) || times.front() == times.back()) {
            // is_sorted accepts equal neighbours, so 0, 5, 5, 9 passes as a jump at 5. The second
            // test refuses a table that spans no time, such as 3, 3 or a single entry.
            return Error(source.where, "the times of source '" + source.name + "' must ascend");
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Error> find_flaw(const FlowInput& input, const Problem& problem) {
    const FlowModel& model = problem.model;
    // Even a run of no steps leaves the factors in SAVE.
    if (auto flaw = flaw_in_porosity_factors(model.options.reactive.start_factors, model.rocks,
                                             model.mesh, problem.state.medium)) {
        return flaw;
    }
    // The checks from here on concern the stepping itself, so a run without steps leaves before
    // them.
    if (input.options.time.max_steps <= 0) return std::nullopt;
    if (auto flaw = flaw_in_times(input, problem.progress.time)) return flaw;
    if (input.options.newton.relative_tolerance < 0) {
        return Error(input.convergence_record, "RE1 cannot be negative");
    }
    if (auto flaw = flaw_in_elements(model)) return flaw;
    if (auto flaw = flaw_in_rocks(model)) return flaw;
    if (auto flaw = flaw_in_seed_permeabilities(model, problem.state.medium)) return flaw;
    if (auto flaw = flaw_in_connections(model.mesh)) return flaw;
    return flaw_in_time_tables(input, model);
}

void warn_of_switched_off_diffusion(const FlowInput& input, const Problem& problem,
                                    Warnings& warnings) {
    const FlowModel& model = problem.model;
    const FluxOptions& flux = model.options.flux;
    if (input.options.time.max_steps <= 0 || !flux.vapour_air_diffusion) return;
    if (model.options.dimensions.diffusion)
        warn_of_diffusion_left_out(warnings, input.dimensions_record);
    // One warning is given for each connection with an emittance, whether or not its elements are
    // active.
    for (const Connection& connection : model.mesh.connections) {
        if (connection.emittance == 0) continue;
        warn_of_radiation_left_out(
            warnings, connection.where, model.mesh.elements[connection.first].name,
            model.mesh.elements[connection.second].name, connection.emittance);
    }
    const auto seed = std::ranges::find(model.rocks, seed_rock_name, &Rock::name);
    if (seed != model.rocks.end() &&
        model.options.reactive.start_factors == ReactiveOptions::StartFactors::none) {
        warn_of_modifiers_left_out(warnings, seed->where);
    }
    // BE alone asks for the diffusion of vapour too, which a rock's TORTUO of 0 would still
    // switch off once DIFF0 is given.
    const bool vapour_enhanced = flux.vapour_enhancement != 0;
    const bool with_diffusivity = flux.gas_diffusivity != 0;
    // Without a diffusivity and without enhancement, no gas diffusion was asked for, so the rocks
    // need no look. With enhancement alone, the warning is given and the rocks are still examined.
    if (!with_diffusivity) {
        if (!vapour_enhanced) return;
        warn_of_gas_diffusion_without_diffusivity(warnings, input.counters_record);
    }
    // Marking the rocks first gives one warning for each rock however many elements share it, and
    // none for a rock that no element uses.
    std::vector<bool> used(model.rocks.size());
    for (const Element& element : model.mesh.elements) used[element.rock] = true;
    for (std::size_t r = 0; r < model.rocks.size(); ++r) {
        if (used[r] && model.rocks[r].tortuosity == 0) {
            warn_of_rock_without_gas_diffusion(warnings, model.rocks[r], vapour_enhanced,
                                               with_diffusivity);
        }
    }
}

void warn_of_unreached_print_times(const FlowInput& input, const Problem& problem,
                                   Warnings& warnings) {
    const TimeOptions& time = input.options.time;
    if (time.max_steps <= 0) return;
    const double start = problem.progress.time;
    // A restart has passed the earlier print times already.
    const bool is_fresh = problem.progress.step == 0;
    for (std::size_t k = 0; k < time.print_times.size(); ++k) {
        const double print_time = time.print_times[k];
        // With a fresh start at 0 s and a TIMAX of 100 s, print times of 0, 50 and 120 s bring a
        // warning for the first and the third. A time equal to TIMAX passes, one equal to the
        // start does not.
        if (print_time <= start && is_fresh) {
            warn_of_print_time_before_start(warnings, input.print_times_record, k + 1, print_time,
                                            start);
        } else if (time.end && print_time > *time.end) {
            warn_of_print_time_after_end(warnings, input.print_times_record, k + 1, print_time,
                                         *time.end);
        }
    }
}

}  // namespace quarzel::input
