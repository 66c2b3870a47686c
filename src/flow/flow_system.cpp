// The life of a step, and what the flow shows to the rest of the program. The assembly of the
// equations is in assembly.cpp.
#include "flow/flow_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "flow/beds/bed_file.h"
#include "flow/output/assembly_report.h"
#include "flow/output/balance_tables.h"
#include "flow/output/bed_report.h"
#include "flow/output/gas_observations.h"
#include "flow/output/tables.h"

namespace quarzel::flow {
namespace {

std::optional<DecayChain> decay_chain(const FlowModel& model, const Variant& variant,
                                      Printer& out) {
    if (!variant.radionuclides) return std::nullopt;
    if (const auto chain = DecayChain::from(model.options.fluid)) return chain;
    print_missing_half_life(out);
    throw Error(Location{"flow.inp"}, "the half-lives FE(33) and FE(41) must not be zero");
}

std::optional<Failure> as_failure(std::optional<properties::PropertyFailure> failure) {
    if (!failure) return std::nullopt;
    return Failure{std::move(failure->reason), failure->element};
}

/// The perturbed sets move along, or the shift would pass for a derivative.
void shift_saturation(ElementFluid& fluid, std::size_t phase, double target) {
    const double before = std::exchange(fluid.base.phases[phase].saturation, target);
    for (FluidProperties& perturbed : fluid.perturbed) {
        double& saturation = perturbed.phases[phase].saturation;
        saturation = target + (saturation - before);
    }
}

}  // namespace

FlowSystem::FlowSystem(const FlowModel& model, FlowState initial, RunFiles files, int last_step)
    : model_(model),
      files_(files),
      variant_(select_variant(model)),
      equation_of_state_(model, files),
      state_(std::move(initial)),
      fluids_(equation_of_state_.initialise(state_, {.step = last_step})),
      increments_(state_.primary.size()),
      step_start_(state_),
      accumulation_(model.mesh.active_count, variant_,
                    decay_chain(model, variant_, files.flow_out)),
      sources_(model, files),
      connections_(model, variant_),
      beds_pending_(model.options.sources.confining_beds && variant_.heat),
      system_(model.mesh, model.options.dimensions.equations),
      field_{std::vector<ElementFlow>(model.mesh.elements.size()),
             std::vector<ConnectionFlow>(model.mesh.connections.size()), idle_source_flows(model)} {
}

void FlowSystem::begin_step() {
    step_start_ = state_;
    if (beds_) beds_->begin_step(state_);
}

void FlowSystem::rebuild_old_accumulation(std::span<const double> old_porosity) {
    accumulation_.take_old_level(conditions({}), old_porosity);
}

void FlowSystem::begin_attempt() {
    std::fill(increments_.begin(), increments_.end(), PrimaryVariables{});
    accepted_ = false;
    repeating_ = false;
}

void FlowSystem::begin_repeat() {
    begin_attempt();
    repeating_ = true;
}

std::optional<Failure> FlowSystem::restore(const Moment& moment) {
    state_ = step_start_;
    if (beds_) beds_->return_to_start();
    return as_failure(equation_of_state_.restore(state_, moment, fluids_));
}

void FlowSystem::add_increments(std::span<const double> solution) {
    const double weight = model_.options.newton.weight;
    const std::size_t equations = system_.equations();
    for (std::size_t n = 0; n < model_.mesh.active_count; ++n) {
        for (std::size_t j = 0; j < equations; ++j)
            increments_[n][j] += weight * solution[n * equations + j];
    }
}

std::optional<Failure> FlowSystem::update_fluid(const Moment& moment) {
    return as_failure(equation_of_state_.update(state_, increments_, moment, fluids_));
}

void FlowSystem::accept_step(const Moment& moment) {
    if (short_of_co2_ && !std::exchange(shortage_reported_, true)) {
        print_co2_shortage(files_.console, model_.mesh.elements[*short_of_co2_].name, moment.step);
    }
    if (beds_) {
        print_bed_exchange(files_.flow_out, *beds_, conditions(moment));
        beds_->accept_step(conditions(moment));
    }
    for (std::size_t n = 0; n < model_.mesh.active_count; ++n) {
        state_.medium.porosity[n] = deformed_porosity(model_, state_, n, fluids_[n].base);
        for (std::size_t j = 0; j < system_.equations(); ++j)
            state_.primary[n][j] += increments_[n][j];
    }
    accepted_ = true;
}

void FlowSystem::set_liquid_saturation(std::size_t element, double saturation) {
    ElementFluid& fluid = fluids_[element];
    const double solid = fluid.base.phases[phase::solid].saturation;
    shift_saturation(fluid, phase::aqueous, saturation);
    shift_saturation(fluid, phase::gas, 1 - saturation - solid);
}

void FlowSystem::set_minimum_liquid_saturation(double saturation) {
    connections_.set_minimum_liquid_saturation(saturation);
}

const FlowField& FlowSystem::field() {
    for (std::size_t n = 0; n < fluids_.size(); ++n) {
        const FluidProperties& fluid = fluids_[n].base;
        ElementFlow& element = field_.elements[n];
        element.pressure = state_.primary[n][variable::pressure];
        element.temperature = fluid.temperature;
        element.liquid_saturation = fluid.phases[phase::aqueous].saturation;
        element.solid_saturation = fluid.phases[phase::solid].saturation;
        element.liquid_density = fluid.phases[phase::aqueous].density;
        element.gas_mass_fraction = fluid.phases[phase::gas].mass_fraction;
        element.co2_fugacity_coefficient = fluids_[n].co2_fugacity_coefficient;
    }
    return field_;
}

std::optional<Failure> FlowSystem::find_undefined_curve() const {
    const auto is_undefined = [](const properties::PhaseProperties& one) {
        return !std::isfinite(one.relative_permeability) || !std::isfinite(one.capillary_pressure);
    };
    for (std::size_t n = 0; n < fluids_.size(); ++n) {
        const auto& phases = fluids_[n].base.phases;
        if (std::ranges::none_of(phases, is_undefined)) continue;
        const Rock& rock = model_.rock_of(n);
        return Failure{"the curves of rock '" + rock.name + "' in " + to_string(rock.where) +
                           " give no number at the liquid saturation " +
                           shortest_text(phases[phase::aqueous].saturation),
                       n};
    }
    return std::nullopt;
}

ElementSummary FlowSystem::summary(std::size_t element) const {
    const FluidProperties& fluid = fluids_[element].base;
    return {increments_[element], fluid.pressure, fluid.temperature,
            fluid.phases[phase::gas].saturation};
}

void FlowSystem::print_tables(const Moment& moment, int total_iterations) const {
    files_.versions.note("OUT", "print the elements, connections and sources");
    print_result_tables(files_.flow_out, {.now = conditions(moment),
                                          .increments = increments_,
                                          .connections = field_.connections,
                                          .diffusion = connections_.diffusive_flows(),
                                          .sources = field_.sources,
                                          .largest = largest_,
                                          .total_iterations = total_iterations,
                                          .converged = accepted_});
}

void FlowSystem::print_balances(const Moment& moment) const {
    files_.versions.note("BALLA", "print the volume, mass and heat balances");
    print_balance_tables(files_.flow_out, conditions(moment));
}

void FlowSystem::print_gas_observations(Printer& file, double time) const {
    print_gas_observation_records(file, conditions({.time = time}));
}

void FlowSystem::save_confining_beds() const {
    if (beds_) write_bed_file(files_.folder, beds_->profile_integrals());
}

}  // namespace quarzel::flow
