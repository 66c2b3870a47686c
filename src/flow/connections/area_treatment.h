// Between a fracture and the matrix, liquid wets only a part of the interface. A negative direction
// code (ISOT) selects how that is accounted for.
#pragma once

#include <cstddef>
#include <optional>

#include "flow/connections/flux_rules.h"
#include "flow/connections/interface.h"

namespace quarzel::flow {

/// What one element offers to the flow of a phase.
struct Passage {
    double permeability;  // m2
    double relative_permeability;
    double saturation;
};

struct AreaTreatment {
    double advection_factor = 1;  // FAC_A
    double diffusion_factor = 1;  // FAC_D
    Passage first;
    Passage second;

    /// The fracture of an active-fracture connection, and its wetted share for the chemistry.
    struct Fracture {
        std::size_t element;
        double factor;  // AFMFAC
    };
    std::optional<Fracture> fracture;
};

/// What scales the area. Each law has three codes in a row, from -1 down, in this order.
enum class AreaLaw {
    saturation,
    relative_permeability,
    rock_constant,
    active_fracture,
    matched_permeability,
    none
};

inline AreaLaw area_law_of(int direction_code) {
    constexpr int codes_per_law = 3;
    constexpr int last_code = -codes_per_law * static_cast<int>(AreaLaw::none);
    if (direction_code >= 0 || direction_code < last_code) return AreaLaw::none;
    return static_cast<AreaLaw>((-direction_code - 1) / codes_per_law);
}

/// For an interface with a negative code. `drive` is positive when the second element is upstream.
AreaTreatment treat_area(const FluxRules& rules, const Interface& face, double drive, Passage first,
                         Passage second);

}  // namespace quarzel::flow
