// The blocks of flow.inp that become side files. Each reader starts after its keyword.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/rock.h"
#include "records/printer.h"
#include "records/reader.h"

namespace quarzel::input {

/// Text for a side file, with the line of flow.inp behind each of its lines.
struct SideFileText {
    std::string text;
    LineOrigins origins;

    void append(const SideFileText& more);
};

/// The first part of MESH.
SideFileText read_eleme(Reader& in, const std::vector<Rock>& rocks, Printer& flow_out);
/// The second part of MESH.
SideFileText read_conne(Reader& in);
SideFileText read_gener(Reader& in);
SideFileText read_incon(Reader& in, std::size_t values_per_element);

}  // namespace quarzel::input
