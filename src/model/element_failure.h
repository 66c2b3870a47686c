#pragma once

#include <cstddef>
#include <string>

namespace quarzel {

/// What has gone wrong in an element, where a shorter time step may cure it. Whoever returns one
/// has already printed its lines in flow.out.
struct ElementFailure {
    std::size_t element = 0;
    std::string reason;  // "the temperature 111 is outside 0.2 to 110 degrees C"
};

}  // namespace quarzel
