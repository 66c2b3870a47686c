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

inline bool is_active_fracture_code(int direction_code) {
    return direction_code >= -12 && direction_code <= -10;
}

/// For an interface with a negative code. `drive` is positive when the second element is upstream.
AreaTreatment treat_area(const FluxRules& rules, const Interface& face, double drive, Passage first,
                         Passage second);

}  // namespace quarzel::flow
