// QLOSS: heat conduction into impermeable beds above and below the mesh. The temperature in a bed
// is taken as (theta + p z + q z^2) exp(-z / D) at the depth z, so that one number for each
// element, the integral of that profile, carries the bed's whole history.
#pragma once

#include <cstddef>
#include <vector>

#include "flow/conditions.h"
#include "flow/linear_system.h"

namespace quarzel::flow {

/// The beds are made of the rock of the last element, and start at its temperature.
struct BedProperties {
    BedProperties(const FlowModel& model, const FlowState& state);

    const Rock& rock;
    double temperature;  // TBED, degrees C
    double diffusivity;  // m2/s
};

/// The bed beside one element at the end of a step.
struct BedExchange {
    double linear_coefficient;     // PP, K/m
    double quadratic_coefficient;  // QQ, K/m2
    double heat_loss;              // QNK1, J/m2 in the step
    double profile_integral;       // HXCOEF, K m
    double linear_slope;           // DPPDT: the derivative of PP by the element's temperature
    double heat_loss_slope;        // DQDT: that of QNK1
};

/// Refuses beds that would not conduct, for a mesh that has any heat-exchange area.
void check_bed_rock(const FlowModel& model);

class ConfiningBeds {
public:
    /// `integrals` are those of the active elements at the start of the step. The rock is checked.
    ConfiningBeds(const FlowModel& model, const FlowState& start, std::vector<double> integrals);

    const BedProperties& properties() const { return properties_; }
    /// After the last step that was accepted.
    const std::vector<double>& profile_integrals() const { return integrals_; }

    /// Takes the present profiles, and the state's temperatures, as the start of a step.
    void begin_step(const FlowState& state);
    /// Forgets an accepted step that is to be done again.
    void return_to_start() { integrals_ = start_integrals_; }

    BedExchange exchange(const Conditions& now, std::size_t element) const;
    void add_to(LinearSystem& system, const Conditions& now) const;
    void accept_step(const Conditions& now);

    /// The active elements with a heat-exchange area.
    const std::vector<std::size_t>& elements() const { return elements_; }

private:
    BedProperties properties_;
    std::vector<std::size_t> elements_;
    std::vector<double> integrals_;
    std::vector<double> start_integrals_;
    std::vector<double> start_temperatures_;
};

}  // namespace quarzel::flow
