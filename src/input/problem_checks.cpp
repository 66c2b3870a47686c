#include "input/problem_checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "input/deck/option_digits.h"
#include "input/modifiers.h"
#include "input/output/input_warnings.h"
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
    // The shortest step of 0.01 s would stand in for a negative one.
    const auto negative_step =
        std::ranges::find_if(time.prescribed_steps, [](double step) { return step < 0; });
    if (negative_step != time.prescribed_steps.end()) {
        return flaw("time step " +
                    std::to_string(negative_step - time.prescribed_steps.begin() + 1) +
                    " of DTLIST is " + shortest_text(*negative_step) + ", and cannot be negative");
    }
    if (time.longest_step.value_or(0) < 0) return flaw("DELTMX cannot be negative");
    if (!(time.reduction_factor > 1)) {
        return input.reduction_factor_field.error(
            "a REDLT of " + shortest_text(time.reduction_factor) +
            " does not shorten a step, which a reduction divides by it; it must exceed 1 (blank "
            "gives 4)");
    }
    return std::nullopt;
}

Error negative_in(const Rock& rock, const FieldPlace& field, std::string_view what, double value) {
    return field.error("rock '" + rock.name + "' has a " + std::string(what) + " of " +
                       shortest_text(value) + ", which cannot be negative");
}

/// The laws of the relative permeability and the capillary pressure that these checks know.
constexpr int saturation_power_law = 7;  // IRP and IPCAP
constexpr int power_law = 2;             // IRP
constexpr int inverse_cosh_law = 2;      // IPCAP
constexpr int saturation_ratio_law = 3;  // IPCAP
constexpr int first_leverett_law = 5;    // IPCAP, as is the next

/// IPCAP 1 and every type without a law of its own, which count as 1.
bool is_linear_capillary_law(int type) {
    return type < inverse_cosh_law || type > 8;
}

/// "with IRP 7, a lambda of -0.5 gives the curve ...", pointing at the parameter's field.
Error curve_flaw(const RockCurve& curve, std::size_t number, std::string_view what,
                 std::string_view effect) {
    return curve.field(number).error(std::string(what) + " of " +
                                     shortest_text(curve.parameter(number)) + std::string(effect));
}

constexpr std::string_view no_value = " gives the curve no value at some saturations";
constexpr std::string_view above_one = ", above 1, gives the curve no value at some saturations";
constexpr std::string_view above_zero = " gives the curve pressures above 0";
// Where the formula divides by the parameter, a limit on the curve cannot give it a value.
constexpr std::string_view divides = " gives the curve no value: its formula divides by it";

// A curve without a finite value at some saturations would stall the first step that reaches
// them. Below its saturated value, the law of type 7 raises a power of the normalised saturation
// that exceeds 1 (or one less that) to the power lambda (or 1 - lambda). A negative number has
// such a power only where lambda is whole; for the capillary pressure, whose sign follows the
// power's, only where 1 - lambda is also even.

bool is_whole(double value) {
    return std::isfinite(value) && value == std::round(value);
}

std::optional<Error> flaw_in_relative_permeability(const RockCurve& relative,
                                                   const RockCurve& capillary) {
    const double gamma = capillary.parameter(6);
    if (relative.type == saturation_power_law && relative.parameter(3) > relative.parameter(2)) {
        // With a negative lambda, the liquid's curve fails whatever gamma is.
        const double lambda = relative.parameter(1);
        if (lambda < 0) return curve_flaw(relative, 1, "with IRP 7, a lambda", no_value);
        if (lambda == 0) return curve_flaw(relative, 1, "with IRP 7, a lambda", divides);
        if (lambda > 0 && gamma > 1 && !is_whole(lambda)) {
            return curve_flaw(capillary, 6, "with IRP 7, a gamma", above_one);
        }
    }
    if (relative.type == power_law && relative.parameter(1) < 0) {
        return curve_flaw(relative, 1, "with IRP 2, an exponent",
                          " makes the curve infinite when dry");
    }
    return std::nullopt;
}

