/*
 * Drives a time step by keeping three things in line: the last accepted state, the increments
 * found since, and the working fluids evaluated from both. Iterations change only the increments
 * and fluids; accepting the step folds the increments into the state, and restoring copies back
 * the snapshot taken at its start. Assembly works on the fluids in place, scaling their capillary
 * pressures, so they have to be evaluated anew between two assemblies.
 */
#include "flow/flow_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "flow/beds/bed_file.h"

namespace quarzel::flow {
namespace {

void divide_capillary_pressures(FluidProperties& fluid, double divisor) {
    for (PhaseProperties& phase : fluid.phases) phase.capillary_pressure /= divisor;
}

/// The perturbed sets move along, or the shift would pass for a derivative.
void shift_saturation(ElementFluid& fluid, std::size_t phase, double target) {
    const double before = std::exchange(fluid.base.phases[phase].saturation, target);
    for (FluidProperties& perturbed : fluid.perturbed) {
        double& saturation = perturbed.phases[phase].saturation;
        // Keeps the distance between the sets: with a base of 0.5 and a perturbed value of 0.501,
        // a target of 0.4 gives 0.401.
        saturation = target + (saturation - before);
    }
}

}  // namespace

// The order of the members in the class matters here. initialise() receives state_ before
// step_start_ copies it, so the snapshot holds the state as that call leaves it.
FlowSystem::FlowSystem(const FlowModel& model, FlowState initial, RunFiles files,
                       const Progress& start)
    : model_(model),
      equation_of_state_(model, files),
      state_(std::move(initial)),
      fluids_(equation_of_state_.initialise(state_, {.step = start.step})),
      increments_(state_.primary.size()),
      step_start_(state_),
      assembly_(model, files),
      field_{std::vector<ElementFlow>(model.mesh.elements.size()),
             std::vector<ConnectionFlow>(model.mesh.connections.size()), idle_source_flows(model)} {
    // The beds are prepared for the step about to come, hence the number after the starting one.
    assembly_.prepare_confining_beds(model, {.step = start.step + 1, .time = start.time});
}

void FlowSystem::begin_step() {
    step_start_ = state_;
    if (auto& beds = assembly_.beds()) beds->begin_step(state_);
}

void FlowSystem::rebuild_old_accumulation(std::span<const double> old_porosity) {
    assembly_.accumulation().take_old_level(conditions({}), old_porosity);
}

void FlowSystem::begin_attempt() {
    // After an accepted step the state already contains the old increments; left in place, they
    // would be counted a second time by update_fluid().
    std::fill(increments_.begin(), increments_.end(), PrimaryVariables{});
    accepted_ = false;
    repeating_ = false;
}

void FlowSystem::begin_repeat() {
    begin_attempt();
    // Has to follow begin_attempt(), which clears the flag.
    repeating_ = true;
}

std::optional<ElementFailure> FlowSystem::restore(const Moment& moment) {
    // The increments are left alone here, so begin_attempt() must follow before the next
    // iteration.
    state_ = step_start_;
    if (auto& beds = assembly_.beds()) beds->return_to_start();
    return equation_of_state_.restore(state_, moment, fluids_);
}

AssemblyResult FlowSystem::assemble(const Moment& moment, const Reactions& reactions) {
    const Conditions now = conditions(moment);
    // Only in the first iteration of a fresh attempt do the fluids still stand at the start of the
    // step. In a repeat they stand at its end, and taking them would lose the old level it has to
    // be measured against.
    if (moment.iteration == 1 && !repeating_) assembly_.take_old_level(now);
    std::optional<ElementFailure> failure = assembly_.add_element_terms(now, reactions, field_);
    // In between, because the wells see the capillary pressures unscaled.
    if (!failure) failure = scale_capillary_pressures(moment);
    if (!failure) assembly_.add_connection_terms(now, reactions, field_);
    return {failure, assembly_.largest()};
}

/// Capillary pressures go with the inverse root of the permeability modifier. They are scaled in
/// place, so each assembly must start from freshly evaluated fluids; those of the inactive elements
/// are evaluated, and so scaled, only once.
std::optional<ElementFailure> FlowSystem::scale_capillary_pressures(const Moment& moment) {
    const Mesh& mesh = model_.mesh;
    if (moment.iteration == 1 &&
        (mesh.modifiers_in_effect || model_.options.flux.refresh_properties)) {
        // The fluids may still carry the scaling of the previous step's last assembly. Evaluating
        // them again keeps that divisor from being applied twice; in later iterations the update
        // after add_increments() does this.
        if (auto failure = update_fluid(moment)) return failure;
    }
    if (!mesh.modifiers_in_effect) return std::nullopt;

    // The first pass covers all elements and sets the flag; later ones stop at the active
    // elements, which come first in the mesh.
    const std::size_t count =
        std::exchange(boundaries_scaled_, true) ? mesh.active_count : fluids_.size();
    for (std::size_t n = 0; n < count; ++n) {
        // A modifier of zero or less has no usable inverse root, so its pressures stay unscaled.
        // Otherwise a modifier of 4 halves them and one of 0.25 doubles them.
        if (mesh.elements[n].permeability_modifier <= 0) continue;
        const double divisor = std::sqrt(mesh.elements[n].permeability_modifier);
        divide_capillary_pressures(fluids_[n].base, divisor);
        for (FluidProperties& perturbed : fluids_[n].perturbed) {
            divide_capillary_pressures(perturbed, divisor);
        }
    }
    return std::nullopt;
}

void FlowSystem::add_increments(std::span<const double> solution) {
    const double weight = model_.options.newton.weight;
    const std::size_t equations = model_.options.dimensions.equations;
    for (std::size_t n = 0; n < model_.mesh.active_count; ++n) {
        for (std::size_t j = 0; j < equations; ++j) {
            // The solution is packed by element: with 3 equations, the second variable of element
            // 2 is at index 7. The fluids don't follow until update_fluid() is called.
            increments_[n][j] += weight * solution[n * equations + j];
        }
    }
}

std::optional<ElementFailure> FlowSystem::update_fluid(const Moment& moment) {
    return equation_of_state_.update(state_, increments_, moment, fluids_);
}

void FlowSystem::accept_step(const Moment& moment) {
    // Runs first, while state_ still holds the primary variables from the start of the step.
    assembly_.accept_step(conditions(moment));
    for (std::size_t n = 0; n < model_.mesh.active_count; ++n) {
        // Found before this element's primary variables move, so deformed_porosity() gets the old
        // variables along with the new fluid. Swapping the two would change its result.
        state_.medium.porosity[n] = deformed_porosity(model_, state_, n, fluids_[n].base);
        for (std::size_t j = 0; j < model_.options.dimensions.equations; ++j) {
            state_.primary[n][j] += increments_[n][j];
        }
    }
    // Calling accept_step() again without begin_attempt() would add the same increments twice.
    accepted_ = true;
}

void FlowSystem::set_liquid_saturation(std::size_t element, double saturation) {
    ElementFluid& fluid = fluids_[element];
    // With solid at 0.1, a liquid saturation of 0.6 leaves 0.3 for the gas. Only saturations
    // change; densities and curve values stay as last evaluated.
    const double solid = fluid.base.phases[phase::solid].saturation;
    shift_saturation(fluid, phase::aqueous, saturation);
    shift_saturation(fluid, phase::gas, 1 - saturation - solid);
}

void FlowSystem::set_minimum_liquid_saturation(double saturation) {
    assembly_.connections().set_minimum_liquid_saturation(saturation);
}

const FlowField& FlowSystem::field() {
    for (std::size_t n = 0; n < fluids_.size(); ++n) {
        const FluidProperties& fluid = fluids_[n].base;
        ElementFlow& element = field_.elements[n];
        // The pressure comes from the state, which iterations don't move, while the other values
        // come from the working fluid. The two belong together once a step is accepted.
        element.pressure = state_.primary[n][variable::pressure];
        element.temperature = fluid.temperature;
        element.liquid_saturation = fluid.phases[phase::aqueous].saturation;
        element.solid_saturation = fluid.phases[phase::solid].saturation;
        element.liquid_density = fluid.phases[phase::aqueous].density;
        element.gas_mass_fraction = fluid.phases[phase::gas].mass_fraction;
        element.liquid_co2_fraction = fluid.phases[phase::aqueous].mass_fraction[component::co2];
        element.co2_fugacity_coefficient = fluids_[n].co2_fugacity_coefficient;
    }
    return field_;
}

std::optional<ElementFailure> FlowSystem::find_undefined_curve() const {
    const auto is_undefined = [](const PhaseProperties& one) {
        return !std::isfinite(one.relative_permeability) || !std::isfinite(one.capillary_pressure);
    };
    for (std::size_t n = 0; n < fluids_.size(); ++n) {
        const auto& phases = fluids_[n].base.phases;
        if (std::ranges::none_of(phases, is_undefined)) continue;
        const Rock& rock = model_.rock_of(n);
        return ElementFailure{n, "the curves of rock '" + rock.name + "' in " +
                                     to_string(rock.where) +
                                     " give no number at the liquid saturation " +
                                     shortest_text(phases[phase::aqueous].saturation)};
    }
    return std::nullopt;
}

std::optional<double> FlowSystem::gas_on_table_seam(std::size_t element) const {
    const FluidProperties& fluid = fluids_.at(element).base;
    // Written as a negation so that a saturation that is not a number also counts as no gas.
    if (!(fluid.phases[phase::gas].saturation > 0)) return std::nullopt;
    return equation_of_state_.table_seam_at(fluid.gas_pressure);
}

Results FlowSystem::results(const Moment& moment, int total_iterations) const {
    return {.now = conditions(moment),
            .increments = increments_,
            .connections = field_.connections,
            .diffusion = assembly_.connections().diffusive_flows(),
            .sources = field_.sources,
            .largest = assembly_.largest(),
            .total_iterations = total_iterations,
            .converged = accepted_};
}

std::optional<WorkingFolder::Replacement> FlowSystem::draft_confining_beds() const {
    if (const auto& beds = assembly_.beds()) return draft_bed_file(beds->profile_integrals());
    return std::nullopt;
}

}  // namespace quarzel::flow
