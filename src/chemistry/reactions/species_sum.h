#pragma once

#include <cstddef>
#include <vector>

namespace quarzel::chemistry {

/// A weighted sum over a few aqueous species, such as the total of a component.
class SpeciesSum {
public:
    void add(std::size_t species, double weight) { parts_.push_back({species, weight}); }
    bool empty() const { return parts_.empty(); }

    double of(const std::vector<double>& molality) const {
        double sum = 0;
        for (const Part& part : parts_) sum += part.weight * molality[part.species];
        return sum;
    }

private:
    struct Part {
        std::size_t species;
        double weight;
    };

    std::vector<Part> parts_;
};

}  // namespace quarzel::chemistry
