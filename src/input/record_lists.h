// What flow.inp and the side files have in common.
#pragma once

#include <string>
#include <string_view>

#include "records/reader.h"

namespace quarzel::input {

/// The width of a keyword and of the name of a rock, an element or a source.
inline constexpr int name_width = 5;

/// Closes a list in place of a blank record, when an index block or a restart record follows.
inline constexpr std::string_view trailer_mark = "+++  ";

/// The next record of a list, or the blank record or mark that closes it.
Record next_of_list(Reader& in, std::string_view items);
bool has_blank_name(const Record& record);
bool is_trailer_mark(const Record& record);
bool closes_list(const Record& record);

/// A number from the input, for a message: "IE(11) = 4".
std::string quoted_value(std::string_view name, double value);

}  // namespace quarzel::input
