// The lists of records in flow.inp and the side files, and the records that close them.
#pragma once

#include <string_view>

#include "records/reader.h"

namespace quarzel::input {

/// Closes a list in place of a blank record, when an index block or a restart record follows.
inline constexpr std::string_view trailer_mark = "+++  ";

/// The next record of a list, or the blank record or mark that closes it.
Record next_of_list(Reader& in, std::string_view items);
bool has_blank_name(const Record& record);
bool is_trailer_mark(const Record& record);
bool closes_list(const Record& record);

}  // namespace quarzel::input
