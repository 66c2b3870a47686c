// The file solute.inp: the options of the transport, the files of the run, and the zones of the
// blocks.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "chemistry/chemical_system.h"
#include "chemistry/input/solute/solute_records.h"
#include "chemistry/solute_options.h"
#include "records/reader.h"
#include "records/working_folder.h"

namespace quarzel::chemistry {

/// A species or a mineral to be written, by its number from 1.
struct OutputIndex {
    int number = 0;
    Location where;
};

struct SoluteInput {
    SoluteOptions options;                  // without the species and minerals to be written
    bool speciate_boundary_waters = false;  // IBWINIT
    FieldPlace feedback_field;              // where IRXSRC stands
    FileRecords files;
    std::vector<OutputIndex> written_species;   // IWCMP
    std::vector<OutputIndex> written_minerals;  // IWMIN
    std::vector<ZoneNumbers> zones;             // by block
    std::vector<ZonePlaces> zone_places;        // by block
    Location zone_defaults;                     // the record of the default zones
};

/// Reads the whole file and echoes it (READSOLU).
SoluteInput read_solute_input(Reader& in, std::span<const Element> elements, Printer& out);

/// Looks ahead for the file names, so that they can be checked before any echo is opened. There are
/// none if the file cannot be read that far.
std::optional<FileRecords> peek_file_names(const WorkingFolder& folder);

/// The options, with the species and minerals to be written, which must be in the system.
SoluteOptions options_for(const SoluteInput& solute, const ChemicalSystem& system);

}  // namespace quarzel::chemistry
