// The two sections of solute.inp that hold a record for each block that they name.
#pragma once

#include <span>
#include <vector>

#include "chemistry/input/solute/solute_records.h"
#include "chemistry/solute_options.h"
#include "records/reader.h"

namespace quarzel::chemistry {

struct BlockZones {
    std::vector<ZoneNumbers> numbers;  // by block
    std::vector<ZonePlaces> places;    // by block
    Location defaults;                 // the record of the default zones
};

/// The zones of every block: the defaults, and the records that depart from them.
BlockZones read_block_zones(Reader& in, Printer& out, std::span<const Element> elements);

std::vector<ExternalGasBlock> read_external_gas(Reader& in, Printer& out,
                                                std::span<const Element> elements);

}  // namespace quarzel::chemistry
