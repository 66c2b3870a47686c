#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "records/record.h"

namespace quarzel::meshing {

/// Reads a field that says how many of something follow.
inline std::size_t read_count(Record& record, int width, std::string_view name) {
    const int count = record.integer(width, name);
    if (count < 0) throw record.error("the count " + std::string(name) + " is negative");
    return static_cast<std::size_t>(count);
}

}  // namespace quarzel::meshing
