// The connections of the mesh, prepared for the flux terms.
#pragma once

#include <cstddef>
#include <vector>

#include "flow/variant.h"
#include "model/flow_model.h"

namespace quarzel::flow {

/// One of the two elements of an interface.
struct InterfaceEnd {
    std::size_t element;
    const Rock* rock;
    double distance;        // DEL1 or DEL2, m
    double weight;          // WT1 or WT2: the other end's share of the length
    double inverse_volume;  // 1/m3; 0 for an inactive element
    double modifier;        // PERMOD where it applies, otherwise 1
    bool active;
};

/// A connection that takes part in the equations, with all about it that never changes.
struct Interface {
    std::size_t connection;
    std::size_t link;  // its place in the Jacobian, if both ends are active
    InterfaceEnd first;
    InterfaceEnd second;
    double inverse_length;  // 1/m
    double area;            // m2
    double gravity;         // its component from the first element to the second, m/s2
    double emittance;       // SIGX
    int direction_code;     // ISOT

    /// The direction of permeability, from 0. Any code but 1 to 3 takes the second direction.
    std::size_t direction() const {
        return direction_code >= 1 && direction_code <= 3
                   ? static_cast<std::size_t>(direction_code - 1)
                   : 1;
    }

    /// The mean of two conductances in series, weighted by the distances.
    double harmonic_mean(double of_first, double of_second) const {
        const double denominator = first.weight * of_first + second.weight * of_second;
        return denominator == 0 ? 0 : of_first * of_second / denominator;
    }
};

/// All connections but those between two inactive elements, in the order of the mesh. Each of them
/// must have a length.
std::vector<Interface> interfaces_of(const FlowModel& model, const Variant& variant);

}  // namespace quarzel::flow
