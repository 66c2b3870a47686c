/*
 * Finds the heat that elements with an exchange area lose to the beds in a step, and its
 * derivative by their temperature. The exchange is worked out from the values at the start of the
 * step, so Newton iterations can repeat it without adding to the history. Accepting a step stores
 * the new profile integrals, but the next step works from them only after begin_step has copied
 * them.
 */
#include "flow/beds/confining_beds.h"

#include <cmath>
#include <utility>

namespace quarzel::flow {

namespace {

std::vector<std::size_t> elements_with_area(const Mesh& mesh) {
    std::vector<std::size_t> elements;
    for (std::size_t n = 0; n < mesh.active_count; ++n) {
        if (mesh.elements[n].heat_exchange_area != 0) elements.push_back(n);
    }
    return elements;
}

double diffusivity_of(const Rock& rock) {
    return rock.wet_conductivity / (rock.grain_density * rock.specific_heat);
}

}  // namespace

BedProperties::BedProperties(const FlowModel& model, const FlowState& state)
    : rock(model.rock_of(model.mesh.elements.size() - 1)),
      temperature(state.primary.back()[variable::temperature]),
      diffusivity(diffusivity_of(rock)) {}

void check_bed_rock(const FlowModel& model) {
    if (elements_with_area(model.mesh).empty()) return;
    const Rock& rock = model.rock_of(model.mesh.elements.size() - 1);
    const double diffusivity = diffusivity_of(rock);
    // Both tests are needed: a density or heat capacity of zero gives infinity or NaN, and a
    // conductivity of zero gives 0.
    if (std::isfinite(diffusivity) && diffusivity > 0) return;
    throw Error(rock.where, "the confining beds are made of the last element's rock '" + rock.name +
                                "', which needs a positive KWET, DROK and HEATCAP");
}

ConfiningBeds::ConfiningBeds(const FlowModel& model, const FlowState& start,
                             std::vector<double> integrals)
    : properties_(model, start),
      elements_(elements_with_area(model.mesh)),
      integrals_(std::move(integrals)),
      start_temperatures_(model.mesh.active_count) {
    check_bed_rock(model);
    begin_step(start);
}

void ConfiningBeds::begin_step(const FlowState& state) {
    start_integrals_ = integrals_;
    for (const std::size_t n : elements_) {
        start_temperatures_[n] = state.primary[n][variable::temperature];
    }
}

BedExchange ConfiningBeds::exchange(const Conditions& now, std::size_t element) const {
    const double step = now.moment.step_length;
    const double conductivity = properties_.rock.wet_conductivity;
    // The depth grows with the time since 0, not with the step. Both d and a are divisors below,
    // so the step length and the end time must not be zero.
    const double d = 0.5 * std::sqrt(properties_.diffusivity * now.end_time());  // penetration, m
    const double d2 = d * d;
    const double d3 = d2 * d;
    const double a = properties_.diffusivity * step;  // m2

    const double theta = now.fluids[element].base.temperature - properties_.temperature;
    const double rise = theta - (start_temperatures_[element] - properties_.temperature);
    const double history = now.moment.step >= 2 ? start_integrals_[element] : 0;

    // Two conditions fix p and q: the profile obeys the diffusion equation at z = 0, and its
    // integral grows by a * (theta / d - p), the heat that enters. With theta = rise = 10, a = 4,
    // d = 1 and no history, p = (40 - 2.5) / 7 = 5.36; the integral becomes 18.6, which is 4 * (10
    // - 5.36).
    const double p = (a * theta / d - rise * d3 / a + history) / (3 * d2 + a);
    const double q = 0.5 * (rise / a - theta / d2 + 2 * p / d);
    // Both theta and rise change one for one with the element's temperature, while history is
    // fixed during the step.
    const double p_slope = (a / d - d3 / a) / (3 * d2 + a);
    return {.linear_coefficient = p,
            .quadratic_coefficient = q,
            .heat_loss = (theta / d - p) * conductivity * step,
            .profile_integral = theta * d + p * d2 + 2 * q * d3,
            .linear_slope = p_slope,
            .heat_loss_slope = (1 / d - p_slope) * step * conductivity};
}

void ConfiningBeds::add_to(LinearSystem& system, const Conditions& now) const {
    for (const std::size_t n : elements_) {
        const Element& element = now.model.mesh.elements[n];
        const double area_per_volume = element.heat_exchange_area / element.volume;
        const BedExchange bed = exchange(now, n);
        system.residual_of(n)[equation::heat] += bed.heat_loss * area_per_volume;
        // The sign is opposite to that of the residual, as the matrix takes the negative
        // derivative.
        system.jacobian.diagonal(n)(equation::heat, variable::temperature) -=
            bed.heat_loss_slope * area_per_volume;
    }
}

void ConfiningBeds::accept_step(const Conditions& now) {
    // The integrals of the step's start are left as they are, so that return_to_start can still
    // undo this.
    for (const std::size_t n : elements_) integrals_[n] = exchange(now, n).profile_integral;
}

}  // namespace quarzel::flow
