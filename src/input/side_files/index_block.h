// The index block at the end of MESH, MINC and GENER, which stands in for the element names.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "records/printer.h"
#include "records/reader.h"

namespace quarzel::input {

/// Elements by their place in the mesh; none for a name that is not there (0 in the file).
using ElementIndices = std::vector<std::optional<std::size_t>>;

/// How the reading of MESH, MINC or GENER ended.
struct ListOutcome {
    std::optional<Error> refusal;             // a capacity is exceeded
    std::optional<std::string> indexed_text;  // the file with the index block that it lacked
};

/// Reads the numbers after the mark, which count from 1 and must not exceed `largest`.
ElementIndices read_index_block(Reader& in, std::size_t count, std::size_t largest);

/// How many numbers stand after the mark, found without moving the caller's reader.
std::size_t stored_index_count(Reader in);

/// Writes the mark and the numbers.
void write_index_block(Printer& out, const ElementIndices& indices);

/// The file that `in` has read up to a blank record, with the index block in that record's place.
std::string with_index_block(const Reader& in, const ElementIndices& indices);

}  // namespace quarzel::input
