/*
 * Computes the mass and heat that each active element holds per unit volume, and enters their
 * change over a step into the linear system. The stock is built phase by phase, joined with the
 * rock's heat, and then extended by sorbed mass and decay if there is a decay chain. The old
 * level, and with a chain the old decay, must be taken before add_to, which evaluates the new
 * terms in each iteration and subtracts the old ones.
 */
#include "flow/accumulation.h"

namespace quarzel::flow {
namespace {

// A view of the leading entries, without the heat. Sorption and decay write through it into the
// caller's array.
std::span<double> masses(ByEquation<double>& terms) {
    return {terms.data(), component::count};
}

/// The masses of the components in a phase, and its internal energy.
ByEquation<double> phase_stock(const PhaseProperties& phase, double porosity, double pressure) {
    ByEquation<double> stock{};
    const double volume = porosity * phase.saturation;
    const double mass = volume * phase.density;
    for (std::size_t k = 0; k < component::count; ++k) stock[k] = mass * phase.mass_fraction[k];
    // Internal energy is enthalpy less pressure times volume. A porosity of 0.2, saturation of 0.5
    // and density of 1000 give a mass of 100 in a volume of 0.1; with enthalpy 1e5 and pressure
    // 1e5 that is 1e7 - 1e4 = 9.99e6.
    stock[equation::heat] = mass * phase.enthalpy - pressure * volume;
    return stock;
}

}  // namespace

double deformed_porosity(const FlowModel& model, const FlowState& state, std::size_t element,
                         const FluidProperties& fluid) {
    const Rock& rock = model.rock_of(element);
    // The stored porosity belongs to these converged values, so the correction vanishes when
    // pressure and temperature have not moved. With a compressibility of 1e-9, a rise of 1e6 in
    // pressure takes 0.2 to 0.2002.
    const PrimaryVariables& converged = state.primary[element];
    return state.medium.porosity[element] *
           (1 + rock.compressibility * (fluid.pressure - converged[variable::pressure]) +
            rock.expansivity * (fluid.temperature - converged[variable::temperature]));
}

Stock& Stock::operator+=(const Stock& other) {
    for (std::size_t p = 0; p < phase::count; ++p) {
        for (std::size_t l = 0; l < equation::count; ++l) phases[p][l] += other.phases[p][l];
    }
    rock_heat += other.rock_heat;
    return *this;
}

ByEquation<double> Stock::total() const {
    ByEquation<double> sum{};
    for (const ByEquation<double>& of_phase : phases) {
        for (std::size_t l = 0; l < equation::count; ++l) sum[l] += of_phase[l];
    }
    sum[equation::heat] += rock_heat;
    return sum;
}

double holding_porosity(const Variant& variant, const Conditions& now, std::size_t element,
                        const FluidProperties& fluid) {
    // Deformable pores follow the fluid passed in, so a perturbed parameter set also changes the
    // porosity and the derivatives feel it.
    return variant.deformable_pores ? deformed_porosity(now.model, now.state, element, fluid)
                                    : now.state.medium.porosity[element];
}

Stock element_stock(const Variant& variant, const Rock& rock, double porosity,
                    const FluidProperties& fluid) {
    Stock stock;
    for (std::size_t p = 0; p < phase::count; ++p) {
        const PhaseProperties& phase = fluid.phases[p];
        // The properties of an absent phase are not used.
        if (phase.saturation != 0) stock.phases[p] = phase_stock(phase, porosity, fluid.pressure);
    }
    // On the pores that hold the fluids, so that the rock heat of one step's end is that of the
    // next step's start, when the pores have followed the pressure.
    const double rock_porosity =
        variant.rock_heat_porosity == Variant::Porosity::of_rock ? rock.porosity : porosity;
    stock.rock_heat =
        (1 - rock_porosity) * rock.grain_density * rock.specific_heat * fluid.temperature;
    return stock;
}

// Without a chain the old decay stays empty, so take_old_decay has nothing to loop over.
Accumulation::Accumulation(std::size_t active_count, const Variant& variant,
                           std::optional<DecayChain> chain)
    : variant_(variant),
      chain_(chain),
      old_terms_(active_count),
      old_decay_(chain ? active_count : 0) {}

inline ByEquation<double> Accumulation::stock(const Conditions& now, std::size_t element,
                                              const FluidProperties& fluid) const {
    const Rock& rock = now.model.rock_of(element);
    const double pores = holding_porosity(variant_, now, element, fluid);
    ByEquation<double> held = element_stock(variant_, rock, pores, fluid).total();
    if (!variant_.heat) held[equation::heat] = 0;

    const PhaseProperties& liquid = fluid.phases[phase::aqueous];
    // Sorbed mass follows from what is dissolved in the liquid, so a dry element gets none.
    if (chain_ && liquid.saturation != 0) {
        add_sorbed_mass(masses(held), rock, pores, liquid.density, liquid.mass_fraction);
    }
    return held;
}

ByEquation<double> Accumulation::terms(const Conditions& now, std::size_t element,
                                       const FluidProperties& fluid) const {
    ByEquation<double> held = stock(now, element, fluid);
    if (chain_) {
        const double volume = now.model.mesh.elements[element].volume;
        // Decay is worked out on the stock with its sorbed part, before add_decay changes the
        // masses. The old level holds no decay of its own, so the loss shows up in the difference
        // between the two.
        const Decay decayed = chain_->decay_of(masses(held), volume, now.moment.step_length);
        chain_->add_decay(masses(held), decayed, old_decay_[element]);
    }
    return held;
}

std::optional<Decay> Accumulation::decay(const Conditions& now, std::size_t element) const {
    if (!chain_) return std::nullopt;
    ByEquation<double> held = stock(now, element, now.fluids[element].base);
    return chain_->decay_of(masses(held), now.model.mesh.elements[element].volume,
                            now.moment.step_length);
}

void Accumulation::take_old_level(const Conditions& now) {
    for (std::size_t n = 0; n < old_terms_.size(); ++n) {
        old_terms_[n] = stock(now, n, now.fluids[n].base);
    }
}

void Accumulation::take_old_level(const Conditions& now, std::span<const double> old_porosity) {
    for (std::size_t n = 0; n < old_terms_.size(); ++n) {
        // The given porosity replaces the one that holds the fluids now, so the old stock stays on
        // the pores the flow converged in after the chemistry has changed them. This path bypasses
        // stock(), hence the separate clearing of the heat.
        old_terms_[n] =
            element_stock(variant_, now.model.rock_of(n), old_porosity[n], now.fluids[n].base)
                .total();
        if (!variant_.heat) old_terms_[n][equation::heat] = 0;
    }
}

void Accumulation::take_old_decay(const Conditions& now) {
    for (std::size_t n = 0; n < old_decay_.size(); ++n) {
        old_decay_[n] = decay(now, n).value_or(Decay{});
    }
}

void Accumulation::add_to(LinearSystem& system, const Conditions& now) const {
    const std::size_t equations = system.equations();
    // When this is false, the first iteration subtracts the terms just computed instead of the old
    // level. If the old level is 100 and set 0 gives 99.5, iteration 1 subtracts 99.5 and
    // iteration 2 subtracts 100.
    const bool in_residual = variant_.accumulation_in_first_residual || now.moment.iteration > 1;
    TermsBySet by_set{};
    for (std::size_t n = 0; n < old_terms_.size(); ++n) {
        const ElementFluid& fluid = now.fluids[n];
        // One set more than there are equations: set 0 is the reference, and the others give the
        // derivatives. Three equations take four evaluations.
        for (std::size_t set = 0; set <= equations; ++set) {
            by_set[set] = terms(now, n, parameter_set(fluid, set));
        }
        system.add(n, by_set, fluid.perturbation);

        const ByEquation<double>& reference = in_residual ? old_terms_[n] : by_set[0];
        const std::span<double> residual = system.residual_of(n);
        for (std::size_t l = 0; l < equations; ++l) residual[l] -= reference[l];

        // Without pores the mass balances are empty, and would make the matrix singular.
        if (holding_porosity(variant_, now, n, parameter_set(fluid, equations)) == 0) {
            // Only the mass rows are replaced; the heat row keeps its term, because rock without
            // pores still stores heat.
            for (std::size_t k = 0; k < component::count; ++k) {
                system.jacobian.diagonal(n)(k, k) = 1;
            }
        }
    }
}

}  // namespace quarzel::flow
