#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "properties/states/thermal_terms.h"

namespace quarzel::properties {

/// Hands out the thermal terms of the elements. Without heat, no temperature ever changes, so the
/// terms of each distinct one are computed once for the whole run.
class ThermalCache {
public:
    /// Keeps a reference to the options.
    ThermalCache(const Options& options, std::size_t element_count)
        : options_(options), of_element_(element_count) {}

    /// The result holds until the next call.
    const ThermalTerms& at(std::size_t element, double t) {
        if (options_.dimensions.with_heat()) {
            if (!latest_ || latest_->t != t) latest_.emplace(t, options_);
            return *latest_;
        }
        const ThermalTerms*& kept = of_element_[element];
        if (kept == nullptr || kept->t != t) {
            kept = &by_temperature_.try_emplace(t, t, options_).first->second;
        }
        return *kept;
    }

private:
    const Options& options_;
    std::optional<ThermalTerms> latest_;
    std::map<double, ThermalTerms> by_temperature_;
    std::vector<const ThermalTerms*> of_element_;
};

}  // namespace quarzel::properties
