#include "input/deck/rock_blocks.h"

#include "input/name_index.h"
#include "input/output/input_warnings.h"
#include "input/record_lists.h"
#include "input/side_files/incon_records.h"
#include "model/capacities.h"

namespace quarzel::input {
namespace {

RockCurve read_curve(Reader& in, const std::string& type_name, std::string_view parameter_name) {
    Record record = in.next("the record of " + type_name);
    RockCurve curve;
    curve.type = record.integer(5, type_name);
    curve.type_field = record.last_field();
    record.skip(5);
    for (std::size_t k = 0; k < curve.parameters.size(); ++k) {
        curve.parameters[k] =
            record.real(e10_4, std::string(parameter_name) + '(' + std::to_string(k + 1) + ')');
        curve.fields[k] = record.last_field();
    }
    return curve;
}

/// TORTUO: a factor on the relative permeability of each phase; 0 selects the laws in porosity and
/// saturation instead.
constexpr Range tortuosity_range = {
    {.low = 0, .high = 0, .meaning = "the laws in porosity and saturation"},
    {.low = 0, .low_included = false, .meaning = "a factor"}};

void read_further_properties(Record record, Rock& rock) {
    rock.compressibility = record.real(e10_4, "COMPR");
    rock.fields.compressibility = record.last_field();
    rock.expansivity = record.real(e10_4, "EXPAN");
    rock.dry_conductivity = record.real(e10_4, "KDRY");
    rock.fields.dry_conductivity = record.last_field();
    rock.tortuosity = record.real(e10_4, "TORTUO", tortuosity_range);
    rock.klinkenberg = record.real(e10_4, "BKLINK");
    rock.radionuclide_kd = {record.real(e10_4, "Kd3"), record.real(e10_4, "Kd4")};
}

Rock read_rock(Record record, Reader& in) {
    Rock rock;
    rock.where = record.where();
    rock.name = record.text(name_width);
    const int extra_records = record.integer(5, "number of extra records");
    RockFields& fields = rock.fields;
    rock.grain_density = record.real(e10_4, "DROK");
    fields.grain_density = record.last_field();
    rock.porosity = record.real(e10_4, "POR");
    fields.porosity = record.last_field();
    for (std::size_t d = 0; d < rock.permeability.size(); ++d) {
        rock.permeability[d] = record.real(e10_4, "PER");
        fields.permeability[d] = record.last_field();
    }
    rock.wet_conductivity = record.real(e10_4, "KWET");
    fields.wet_conductivity = record.last_field();
    rock.specific_heat = record.real(e10_4, "HEATCAP");
    fields.specific_heat = record.last_field();
    if (extra_records >= 1) read_further_properties(in.next("the second record of a rock"), rock);
    if (rock.dry_conductivity == 0) {
        rock.dry_conductivity = rock.wet_conductivity;
        fields.dry_conductivity = fields.wet_conductivity;
    }
    if (extra_records >= 2) {
        rock.relative_permeability = read_curve(in, "IRP", "RP");
        rock.capillary_pressure = read_curve(in, "IPCAP", "PCPAR");
    }
    return rock;
}

}  // namespace

std::vector<Rock> read_rocks(Reader& in, Printer& flow_out) {
    std::vector<Rock> rocks;
    while (true) {
        const Record record = next_of_list(in, "rocks");
        if (has_blank_name(record)) return rocks;
        if (rocks.size() == capacity::rocks) {
            throw record.error("more than " + std::to_string(capacity::rocks) + " rocks");
        }
        rocks.push_back(read_rock(record, in));
        flow_out.print("\n DOMAIN NO.{I3}     MATERIAL NAME -- {A5}", rocks.size(),
                       rocks.back().name);
    }
}

DefaultCurves read_rpcap(Reader& in) {
    return {read_curve(in, "IRPD", "RPD"), read_curve(in, "IPCAPD", "PCPARD")};
}

StatesByRockName read_indom(Reader& in, std::size_t values_per_rock) {
    StatesByRockName states;
    while (true) {
        const Record record = next_of_list(in, "rocks of INDOM");
        if (has_blank_name(record)) return states;
        states[record.head_name(name_width)] = {
            read_primary_variables(in, values_per_rock, "INDOMX"), record.where()};
    }
}

void give_default_curves(std::vector<Rock>& rocks, const DefaultCurves& defaults) {
    for (Rock& rock : rocks) {
        if (rock.relative_permeability.type != 0) continue;
        rock.relative_permeability = defaults.relative_permeability;
        rock.capillary_pressure = defaults.capillary_pressure;
    }
}

std::map<std::size_t, GivenState> states_by_rock(const StatesByRockName& states,
                                                 const std::vector<Rock>& rocks,
                                                 Warnings& warnings) {
    const NameIndex rock_index(rocks);
    std::map<std::size_t, GivenState> by_rock;
    for (const auto& [name, state] : states) {
        const auto rock = rock_index.find(name);
        if (!rock) warn_of_unknown_rock_state(warnings, state.where, name);
        if (rock && state.variables[variable::pressure] != 0) by_rock[*rock] = state;
    }
    return by_rock;
}

}  // namespace quarzel::input
