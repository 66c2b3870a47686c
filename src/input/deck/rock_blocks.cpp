#include "input/deck/rock_blocks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

#include "input/name_index.h"
#include "input/output/input_warnings.h"
#include "input/record_lists.h"
#include "input/side_files/incon_records.h"
#include "model/capacities.h"
#include "records/printer.h"

namespace quarzel::input {
namespace {

/// A further record of a rock, which must not open a block: the count in columns 6-10 would have
/// announced more records than the rock has.
Record next_of_rock(Reader& in, const std::string& what, std::string_view rock, int extra_records) {
    Record record = in.next(what);
    if (const auto keyword = in.keyword_of(record)) {
        throw record.error("block " + *keyword + " begins here, where " + what + " of rock " +
                           in_quotes(rock) + " is due: check the count in columns 6-10 of the " +
                           "rock, which announces " + std::to_string(extra_records) +
                           (extra_records == 1 ? " record" : " records") + " after its first");
    }
    return record;
}

RockCurve read_curve(Record record, const std::string& type_name, std::string_view parameter_name) {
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
/// saturation instead. Under KREACT(5) 2, 0 switches off the diffusion in the gas through the
/// rock's connections.
constexpr Range tortuosity_range = {
    {.low = 0, .high = 0, .meaning = "the laws in porosity and saturation"},
    {.low = 0, .low_included = false, .meaning = "a factor"}};

/// BKLINK, Pa: the gas sees the permeability times 1 + b/P, which a negative b would lower, and
/// turn negative at pressures below -b.
constexpr Range klinkenberg_range = Range::at_least(0);

void read_further_properties(Record record, Rock& rock) {
    rock.compressibility = record.real(e10_4, "COMPR");
    rock.fields.compressibility = record.last_field();
    rock.expansivity = record.real(e10_4, "EXPAN");
    rock.dry_conductivity = record.real(e10_4, "KDRY");
    rock.fields.dry_conductivity = record.last_field();
    rock.tortuosity = record.real(e10_4, "TORTUO", tortuosity_range);
    rock.fields.tortuosity = record.last_field();
    rock.klinkenberg = record.real(e10_4, "BKLINK", klinkenberg_range);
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
    if (extra_records >= 1) {
        read_further_properties(next_of_rock(in, "the second record", rock.name, extra_records),
                                rock);
    }
    if (rock.dry_conductivity == 0) {
        rock.dry_conductivity = rock.wet_conductivity;
        fields.dry_conductivity = fields.wet_conductivity;
    }
    if (extra_records >= 2) {
        rock.relative_permeability = read_curve(
            next_of_rock(in, "the record of IRP", rock.name, extra_records), "IRP", "RP");
        rock.capillary_pressure = read_curve(
            next_of_rock(in, "the record of IPCAP", rock.name, extra_records), "IPCAP", "PCPAR");
    }
    return rock;
}

// The values of a rock, checked where an element has the rock.

constexpr Range porosity_range = Range::fraction();          // POR
constexpr Range permeability_range = Range::at_least(0);     // PER, m2
constexpr Range compressibility_range = Range::at_least(0);  // COMPR, 1/Pa
constexpr Range conductivity_range = Range::at_least(0);     // KWET and KDRY, W/(m K)
constexpr Range heat_capacity_range = Range::at_least(0);    // DROK x HEATCAP, J/(m3 K)

/// The range of one parameter of a curve law. Some must also exceed another parameter of the law,
/// as a saturated value exceeds its residual.
struct ParameterRange {
    int law;
    std::size_t number;  // of the parameter, 1 to 7
    std::string_view what;
    Range range;
    std::size_t exceeds = 0;  // the parameter that this one must exceed, or 0
};

constexpr int law(RelativePermeabilityLaw permeability) {
    return static_cast<int>(permeability);
}

constexpr int law(CapillaryLaw capillary) {
    return static_cast<int>(capillary);
}

/// A residual saturation.
constexpr Range residual = Range::fraction();
/// lambda of the saturation-power laws: the law is a curve from just above 0 up to 1.
constexpr Range lambda = Range{{.low = 0, .high = 1, .low_included = false}};
/// A parameter that a law divides by.
constexpr Range divisor = {{.high = 0, .high_included = false}, {.low = 0, .low_included = false}};

/// RP of IRP.
constexpr std::array relative_permeability_ranges{
    ParameterRange{law(RelativePermeabilityLaw::power), 1, "an exponent", Range::at_least(0)},
    ParameterRange{law(RelativePermeabilityLaw::corey), 1, "a residual liquid saturation",
                   residual},
    ParameterRange{law(RelativePermeabilityLaw::corey), 2, "a residual gas saturation", residual},
    ParameterRange{law(RelativePermeabilityLaw::corey_liquid), 1, "a residual liquid saturation",
                   residual},
    ParameterRange{law(RelativePermeabilityLaw::corey_liquid), 2, "a residual gas saturation",
                   residual},
    ParameterRange{law(RelativePermeabilityLaw::cubic), 1, "a residual liquid saturation",
                   residual},
    ParameterRange{law(RelativePermeabilityLaw::saturation_power), 1, "lambda", lambda},
    ParameterRange{law(RelativePermeabilityLaw::saturation_power), 2,
                   "a residual liquid saturation", residual},
    // The saturated value of the liquid; the law is 1 above it.
    ParameterRange{law(RelativePermeabilityLaw::saturation_power), 3, "a saturated value",
                   Range::any(), 2},
    // The residual gas saturation; 0 or below, the gas takes what the liquid leaves.
    ParameterRange{law(RelativePermeabilityLaw::saturation_power), 4, "a residual gas saturation",
                   Range::below(1)},
    ParameterRange{law(RelativePermeabilityLaw::cubic_quadratic), 1, "a residual liquid saturation",
                   residual},
    ParameterRange{law(RelativePermeabilityLaw::cubic_quadratic), 2, "a saturated value",
                   Range::any(), 1},
};

/// PCPAR of IPCAP.
constexpr std::array capillary_pressure_ranges{
    ParameterRange{law(CapillaryLaw::inverse_cosh), 2, "a residual", residual},
    ParameterRange{law(CapillaryLaw::inverse_cosh), 3, "a saturated value", Range::above(0), 2},
    ParameterRange{law(CapillaryLaw::inverse_cosh), 4, "an exponent", divisor},
    ParameterRange{law(CapillaryLaw::saturation_ratio), 2, "a residual", residual},
    ParameterRange{law(CapillaryLaw::saturation_ratio), 3, "an exponent", divisor},
    ParameterRange{law(CapillaryLaw::exponential), 1, "a residual", residual},
    ParameterRange{law(CapillaryLaw::leverett), 1, "a suction", Range::at_least(0)},
    ParameterRange{law(CapillaryLaw::leverett), 2, "a residual", residual},
    ParameterRange{law(CapillaryLaw::leverett_too), 1, "a suction", Range::at_least(0)},
    ParameterRange{law(CapillaryLaw::leverett_too), 2, "a residual", residual},
    ParameterRange{law(CapillaryLaw::saturation_power), 1, "lambda", lambda},
    ParameterRange{law(CapillaryLaw::saturation_power), 2, "a residual", residual},
    ParameterRange{law(CapillaryLaw::saturation_power), 3, "1/P0", divisor},
    // The saturated value, at and above which the pressure is 0.
    ParameterRange{law(CapillaryLaw::saturation_power), 5, "a saturated value", Range::any(), 2},
};

std::optional<Error> flaw_in_parameters(const Rock& rock, const RockCurve& curve,
                                        std::string_view type_name, std::string_view parameter_name,
                                        std::span<const ParameterRange> ranges) {
    for (const ParameterRange& range : ranges) {
        if (range.law != curve.type) continue;
        const double value = curve.parameter(range.number);
        const std::string place = "rock '" + rock.name + "', " + std::string(type_name) + ' ' +
                                  std::to_string(curve.type) + ", " + std::string(range.what) +
                                  ": ";
        if (!range.range.holds(value)) {
            return curve.field(range.number).error(place + range.range.refusal(value));
        }
        if (range.exceeds == 0) continue;
        const double lower = curve.parameter(range.exceeds);
        if (value > lower) continue;
        return curve.field(range.number)
            .error(place + shortest_text(value) + " is out of range: it must be above " +
                   std::string(parameter_name) + '(' + std::to_string(range.exceeds) + "), " +
                   shortest_text(lower));
    }
    return std::nullopt;
}

/// Where the parameters of each law lie in their ranges, a few laws still give no number or a
/// pressure above 0 from some of them together.
/// Below its saturated value, the law of type 7 raises a power of the normalised saturation that
/// exceeds 1 (or one less that) to the power lambda (or 1 - lambda). A negative number has such a
/// power only where lambda is whole, which within its range is 1 alone.
std::optional<Error> flaw_in_combination(const Rock& rock) {
    const RockCurve& relative = rock.relative_permeability;
    const RockCurve& capillary = rock.capillary_pressure;
    const auto flaw = [&](const RockCurve& curve, std::size_t number, const std::string& what) {
        return curve.field(number).error("rock '" + rock.name + "': " + what + " of " +
                                         shortest_text(curve.parameter(number)) +
                                         ", above 1, gives the curve no value at some saturations "
                                         "unless lambda is 1");
    };
    const double gamma = capillary.parameter(6);
    if (relative.type == law(RelativePermeabilityLaw::saturation_power) && gamma > 1 &&
        relative.parameter(1) != 1) {
        return flaw(capillary, 6, "with IRP 7, a gamma");
    }
    if (capillary.type == law(CapillaryLaw::saturation_power) && gamma > 1 &&
        capillary.parameter(1) != 1 && capillary.parameter(5) > capillary.parameter(2)) {
        return flaw(capillary, 6, "with IPCAP 7, a gamma");
    }
    // A suction below 0 turns the curve above 0 wherever it is not 0. The linear law (and every
    // type without a law of its own) is 0 at every saturation only when its residual lies below 0,
    // and its saturated value at or below 0.
    const bool is_linear = capillary.type < law(CapillaryLaw::inverse_cosh) ||
                           capillary.type > law(CapillaryLaw::none);
    const bool has_suction =
        is_linear && (capillary.parameter(2) >= 0 || capillary.parameter(3) > 0);
    if (has_suction && capillary.parameter(1) < 0) {
        return capillary.field(1).error("rock '" + rock.name + "', IPCAP " +
                                        std::to_string(capillary.type) + ": a suction of " +
                                        shortest_text(capillary.parameter(1)) +
                                        " gives the curve pressures above 0");
    }
    return std::nullopt;
}

std::optional<Error> out_of(const Rock& rock, const FieldPlace& field, const Range& range,
                            double value) {
    if (range.holds(value)) return std::nullopt;
    return field.error("rock '" + rock.name + "': " + range.refusal(value));
}

}  // namespace

std::optional<Error> flaw_in_rock(const Rock& rock, RockUse use, bool with_heat) {
    if (use == RockUse::none) return std::nullopt;
    const RockFields& fields = rock.fields;
    if (auto flaw = out_of(rock, fields.porosity, porosity_range, rock.porosity)) return flaw;
    // PER(1) and PER(2) of rock SEED are the scale and the shift of the modifiers, of any sign;
    // the connections that take them as permeabilities check them.
    const std::size_t first_permeability = rock.name == seed_rock_name ? 2 : 0;
    for (std::size_t d = first_permeability; d < rock.permeability.size(); ++d) {
        if (auto flaw =
                out_of(rock, fields.permeability[d], permeability_range, rock.permeability[d])) {
            return flaw;
        }
    }
    const bool of_active_element = use == RockUse::active;
    // Pores that widened as the pressure fell would lower it further. Those of a fixed boundary
    // keep their size.
    if (of_active_element) {
        if (auto flaw =
                out_of(rock, fields.compressibility, compressibility_range, rock.compressibility)) {
            return flaw;
        }
    }
    if (with_heat) {
        // Rock that would give off heat as it warms: only the product enters the balance.
        const double heat_capacity = rock.grain_density * rock.specific_heat;
        if (of_active_element && !heat_capacity_range.holds(heat_capacity)) {
            const bool heat_negative = rock.specific_heat < 0;
            return out_of(rock, heat_negative ? fields.specific_heat : fields.grain_density,
                          Range::at_least(0),
                          heat_negative ? rock.specific_heat : rock.grain_density);
        }
        if (auto flaw =
                out_of(rock, fields.wet_conductivity, conductivity_range, rock.wet_conductivity)) {
            return flaw;
        }
        if (auto flaw =
                out_of(rock, fields.dry_conductivity, conductivity_range, rock.dry_conductivity)) {
            return flaw;
        }
    }
    if (auto flaw = flaw_in_parameters(rock, rock.relative_permeability, "IRP", "RP",
                                       relative_permeability_ranges)) {
        return flaw;
    }
    if (auto flaw = flaw_in_parameters(rock, rock.capillary_pressure, "IPCAP", "PCPAR",
                                       capillary_pressure_ranges)) {
        return flaw;
    }
    return flaw_in_combination(rock);
}

std::vector<Rock> read_rocks(Reader& in, Printer& flow_out) {
    std::vector<Rock> rocks;
    while (true) {
        const Record record = next_of_list(in, "rocks");
        if (has_blank_name(record)) return rocks;
        if (rocks.size() == capacity::rocks) {
            throw record.error("more than " + std::to_string(capacity::rocks) + " rocks");
        }
        const std::string name = record.head_name(name_width);
        if (name.front() == ' ' &&
            std::ranges::none_of(name, [](unsigned char c) { return std::isalpha(c) != 0; })) {
            warn_of_rock_like_a_curve(record, name, rocks.empty() ? "" : rocks.back().name);
        }
        if (in.keyword_of(record)) warn_of_rock_like_a_keyword(record, name);
        rocks.push_back(read_rock(record, in));
        const auto first = std::ranges::find(rocks, rocks.back().name, &Rock::name);
        if (first != rocks.end() - 1) {
            warn_of_rock_given_again(record, rocks.back().name,
                                     static_cast<std::size_t>(first - rocks.begin()) + 1,
                                     rocks.size());
        }
        flow_out.print("\n DOMAIN NO.{I3}     MATERIAL NAME -- {A5}", rocks.size(),
                       rocks.back().name);
    }
}

DefaultCurves read_rpcap(Reader& in) {
    RockCurve relative_permeability = read_curve(in.next("the record of IRPD"), "IRPD", "RPD");
    return {relative_permeability, read_curve(in.next("the record of IPCAPD"), "IPCAPD", "PCPARD")};
}

StatesByRockName read_indom(Reader& in, std::size_t values_per_rock) {
    StatesByRockName states;
    while (true) {
        const Record record = next_of_list(in, "rocks of INDOM");
        if (has_blank_name(record)) return states;
        GivenState given{read_primary_variables(in, values_per_rock, "INDOMX"), record.where()};
        given.values = in.where();
        const auto [earlier, is_new] = states.try_emplace(record.head_name(name_width), given);
        if (is_new) continue;
        warn_of_rock_state_given_again(record, earlier->first, earlier->second.where);
        earlier->second = std::move(given);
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
