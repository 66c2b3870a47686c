// A bounded ratio of two volumes. The program does not call it.
#pragma once

#include <algorithm>

namespace quarzel::transport {

/// `part` over `whole`, but no more than 1; it is 1 too for a whole next to nothing (RVOLUME).
inline double volume_ratio(double part, double whole) {
    constexpr double least_whole = 1e-4;
    return whole < least_whole ? 1 : std::min(part / whole, 1.0);
}

}  // namespace quarzel::transport
