/*
 * Solves the chemistry of one block at a time and carries the result back into the state of the
 * grid. `solve` gathers totals, a first guess, reactive areas and fugacity coefficients for
 * `solver_`; the public methods after it read the solution through `speciation`. `totals_`,
 * `guess_` and `gas_amounts_` keep what the last solve started from, so those methods must be
 * called before the next block is solved. Minerals and surfaces start from `step.old`, so a
 * repeated pass replaces the result of the one before instead of adding to it.
 */
#include "transport/reactions/block_reactor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "chemistry/medium/reactive_area.h"
#include "chemistry/output/iteration_printer.h"
#include "chemistry/stoichiometry.h"
#include "transport/module_rules.h"
#include "transport/other_modules/fugacity.h"
#include "transport/output/debug_prints.h"

namespace quarzel::transport {
namespace {

/// Turns what the surfaces held at the start of the step into amounts per litre of today's liquid.
double surface_rescaling(const CoupledStep& step, std::size_t block) {
    // With a basis of 200 and a liquid content of 100 now, 0.01 mol/L on the surface becomes 0.02:
    // the same amount in half the liquid. The liquid content must be above 0.
    return step.old.surface_basis[block] / step.now.liquid_content(block);
}

/// The free sites of one kind that the step starts with, in mol per litre of today's liquid.
double free_sites(ReactiveModel model, const CoupledStep& step, std::size_t block,
                  std::size_t site) {
    const double earlier = step.old.blocks[block].total[site];
    if (step.old.surface_basis[block] > 0) return surface_rescaling(step, block) * earlier;

    // Amounts per litre of no liquid say nothing, and without sites no solve converges. The surface
    // starts bare, with the sites that a saturated block has.
    const double sites =
        site == model.system.special.surface_site ? model.settings[block].surface_sites : 0;
    // Dividing by the saturation keeps the sites per volume of pores: 0.03 in a saturated block
    // becomes 0.06 at a saturation of 0.5. A strong site has no setting here and takes its earlier
    // total.
    return (sites > 0 ? sites : earlier) / step.now.fluid[block].liquid_saturation;
}

}  // namespace

BlockReactor::BlockReactor(ReactiveModel model, const GasSupply& gases, BlockDetails& details,
                           Printer& run_log)
    : model_(model),

