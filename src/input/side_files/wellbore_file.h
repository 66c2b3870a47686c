#pragma once

#include "model/source.h"
#include "records/reader.h"

namespace quarzel::input {

/// Reads a file of flowing bottomhole pressures, which a source's type names.
WellboreTable read_wellbore_file(Reader& in);

}  // namespace quarzel::input
