// The zone numbers of solute.inp against the waters and zones that chemical.inp gives.
#pragma once

#include "chemistry/input/chemical/zone_input.h"
#include "chemistry/input/solute/solute_input.h"
#include "chemistry/input/waters.h"
#include "model/flow_model.h"
#include "model/flow_state.h"
#include "records/warnings.h"

namespace quarzel::chemistry {

/// A block without an initial water ends the run with an Error at the record of its IZIW. Any other
/// number that matches no zone means no zone; in the default record, where 0 would say so, it is
/// warned of if chemical.inp has zones of its kind.
void check_zone_numbers(const SoluteInput& solute, std::span<const Element> elements,
                        const Waters& waters, const Zones& zones, Warnings& warnings);

/// A permeability law whose parameters it cannot take, or that has no value for the pores of a
/// block at the start, `medium`, ends the run with an Error at its record. The laws are tried only
/// where the minerals change the pores (IPORPERM above 0): otherwise none is ever applied.
void check_permeability_laws(const SoluteInput& solute, const FlowModel& model, const Zones& zones,
                             const Medium& medium);

}  // namespace quarzel::chemistry