std::optional<Error> flaw_in_capillary_pressure(const RockCurve& capillary) {
    if (capillary.type == saturation_power_law && capillary.parameter(5) > capillary.parameter(2)) {
        const double lambda = capillary.parameter(1);
        const double gamma = capillary.parameter(6);
        // Here the power of the normalised saturation less 1 is negative.
        const bool below_zero = (lambda < 0 && gamma < 1) || (lambda > 0 && gamma > 1);
        if (below_zero && !is_whole(lambda)) {
            return lambda < 0 ? curve_flaw(capillary, 1, "with IPCAP 7, a lambda", no_value)
                              : curve_flaw(capillary, 6, "with IPCAP 7, a gamma", above_one);
        }
        if (below_zero && !is_whole((1 - lambda) / 2)) {
            return curve_flaw(capillary, 1,
                              "with IPCAP 7 and a gamma of " + shortest_text(gamma) + ", a lambda",
                              above_zero);
        }
        if (lambda == 0) return curve_flaw(capillary, 1, "with IPCAP 7, a lambda", divides);
        if (capillary.parameter(3) == 0) {
            return curve_flaw(capillary, 3, "with IPCAP 7, a 1/P0", divides);
        }
    }
    // A suction below 0 turns the curve above 0 wherever it is not 0. The linear law is 0 at every
    // saturation only when its residual lies below 0, and its saturated value at or below 0.
    const bool is_leverett =
        capillary.type == first_leverett_law || capillary.type == first_leverett_law + 1;
    const bool has_suction =
        is_leverett || (is_linear_capillary_law(capillary.type) &&
                        (capillary.parameter(2) >= 0 || capillary.parameter(3) > 0));
    if (has_suction && capillary.parameter(1) < 0) {
        return curve_flaw(capillary, 1,
                          "with IPCAP " + std::to_string(capillary.type) + ", a suction",
                          above_zero);
    }
    if (capillary.type == saturation_ratio_law && capillary.parameter(3) == 0) {
        return curve_flaw(capillary, 3, "with IPCAP 3, an exponent", divides);
    }
    if (capillary.type == inverse_cosh_law) {
        const double residual = capillary.parameter(2);
        const double saturated = capillary.parameter(3);
        if (saturated <= residual || saturated <= 0) {
            return curve_flaw(
                capillary, 3, "with IPCAP 2, a saturated value",
                " must exceed 0 and the residual PCPAR(2), or the curve has no value");
        }
        // The law divides by their sum.
        if (residual + saturated <= 0) {
            return curve_flaw(capillary, 2, "with IPCAP 2, a residual",
                              ", at or below minus the saturated value PCPAR(3), gives the curve "
                              "no value");
        }
        if (capillary.parameter(4) == 0) {
            return curve_flaw(capillary, 4, "with IPCAP 2, an exponent",
                              " makes the curve infinite");
        }
    }
    return std::nullopt;
}

/// Values of a rock that no run can use, where an element has that rock: also where INCON gives
/// the elements porosities and permeabilities of their own, for the heat balance of the grains and
/// the scaling of the capillary pressure still take the rock's.
std::optional<Error> flaw_in_rock(const Rock& rock, bool with_heat, bool of_active_element) {
    const RockFields& fields = rock.fields;
    const auto negative = [&](const FieldPlace& field, std::string_view what, double value) {
        return negative_in(rock, field, what, value);
    };
    if (!is_porosity(rock.porosity)) {
        return fields.porosity.error("rock '" + rock.name + "': " + not_a_porosity(rock.porosity));
    }
    for (std::size_t d = 0; d < rock.permeability.size(); ++d) {
        if (rock.permeability[d] < 0) {
            return negative(fields.permeability[d], "permeability", rock.permeability[d]);
        }
    }
    // Pores that widened as the pressure fell would lower it further. Those of a fixed boundary
    // keep their size.
    if (of_active_element && rock.compressibility < 0) {
        return negative(fields.compressibility, "pore compressibility", rock.compressibility);
    }
    if (with_heat) {
        // Rock that would give off heat as it warms: only its product enters the balance.
        const double heat_capacity = rock.grain_density * rock.specific_heat;
        if (of_active_element && heat_capacity < 0) {
            return rock.specific_heat < 0
                       ? negative(fields.specific_heat, "specific heat", rock.specific_heat)
                       : negative(fields.grain_density, "grain density", rock.grain_density);
        }
        if (rock.wet_conductivity < 0) {
            return negative(fields.wet_conductivity, "heat conductivity", rock.wet_conductivity);
        }
        if (rock.dry_conductivity < 0) {
            return negative(fields.dry_conductivity, "heat conductivity", rock.dry_conductivity);
        }
    }
    if (auto flaw =
            flaw_in_relative_permeability(rock.relative_permeability, rock.capillary_pressure)) {
        return flaw;
    }
    return flaw_in_capillary_pressure(rock.capillary_pressure);
}

std::optional<Error> flaw_in_rocks(const FlowModel& model) {
    const Mesh& mesh = model.mesh;
    enum Use { none, inactive, active };
    std::vector<Use> uses(model.rocks.size(), none);
    for (std::size_t n = 0; n < mesh.elements.size(); ++n) {
        Use& use = uses[mesh.elements[n].rock];
        use = std::max(use, mesh.is_active(n) ? active : inactive);
    }
    const bool with_heat = model.options.dimensions.with_heat();
    for (std::size_t r = 0; r < model.rocks.size(); ++r) {
        if (uses[r] == none) continue;
        if (auto flaw = flaw_in_rock(model.rocks[r], with_heat, uses[r] == active)) return flaw;
    }
    return std::nullopt;
}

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
    // Even a run of no steps leaves the factors in SAVE.
    if (auto flaw = flaw_in_porosity_factors(model.options.reactive.start_factors, model.rocks,
                                             model.mesh, problem.state.medium)) {
        return flaw;
    }
    if (input.options.time.max_steps <= 0) return std::nullopt;
    if (auto flaw = flaw_in_times(input, problem.progress.time)) return flaw;
    if (input.options.newton.relative_tolerance < 0) {
        return Error(input.convergence_record, "RE1 cannot be negative");
    }
    if (auto flaw = flaw_in_elements(model)) return flaw;
    if (auto flaw = flaw_in_rocks(model)) return flaw;
    if (auto flaw = flaw_in_connections(model.mesh)) return flaw;
    return flaw_in_time_tables(input, model);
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