      gases_(gases),
      details_(details),
      run_log_(run_log),
      solver_(model.system, model.options.limits),
      totals_(model.system.primary_count),
      guess_(model.system.species.size()),
      gas_amounts_(model.system.gases.size()) {}

chemistry::BlockOutcome BlockReactor::solve(const CoupledStep& step, std::size_t block,
                                            std::span<const double> delivered, double gas_water,
                                            FirstGuess first_guess) {
    const chemistry::BlockSetting& setting = model_.settings[block];
    const chemistry::BlockState& start = step.old.blocks[block];
    const ElementFlow& fluid = step.now.fluid[block];

    // The totals come first, since `guess_from_totals` reads them to tell which components are
    // present, and the gas amounts set with them go into the problem below.
    set_totals(step, block, delivered, gas_water);
    if (first_guess == FirstGuess::molalities) {
        guess_ = step.now.blocks[block].molality;
    } else {
        guess_from_totals(step, block);
    }
    // The areas follow from the minerals at the start of the step, not from those of an earlier
    // pass.
    if (model_.system.kinetic_count() > 0) {
        chemistry::find_reactive_areas(model_.system, setting, start, step.now.porosity[block],
                                       fluid, details_.reactive_areas[block]);
    }
    if (!gas_amounts_.empty()) set_fugacity_coefficients(step, block);

    const chemistry::BlockProblem posed{
        .temperature = fluid.temperature,
        .time_step = step.length(),
        .porosity = step.now.porosity[block],
        .liquid_saturation = fluid.liquid_saturation,
        .solid_saturation = fluid.solid_saturation,
        .water_mass = water_per_litre(fluid),
        .total = totals_,
        .molality = guess_,
        .mineral = start.mineral,
        .reactive_area = details_.reactive_areas[block],
        .gas_amount = gas_amounts_,
        .gas_pressure = gases_.pressures(block),
        .fugacity_coefficient = details_.fugacity_coefficients[block],
        .gases_without_gas_phase = model_.one_co2_zone,
        .surface_sites = setting.surface_sites,
        .sorbent_area = setting.sorbent_area,
        .surface_potential = step.now.blocks[block].surface_potential,
        .exchange_capacity = start.exchange_capacity};
    if (!model_.flow.options.reactive.print_chemistry) return solver_.solve(posed);

    // The guess goes to the log before the solver prints its iterations, so that the log reads in
    // order.
    print_first_guess(run_log_, block, posed);
    return solver_.solve(
        posed, chemistry::iteration_printer(run_log_, model_.options.limits, block,
                                            1 - fluid.liquid_saturation, fluid.liquid_density));
}

void BlockReactor::set_totals(const CoupledStep& step, std::size_t block,
                              std::span<const double> delivered, double gas_water) {
    const chemistry::ChemicalSystem& system = model_.system;

    // The copy has to come first: the totals of water and free sites are then overwritten, and
    // what the surfaces and gases hold is added on top.
    std::ranges::copy(delivered, totals_.begin());
    // The flow's water, and what the gases have moved of H2O with the carbon that they gave.
    totals_[system.special.water] =
        water_per_litre(step.now.fluid[block]) * chemistry::water_molality + gas_water;
    for (const auto site : {system.special.surface_site, system.special.strong_site}) {
        if (system.as_primary(site)) totals_[*site] = free_sites(model_, step, block, *site);
    }
    // A block without an earlier basis gets a factor of 0 here, so nothing sorbed is added and the
    // surface starts bare.
    add_surface_components(totals_, system, step.old.blocks[block], surface_rescaling(step, block));

    for (std::size_t g = 0; g < gas_amounts_.size(); ++g) {
        // An amount of 5 in a liquid content of 250 is 0.02 per litre. These values stay untouched
        // after the solve, because the release of the gases is measured against them.
        gas_amounts_[g] = gases_.amounts()[block][g] / step.now.liquid_content(block);
    }
    add_components(totals_, system.gases, gas_amounts_, 1);

    // Pure water that wets a dry block brings none of a component, and no molality can reach zero.
    for (std::size_t j = 0; j < totals_.size(); ++j) {
        // Only an exact 0 is replaced. A negative total, as the balance of H+ can have, stays as
        // it is.
        if (totals_[j] == 0 && model_.is_solute(j)) totals_[j] = chemistry::negligible_amount;
    }
}

void BlockReactor::guess_from_totals(const CoupledStep& step, std::size_t block) {
    constexpr double least_total = 1e-7;     // mol/L
    constexpr double complex_guess = 1e-10;  // mol/kg

    const double density = water_per_litre(step.now.fluid[block]);
    // The primaries stand first among the species and are overwritten below, so this value remains
    // for the others.
    std::ranges::fill(guess_, complex_guess);
    for (std::size_t j = 0; j < totals_.size(); ++j) {
        // The floor keeps the guess away from zero and below: a total of 1e-12 or of -0.001 counts
        // as 1e-7.
        const double dissolved = std::max(step.now.blocks[block].total[j], least_total);
        // The total of H+ is a balance of acids and bases: below zero, there is H+ all the same.
        const bool present =
            totals_[j] > chemistry::negligible_amount || j == model_.system.special.hydrogen_ion;
        // A total of 0.002 mol/L in 0.98 kg of water per litre gives about 0.00204 mol/kg. A
        // component that `set_totals` raised to the negligible amount is not above it, and so
        // counts as absent.
        guess_[j] = present ? dissolved / density : chemistry::negligible_amount;
    }
}

void BlockReactor::set_fugacity_coefficients(const CoupledStep& step, std::size_t block) {
    const std::span<double> coefficients = details_.fugacity_coefficients[block];
    const auto co2 = model_.system.special.co2_gas;
    ElementFlow& fluid = step.now.fluid[block];

    find_fugacity_coefficients(model_, fluid, run_log_, coefficients);
    if (!co2) return;
    // CO2 has one coefficient for flow and chemistry. Where the flow gives it, it replaces the
    // value just found; otherwise the found value is handed to the flow through `step.now`. This
    // has to follow the general search, which would overwrite it.
    if (flow_gives_fugacity(model_.flow.module)) {
        coefficients[*co2] = fluid.co2_fugacity_coefficient;
    } else {
        fluid.co2_fugacity_coefficient = coefficients[*co2];
    }
}

// A guess of 0.9 and a solution of 1.1 have a mean of 1.0 and so a change of 0.2. Water is left
// out, and so is a mean of 0, which cannot be divided by. Species beyond the primaries do not
// count.
double BlockReactor::change() const {
    const std::vector<double>& molality = speciation().molality;
    double largest = 0;
    for (std::size_t j = 0; j < totals_.size(); ++j) {
        const double mean = std::abs(guess_[j] + molality[j]) / 2;
        if (j == model_.system.special.water || mean == 0) continue;
        largest = std::max(largest, std::abs(guess_[j] - molality[j]) / mean);
    }
    return largest;
}

void BlockReactor::store(const CoupledStep& step, std::size_t block) {
    const chemistry::Speciation& solved = speciation();
    chemistry::BlockState& state = step.now.blocks[block];

    state.molality = solved.molality;
    for (std::size_t j = 0; j < totals_.size(); ++j) {
        state.total[j] = solved.total[j];
        const bool surface_site = model_.system.is_surface_site(j);
        // Dissolved totals go from litres to kilograms of water: 0.098 mol/L with 0.98 kg is 0.1
        // mol/kg. Surface sites keep their value per litre.
        state.molal_total[j] = solved.total[j] / (surface_site ? 1 : solved.water_mass);
    }
    state.ph = solved.ph;
    state.ionic_strength = solved.ionic_strength;
    state.sorbed = solved.sorbed;
    state.exchanged = solved.exchanged;
    state.surface_potential = solved.surface_potential;
    // The sorbed amounts and site totals just stored are per litre of this liquid, so the basis
    // must be stored with them. The next step rescales them by it.
    step.now.surface_basis[block] = step.now.liquid_content(block);
    store_minerals(step, block);
    store_gases(step, block);

    std::ranges::copy(solved.saturation_index, details_.saturation_indices[block].begin());
    std::ranges::copy(solved.rate, details_.kinetic_rates[block].begin());
}

void BlockReactor::store_minerals(const CoupledStep& step, std::size_t block) const {
    const chemistry::ChemicalSystem& system = model_.system;
    const chemistry::Speciation& solved = speciation();
    const std::size_t first_kinetic = system.equilibrium_count;
    std::vector<double>& amounts = step.now.blocks[block].mineral;

    for (std::size_t m = 0; m < amounts.size(); ++m) {
        // Gains are per litre of liquid. A positive rate dissolves, hence the minus sign: 1e-8
        // mol/kg/s over 1000 s in 0.98 kg gives -9.8e-6, and a liquid content of 100 makes that
        // -9.8e-4. Rates are numbered from the first kinetic mineral.
        const double gain =
            m < first_kinetic ? solved.precipitated[m]
                              : -solved.water_mass * step.length() * solved.rate[m - first_kinetic];
        const double amount =
            step.old.blocks[block].mineral[m] + step.now.liquid_content(block) * gain;
        // Traces at or below the negligible amount, and negative results, become exactly 0.
        amounts[m] = amount > chemistry::negligible_amount ? amount : 0;

        // Such a mineral precipitates at equilibrium, under its twin, and dissolves by its rate.
        const auto& kinetics = system.minerals[m].kinetics;
        if (kinetics && kinetics->equilibrium_twin) {
            // The twin's amount moves over and leaves 0 behind, so that the sum is kept. This
            // needs the twin to stand earlier in the list, where its new amount is already set.
            amounts[m] += std::exchange(amounts[*kinetics->equilibrium_twin], 0);
        }
    }
}

void BlockReactor::store_gases(const CoupledStep& step, std::size_t block) const {
    const chemistry::Speciation& solved = speciation();
    chemistry::BlockState& state = step.now.blocks[block];
    for (std::size_t g = 0; g < gas_amounts_.size(); ++g) {
        state.gas_amount[g] = std::max(step.now.liquid_content(block) * solved.gas_amount[g], 0.0);
        // Where the flow carries CO2, its pressure belongs to the flow and is not overwritten; the
        // amount is stored all the same. In a system without CO2 no gas matches.
        const bool given_by_flow =
            g == model_.system.special.co2_gas && flow_carries_co2(model_.flow.module);
        if (!given_by_flow) state.gas_pressure[g] = solved.gas_pressure[g];
    }
}

double BlockReactor::water_from_gases() const {
    // Before minus after, so the result is positive when the gases lose H2O to the liquid and
    // negative when they take it up.
    return chemistry::water_in_gases(model_.system, gas_amounts_) -
           chemistry::water_in_gases(model_.system, speciation().gas_amount);
}

void BlockReactor::add_gas_and_surface_release(const CoupledStep& step, std::size_t block,
                                               std::span<double> released) const {
    // Start minus end, for gases and then for surface complexes: a gas that goes from 0.05 to 0.03
    // mol/L has given 0.02. The results are added to what `released` already holds. The earlier
    // sorbed amounts come from `step.old`, so it does not matter that `store` has run.
    const chemistry::ChemicalSystem& system = model_.system;
    add_components(released, system.gases, gas_amounts_, 1);
    add_components(released, system.gases, speciation().gas_amount, -1);
    add_components(released, system.surface_complexes, step.old.blocks[block].sorbed,
                   surface_rescaling(step, block));
    add_components(released, system.surface_complexes, speciation().sorbed, -1);
}

}  // namespace quarzel::transport
