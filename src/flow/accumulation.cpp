#include "flow/accumulation.h"

namespace quarzel::flow {
namespace {

std::span<double> masses(ByEquation<double>& terms) {
    return {terms.data(), component::count};
}

/// The masses and the internal energy of all phases.
inline ByEquation<double> fluid_stock(const FluidProperties& fluid, double porosity) {
    ByEquation<double> stock{};
    for (const PhaseProperties& phase : fluid.phases) {
        if (phase.saturation == 0) continue;
        const double volume = porosity * phase.saturation;
        const double mass = volume * phase.density;
        for (std::size_t k = 0; k < component::count; ++k) {
            stock[k] += mass * phase.mass_fraction[k];
        }
        stock[equation::heat] += mass * phase.enthalpy - fluid.pressure * volume;
    }
    return stock;
}

double rock_heat(const Rock& rock, double porosity, double temperature) {
    return (1 - porosity) * rock.grain_density * rock.specific_heat * temperature;
}

}  // namespace

double deformed_porosity(const FlowModel& model, const FlowState& state, std::size_t element,
                         const FluidProperties& fluid) {
    const Rock& rock = model.rock_of(element);
    const PrimaryVariables& converged = state.primary[element];
    return state.medium.porosity[element] *
           (1 + rock.compressibility * (fluid.pressure - converged[variable::pressure]) +
            rock.expansivity * (fluid.temperature - converged[variable::temperature]));
}

Accumulation::Accumulation(std::size_t active_count, const Variant& variant,
                           std::optional<DecayChain> chain)
    : variant_(variant),
      chain_(chain),
      old_terms_(active_count),
      old_decay_(chain ? active_count : 0) {}

inline double Accumulation::porosity(const Conditions& now, std::size_t element,
                                     const FluidProperties& fluid) const {
    return variant_.deformable_pores ? deformed_porosity(now.model, now.state, element, fluid)
                                     : now.state.medium.porosity[element];
}

inline ByEquation<double> Accumulation::stock(const Conditions& now, std::size_t element,
                                              const FluidProperties& fluid) const {
    const Rock& rock = now.model.rock_of(element);
    const double pores = porosity(now, element, fluid);
    ByEquation<double> held = fluid_stock(fluid, pores);

    // The grains keep their mass when the pores deform.
    const double pores_at_rest = variant_.rock_heat_porosity == Variant::Porosity::of_rock
                                     ? rock.porosity
                                     : now.state.medium.porosity[element];
    held[equation::heat] =
        variant_.heat ? held[equation::heat] + rock_heat(rock, pores_at_rest, fluid.temperature)
                      : 0;

    const PhaseProperties& liquid = fluid.phases[phase::aqueous];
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
        const FluidProperties& fluid = now.fluids[n].base;
        old_terms_[n] = fluid_stock(fluid, old_porosity[n]);
        old_terms_[n][equation::heat] +=
            rock_heat(now.model.rock_of(n), old_porosity[n], fluid.temperature);
    }
}

void Accumulation::take_old_decay(const Conditions& now) {
    for (std::size_t n = 0; n < old_decay_.size(); ++n) {
        old_decay_[n] = decay(now, n).value_or(Decay{});
    }
}

void Accumulation::add_to(LinearSystem& system, const Conditions& now) const {
    const std::size_t equations = system.equations();
    const bool in_residual = variant_.accumulation_in_first_residual || now.moment.iteration > 1;
    TermsBySet by_set{};
    for (std::size_t n = 0; n < old_terms_.size(); ++n) {
        const ElementFluid& fluid = now.fluids[n];
        for (std::size_t set = 0; set <= equations; ++set) {
            by_set[set] = terms(now, n, parameter_set(fluid, set));
        }
        system.add(n, by_set, fluid.perturbation);

        const ByEquation<double>& reference = in_residual ? old_terms_[n] : by_set[0];
        const std::span<double> residual = system.residual_of(n);
        for (std::size_t l = 0; l < equations; ++l) residual[l] -= reference[l];

        // Without pores the mass balances are empty, and would make the matrix singular.
        if (porosity(now, n, parameter_set(fluid, equations)) == 0) {
            for (std::size_t k = 0; k < component::count; ++k) {
                system.jacobian.diagonal(n)(k, k) = 1;
            }
        }
    }
}

}  // namespace quarzel::flow
