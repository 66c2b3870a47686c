#pragma once

#include <cstddef>
#include <optional>

namespace quarzel::transport {

/// An index as the files show it: from 1, and 0 for none.
inline std::size_t number_of(std::optional<std::size_t> index) {
    return index ? *index + 1 : 0;
}

}  // namespace quarzel::transport
