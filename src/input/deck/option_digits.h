// The one-digit options of blocks PARAM and REACT, and the whole numbers of block SELEC.
#pragma once

#include "model/options.h"
#include "records/record.h"

namespace quarzel::input {

/// The numbers of the MOP digits that the loader looks at again.
inline constexpr int mop_interpolation = 12;
inline constexpr int mop_fluid_module = 19;

/// Reads the 24 digits of MOP from where the record stands.
void read_mop(Record& record, Options& options);
/// Reads the 20 digits of KREACT.
void read_kreact(Record record, Options& options);
/// Reads the 16 values of IE.
void read_ie(Record record, FluidOptions& fluid);

}  // namespace quarzel::input
