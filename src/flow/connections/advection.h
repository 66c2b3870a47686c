// Darcy flow of one phase through one interface. This is the innermost loop of the assembly, and
// is all inline so that the compiler drops whatever a caller does not use.
#pragma once

#include <algorithm>
#include <cstddef>

#include "flow/conditions.h"
#include "flow/connections/area_treatment.h"
#include "flow/connections/flux_rules.h"
#include "flow/connections/interface.h"

namespace quarzel::flow {

/// The flow of a phase in one flux set, with the steps that lead to it. All but the permeabilities
/// are zero when the phase does not flow.
struct PhaseFlow {
    bool flows = false;
    double first_permeability = 0;      // PER1, m2
    double second_permeability = 0;     // PER2, m2
    double interface_permeability = 0;  // PERI, m2
    double mobility = 0;                // DMOBI, m2/(Pa s)
    double density = 0;                 // RHOX, kg/m3
    double gradient = 0;                // DR, of the potential, Pa/m
    double enthalpy = 0;                // HNPM, J/kg
    double mass = 0;                    // FNPM, kg/s into the first element
    ByEquation<double> carried{};       // kg/s of each component, and W
};

/// The working state fixes the upstream side and the weights for all flux sets, so that no
/// perturbation turns the flow round.
class Advection {
public:
    Advection(const FluxRules& rules, const Interface& face, std::size_t phase,
              const FluidProperties& first, const FluidProperties& second);

    /// The flow with these parameter sets of the two elements.
    PhaseFlow flow(const FluidProperties& first, const FluidProperties& second) const;
    AreaTreatment area_treatment(const FluidProperties& first, const FluidProperties& second) const;

    /// The value at the interface of something that the phase carries.
    double weighted(double of_first, double of_second) const {
        return first_weight_ * of_first + second_weight_ * of_second;
    }
    /// Whether this is a phase whose area factors the transport takes over.
    bool has_area_factors() const {
        return phase_ == phase::aqueous || rules_.variant.area_treatment_of_gas;
    }

private:
    double rock_permeability(const InterfaceEnd& end) const;
    Passage passage(const InterfaceEnd& end, double permeability,
                    const FluidProperties& fluid) const;
    double mean_density(const FluidProperties& first, const FluidProperties& second) const;
    double gradient(const FluidProperties& first, const FluidProperties& second) const;
    bool is_blocked(const Passage& first, const Passage& second) const;

