// The blocks of flow.inp that describe rocks. Each reader starts after its keyword.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "input/side_files/incon_records.h"
#include "model/fluid.h"
#include "model/rock.h"
#include "records/printer.h"
#include "records/reader.h"

namespace quarzel::input {

/// The curves of the rocks that have none of their own.
struct DefaultCurves {
    RockCurve relative_permeability{.type = 5};                        // IRPD, RPD
    RockCurve capillary_pressure{.type = 1, .parameters = {0, 0, 1}};  // IPCAPD, PCPARD
};

/// The initial states that block INDOM gives rocks, each at the record of the rock's name.
using StatesByRockName = std::map<std::string, GivenState>;

std::vector<Rock> read_rocks(Reader& in, Printer& flow_out);
DefaultCurves read_rpcap(Reader& in);
StatesByRockName read_indom(Reader& in, std::size_t values_per_rock);

/// How the elements use a rock. The values of a rock are checked only where an element has it: a
/// rock that none has may keep other numbers in its fields, as rock SEED keeps its seeds.
enum class RockUse { none, inactive, active };

/// The first value of a rock, its curves included, that lies outside its range, where elements
/// have the rock: also where INCON gives them porosities and permeabilities of their own, for the
/// heat of the grains and the scaling of the capillary pressure still take the rock's. The pores'
/// compressibility and the heat capacity count only for active elements, and the values of the
/// heat only where the heat balance is solved.
std::optional<Error> flaw_in_rock(const Rock& rock, RockUse use, bool with_heat);

/// A rock without a relative-permeability type gets both default curves.
void give_default_curves(std::vector<Rock>& rocks, const DefaultCurves& defaults);

/// The states by rock row. A state without a rock, which is warned of, or without a pressure, is
/// left out.
std::map<std::size_t, GivenState> states_by_rock(const StatesByRockName& states,
                                                 const std::vector<Rock>& rocks,
                                                 Warnings& warnings);

}  // namespace quarzel::input
