// The accumulation terms of the balance equations.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "flow/conditions.h"
#include "flow/linear_system.h"
#include "flow/other_modules/radionuclides.h"
#include "flow/variant.h"

namespace quarzel::flow {

/// The porosity of an element after its pressure and temperature have changed from the last
/// converged state to those of the fluid.
double deformed_porosity(const FlowModel& model, const FlowState& state, std::size_t element,
                         const FluidProperties& fluid);

/// What is held, phase by phase. An element's accumulation terms and the printed balances both
/// count it, so that a balance shows what the equations conserve.
struct Stock {
    ByPhase<ByEquation<double>> phases{};  // kg of each component, and J of internal energy
    double rock_heat = 0;                  // J, counted from 0 degrees C

    Stock& operator+=(const Stock& other);
    /// Of all phases and the rock.
    ByEquation<double> total() const;
};

/// The porosity that holds the fluids of an element in the state of `fluid`.
double holding_porosity(const Variant& variant, const Conditions& now, std::size_t element,
                        const FluidProperties& fluid);
/// Per m3 of an element, with its fluids in `porosity`. The rock fills the rest of the element, or
/// what the porosity of the rock type leaves, as the variant says.
Stock element_stock(const Variant& variant, const Rock& rock, double porosity,
                    const FluidProperties& fluid);

/// The mass (kg/m3) and heat (J/m3) that the active elements hold, now and at the old time level.
class Accumulation {
public:
    /// `chain` is for the variants with radionuclides.
    Accumulation(std::size_t active_count, const Variant& variant, std::optional<DecayChain> chain);

    /// Takes the working state as the old time level.
    void take_old_level(const Conditions& now);
    /// EVALUATE_DOLD: the same with other porosities, which the chemistry has since changed.
    void take_old_level(const Conditions& now, std::span<const double> old_porosity);
    /// Keeps the decay of the working state as that at the start of the step.
    void take_old_decay(const Conditions& now);

    /// Adds the change since the old time level.
    void add_to(LinearSystem& system, const Conditions& now) const;

    /// The terms of an element, with the mass that decays in the step.
    ByEquation<double> terms(const Conditions& now, std::size_t element,
                             const FluidProperties& fluid) const;
    /// Nothing without radionuclides.
    std::optional<Decay> decay(const Conditions& now, std::size_t element) const;
    std::span<const ByEquation<double>> old_terms() const { return old_terms_; }

private:
    ByEquation<double> stock(const Conditions& now, std::size_t element,
                             const FluidProperties& fluid) const;

    Variant variant_;
    std::optional<DecayChain> chain_;
    std::vector<ByEquation<double>> old_terms_;  // ACCOLD
    std::vector<Decay> old_decay_;
};

}  // namespace quarzel::flow
