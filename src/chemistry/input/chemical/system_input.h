// The first half of chemical.inp: the species and reactions of the run.
#pragma once

#include "chemistry/chemical_system.h"
#include "chemistry/input/input_file.h"
#include "records/version_log.h"

namespace quarzel::chemistry {

/// Reads chemical.inp from its start to the end of the exchangeable cations, and the whole
/// database.
ChemicalSystem read_chemical_system(Reader& chemical, Reader& database, InputLogs logs,
                                    VersionLog& versions);

}  // namespace quarzel::chemistry
