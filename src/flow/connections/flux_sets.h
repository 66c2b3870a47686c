// The flows through one interface at the working state and at each perturbation of it.
#pragma once

#include <array>
#include <cstddef>

#include "flow/conditions.h"

namespace quarzel::flow {

/// For each primary variable of an element, a value for each equation.
template <std::size_t Equations>
using ByVariable = std::array<std::array<double, Equations>, Equations>;

/// F: the flows into the first element of an interface, in kg/s and W. Flux set 0 is the working
/// state; then come the perturbations of the first element, then those of the second.
template <std::size_t Equations>
struct FluxSets {
    ByEquation<double> base{};
    ByVariable<Equations> first_perturbed{};
    ByVariable<Equations> second_perturbed{};

    /// Adds one kind of flow, given for the working state and as a function of the two elements'
    /// parameter sets. Every flux set adds the kinds in the same order, so that one which a
    /// perturbation leaves alone leaves no trace in the derivative.
    template <typename Flow>
    void add(const ByEquation<double>& of_base, const ElementFluid& first,
             const ElementFluid& second, const Flow& flow) {
        add_to(base, of_base);
        for (std::size_t j = 0; j < Equations; ++j) {
            add_to(first_perturbed[j], flow(first.perturbed[j], second.base));
        }
        for (std::size_t j = 0; j < Equations; ++j) {
            add_to(second_perturbed[j], flow(first.base, second.perturbed[j]));
        }
    }

    /// The derivatives by the variables of the element whose perturbed sets are given.
    ByVariable<Equations> derivatives(const ByVariable<Equations>& perturbed,
                                      const ElementFluid& element) const {
        ByVariable<Equations> quotients;
        for (std::size_t j = 0; j < Equations; ++j) {
            const double per_perturbation = 1 / element.perturbation[j];
            for (std::size_t l = 0; l < Equations; ++l) {
                quotients[j][l] = (perturbed[j][l] - base[l]) * per_perturbation;
            }
        }
        return quotients;
    }

private:
    template <std::size_t Count>
    static void add_to(std::array<double, Count>& sum, const ByEquation<double>& flows) {
        for (std::size_t l = 0; l < Count; ++l) sum[l] += flows[l];
    }
};

}  // namespace quarzel::flow