    const FluxRules& rules_;
    const Interface& face_;
    std::size_t phase_;
    bool treated_;
    double first_permeability_;
    double second_permeability_;
    double pressure_factor_;   // turns a difference into its gradient, or leaves it out
    double capillary_factor_;  // likewise
    double first_density_share_ = 0.5;
    double drive_ = 0;          // DR0; positive when the second element is upstream
    double first_weight_ = 0;   // WUPS
    double second_weight_ = 0;  // WDN
};

inline Advection::Advection(const FluxRules& rules, const Interface& face, std::size_t phase,
                            const FluidProperties& first, const FluidProperties& second)
    : rules_(rules),
      face_(face),
      phase_(phase),
      treated_(face.direction_code < 0 && has_area_factors()),
      first_permeability_(rock_permeability(face.first)),
      second_permeability_(rock_permeability(face.second)),
      pressure_factor_(face.inverse_length),
      capillary_factor_(face.inverse_length) {
    if (!rules.variant.pressure_gradient) {
        pressure_factor_ = 0;
        // A rock without a grain density marks a boundary of free drainage.
        const bool drains =
            face.first.rock->grain_density <= 0 || face.second.rock->grain_density < 0;
        if (drains) capillary_factor_ = 0;
    }

    // An element without the phase has a density of zero, and gets no weight.
    const bool absent_from_first = first.phases[phase].density == 0;
    const bool absent_from_second = second.phases[phase].density == 0;
    if (absent_from_first) first_density_share_ = 0;
    if (absent_from_second) first_density_share_ = 1;
    drive_ = gradient(first, second);

    const double upstream = rules.options.upstream_weight;
    const bool averaged =
        rules.options.mobility_weighting == FluxOptions::MobilityWeighting::averaged;
    if (averaged || absent_from_first || absent_from_second) {
        first_weight_ = first_density_share_;
    } else {
        first_weight_ = drive_ > 0 ? 1 - upstream : upstream;
    }
    second_weight_ = 1 - first_weight_;
}

inline double Advection::rock_permeability(const InterfaceEnd& end) const {
    const Permeability& permeability = rules_.variant.permeability == Variant::Permeability::of_rock
                                           ? end.rock->permeability
                                           : rules_.medium.permeability[end.element];
    return permeability[face_.direction()] * end.modifier;
}

inline Passage Advection::passage(const InterfaceEnd& end, double permeability,
                                  const FluidProperties& fluid) const {
    if (phase_ == phase::gas && rules_.variant.klinkenberg_effect && end.rock->klinkenberg != 0) {
        permeability *= 1 + end.rock->klinkenberg / fluid.pressure;
    }
    if (rules_.variant.salt_clogging) permeability *= fluid.permeability_reduction;
    const PhaseProperties& phase = fluid.phases[phase_];
    return {permeability, phase.relative_permeability, phase.saturation};
}

inline double Advection::mean_density(const FluidProperties& first,
                                      const FluidProperties& second) const {
    return first_density_share_ * first.phases[phase_].density +
           (1 - first_density_share_) * second.phases[phase_].density;
}

inline double Advection::gradient(const FluidProperties& first,
                                  const FluidProperties& second) const {
    const double capillary_difference =
        second.phases[phase_].capillary_pressure - first.phases[phase_].capillary_pressure;
    return capillary_difference * capillary_factor_ +
           (second.pressure - first.pressure) * pressure_factor_ -
           mean_density(first, second) * face_.gravity;
}

inline bool Advection::is_blocked(const Passage& first, const Passage& second) const {
    return (first.relative_permeability == 0 && second.relative_permeability == 0) ||
           first.permeability == 0 || second.permeability == 0 ||
           (second.saturation == 0 && drive_ > 0) || (first.saturation == 0 && drive_ < 0);
}

inline AreaTreatment Advection::area_treatment(const FluidProperties& first,
                                               const FluidProperties& second) const {
    const Passage one = passage(face_.first, first_permeability_, first);
    const Passage two = passage(face_.second, second_permeability_, second);
    if (!treated_) return {.first = one, .second = two};
    return treat_area(rules_, face_, drive_, one, two);
}

inline PhaseFlow Advection::flow(const FluidProperties& first,
                                 const FluidProperties& second) const {
    using Weighting = FluxOptions::PermeabilityWeighting;
    const Weighting weighting = rules_.options.permeability_weighting;
    const PhaseProperties& a = first.phases[phase_];
    const PhaseProperties& b = second.phases[phase_];
    Passage one = passage(face_.first, first_permeability_, first);
    Passage two = passage(face_.second, second_permeability_, second);

    PhaseFlow result{.first_permeability = one.permeability,
                     .second_permeability = two.permeability};
    if (is_blocked(one, two)) return result;
    result.flows = true;
    if (weighting != Weighting::upstream) {
        result.interface_permeability = face_.harmonic_mean(one.permeability, two.permeability);
    }

    double area = face_.area;
    if (treated_) [[unlikely]] {
        const AreaTreatment treatment = treat_area(rules_, face_, drive_, one, two);
        area *= treatment.advection_factor;
        one = treatment.first;
        two = treatment.second;
        result.first_permeability = one.permeability;
        result.second_permeability = two.permeability;
    }

    if (face_.first.distance == 0 || face_.second.distance == 0) {
        result.interface_permeability = std::min(one.permeability, two.permeability);
    } else if (weighting == Weighting::upstream) {
        result.interface_permeability = drive_ > 0 ? two.permeability : one.permeability;
    }
    const double first_mobility = one.relative_permeability / a.viscosity;
    const double second_mobility = two.relative_permeability / b.viscosity;
    result.mobility =
        weighting == Weighting::with_mobility
            ? face_.harmonic_mean(one.permeability * first_mobility,
                                  two.permeability * second_mobility)
            : weighted(first_mobility, second_mobility) * result.interface_permeability;

    const bool averaged =
        rules_.options.interface_density == FluxOptions::InterfaceDensity::averaged &&
        a.saturation != 0 && b.saturation != 0;
    result.density = averaged ? mean_density(first, second) : weighted(a.density, b.density);
    result.gradient = gradient(first, second);
    result.mass = result.mobility * result.density * result.gradient * area;

    for (std::size_t k = 0; k < component::count; ++k) {
        result.carried[k] = weighted(a.mass_fraction[k], b.mass_fraction[k]) * result.mass;
    }
    if (rules_.variant.heat) result.enthalpy = weighted(a.enthalpy, b.enthalpy);
    result.carried[equation::heat] = result.enthalpy * result.mass;
    return result;
}

}  // namespace quarzel::flow
