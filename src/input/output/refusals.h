// The conditions that make a run skip its simulation, with their texts in flow.out.
#pragma once

#include <string_view>

#include "records/error.h"
#include "records/printer.h"

namespace quarzel::input {

enum class Capacity { elements, connections, sources, source_table_rows };

// Each prints its text and returns the reason for standard error.

Error refuse_for_capacity(Capacity exceeded, const Location& where, Printer& flow_out);
/// `header` is the start of the file's first record.
Error refuse_improper_incon(std::string_view header, const Error& reason, Printer& flow_out);

}  // namespace quarzel::input
