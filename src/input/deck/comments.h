#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "records/printer.h"

namespace quarzel::input {

/// The records between the blocks of flow.inp. They are listed, so that a mistyped keyword shows.
class Comments {
public:
    void add(const std::string& line);
    /// Prints nothing when there are none.
    void print(Printer& flow_out) const;

private:
    std::size_t count_ = 0;
    std::vector<std::string> first_lines_;
};

}  // namespace quarzel::input
