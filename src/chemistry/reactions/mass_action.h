// The law of mass action: Q/K of a reaction from the activities of the primary species.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "chemistry/chemical_system.h"

namespace quarzel::chemistry {

// Faster than std::pow and std::log10.
inline double ten_to(double exponent) {
    return std::exp(std::numbers::ln10 * exponent);
}
inline double log_ten(double value) {
    return std::numbers::log10e * std::log(value);
}
inline double raised(double base, double exponent) {
    if (exponent == 1) return base;
    if (exponent == 2) return base * base;
    if (exponent == 0.5) return std::sqrt(base);
    return std::pow(base, exponent);
}

/// The activities of the primary species, laid out as the factors of an activity product.
class Activities {
public:
    explicit Activities(std::size_t primary_count) : factors_(1 + 2 * primary_count, 1.0) {}

    double operator[](std::size_t primary) const { return factors_[slot_of(primary)]; }
    void set(std::size_t primary, double activity) {
        factors_[slot_of(primary)] = activity;
        factors_[reciprocal_slot_of(primary)] = 1 / activity;
    }

    static constexpr std::size_t slot_of_one = 0;
    static std::size_t slot_of(std::size_t primary) { return 2 * primary + 1; }
    static std::size_t reciprocal_slot_of(std::size_t primary) { return 2 * primary + 2; }
    double factor(std::size_t slot) const { return factors_[slot]; }

private:
    std::vector<double> factors_;
};

/// One reaction at one temperature. Most reactions have a few whole coefficients, and their Q is a
/// short product; the others, and any product near the limits of a double, go by logarithms.
class MassAction {
public:
    explicit MassAction(const Reaction& reaction);

    const Reaction& reaction() const { return *reaction_; }
    double log_k() const { return log_k_; }
    void set_log_k(double log_k);

    /// Q/K.
    double ratio(const Activities& activities) const {
        const double product = plain_product(activities);
        return is_safe(product) ? product : ten_to(sum_of_logarithms(activities));
    }
    /// log10(Q/K).
    double log_ratio(const Activities& activities) const {
        const double product = plain_product(activities);
        return is_safe(product) ? log_ten(product) : sum_of_logarithms(activities);
    }

private:
    static constexpr std::size_t most_factors = 8;

    static bool is_safe(double product) { return product > 1e-150 && product < 1e150; }
    /// 0 for a reaction that is not a short product.
    double plain_product(const Activities& a) const {
        const auto four_from = [&](std::size_t i) {
            return (a.factor(slots_[i]) * a.factor(slots_[i + 1])) *
                   (a.factor(slots_[i + 2]) * a.factor(slots_[i + 3]));
        };
        const double product = reciprocal_k_ * four_from(0);
        return slots_[4] == Activities::slot_of_one ? product : product * four_from(4);
    }
    double sum_of_logarithms(const Activities& activities) const;

    const Reaction* reaction_;
    std::array<std::uint32_t, most_factors> slots_{};  // of the factors, filled up with ones
    bool is_short_product_ = true;
    double log_k_ = 0;
    double reciprocal_k_ = 0;
};

/// Every reaction of a system and the thresholds of its minerals, at one temperature (ASSIGN).
struct Equilibria {
    explicit Equilibria(const ChemicalSystem& system);

    /// The fits of log K are held to the range of the database; the thresholds are not.
    void set_temperature(const ChemicalSystem& system, double temperature);

    std::vector<MassAction> complexes;          // xlks
    std::vector<MassAction> minerals;           // xlkm, then xlkk
    std::vector<MassAction> gases;              // xlkg
    std::vector<MassAction> surface_complexes;  // xlka
    std::vector<double> thresholds;             // sithrt, then sithkt; log10 units
};

}  // namespace quarzel::chemistry
