#include "chemistry/input/chemical/mineral_input.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "model/units.h"
#include "records/text.h"

namespace quarzel::chemistry {
namespace {

constexpr ListLimit mineral_limit{
    "minerals", 32, "\n Error: maximum number of minerals (mmin)\n was exceeded.  Current max= "};
constexpr int max_mechanisms = 5;
constexpr int max_mechanism_species = 5;
constexpr int max_solid_solution_id = 10;
constexpr std::size_t max_members = 5;
constexpr std::string_view read_error = "error reading minerals of the system";

Kinetics::Direction direction_of(const MineralRecords& mineral) {
    if (mineral.direction == 2) return Kinetics::Direction::precipitation_only;
    if (mineral.direction == 3) return Kinetics::Direction::both;
    return Kinetics::Direction::dissolution_only;
}

Error mineral_error(const MineralRecords& mineral, const std::string& reason) {
    return {mineral.name.where, "mineral " + in_quotes(mineral.name.text) + ": " + reason};
}

std::string field_of(std::string_view field, const Name& mineral) {
    return std::string(field) + " of " + in_quotes(mineral.text);
}

/// The kinetic flag: how the mineral reacts.
constexpr Range kinetic_flag_range = {{.low = 0, .high = 0, .meaning = "at equilibrium"},
                                      {.low = 1, .high = 1, .meaning = "the power-law affinity"},
                                      {.low = 2, .high = 2, .meaning = "the logarithmic affinity"}};
/// The solid solution: 0 for none, else its id; ids above 10 are refused with the grouping.
constexpr Range solid_solution_range = Range::at_least(0);
/// The dry-out slot: 0 for none.
constexpr Range dry_out_slot_range = Range::whole(0, static_cast<int>(mineral_limit.most));

MineralRecords read_first_record(FreeRecord& record) {
    MineralRecords mineral{read_name(record)};
    mineral.kinetic_flag = record.integer(field_of("the kinetic flag", mineral.name),
                                          unless_closing(mineral.name, kinetic_flag_range));
    mineral.direction = record.integer("direction");
    mineral.solid_solution = record.integer(field_of("the solid solution", mineral.name),
                                            unless_closing(mineral.name, solid_solution_range));
    mineral.dry_out_slot = record.integer(field_of("the dry-out slot", mineral.name),
                                          unless_closing(mineral.name, dry_out_slot_range));
    return mineral;
}

void check_first_record(const MineralRecords& mineral, const std::vector<MineralRecords>& earlier) {
    if (mineral.kinetic_flag == 0 && !earlier.empty() && earlier.back().kinetic_flag != 0) {
        throw mineral_error(mineral, "it is at equilibrium, and must come before the kinetic " +
                                         in_quotes(earlier.back().name.text));
    }
    // A kinetic mineral may share its name with one at equilibrium, which it is then linked to.
    const bool kinetic = mineral.kinetic_flag != 0;
    for (const MineralRecords& other : earlier) {
        if (other.name.text != mineral.name.text || (other.kinetic_flag != 0) != kinetic) continue;
        throw mineral_error(mineral, std::string("it is listed twice ") +
                                         (kinetic ? "as kinetic" : "at equilibrium") +
                                         ", first on line " +
                                         std::to_string(other.name.where.line));
    }
}

Threshold read_threshold(InputFile& file, const MineralRecords& mineral) {
    const std::string field = mineral.kinetic_flag == 0 ? "sst" : "sstk";
    FreeRecord record = file.record("the precipitation threshold");
    const Threshold threshold{std::max(record.real("threshold"), 0.0),
                              std::max(record.real(field + '1'), 0.0),
                              std::max(record.real(field + '2'), 0.0)};
    if (threshold.upper_temperature > 0 &&
        threshold.upper_temperature <= threshold.lower_temperature) {
        file.echo().print_free(" ** error - ", field, "2 is non zero and less or equal to ", field,
                               "1 ");
        throw record.error("mineral " + in_quotes(mineral.name.text) + ": " + field +
                           "2 must be 0 or above " + field + '1');
    }
    echo(file.echo(), threshold);
    return threshold;
}

/// k25: the rate constant at 25 C, mol/m2/s. A negative one would turn the reaction around: a
/// mineral would grow where it should dissolve.
constexpr Range rate_constant_range = Range::at_least(0);
/// Ea: the activation energy, kJ/mol. The rate scales by exp(Ea (1/298.15 - 1/T) / R), which
/// overflows near 300 C from about 3400 kJ/mol on; no mineral comes near 1000, and a value in
/// J/mol lies far above.
constexpr Range activation_energy_range = Range::from_to(0, 1000);
/// xkpar: the volume fraction that a precipitating mineral keeps at least.
constexpr Range seed_fraction_range = Range::fraction();
/// The affinity form of precipitation.
constexpr Range affinity_form_range = {
    {.low = 0, .high = 0, .meaning = "that of dissolution"},
    {.low = 1, .high = 1, .meaning = "Omega^theta - Omega^(-2 theta)"}};

/// The further factor on the rate constant, 10^(a T + b + c/T) with T in kelvin, must stay a number
/// from 0 to 300 C, as the activation energy does: its exponent, log10 of the factor, within
/// -300 and 300. Usually a, b and c are 0.
constexpr Range temperature_exponent_range = Range::from_to(-300, 300);
constexpr double lowest_rate_temperature = 0;     // C
constexpr double highest_rate_temperature = 300;  // C

void check_temperature_factor(const Location& where, const Name& mineral, const RateLaw& law) {
    const auto exponent = [&](double t) { return law.a * t + law.b + law.c / t; };
    const double low = kelvin(lowest_rate_temperature);
    const double high = kelvin(highest_rate_temperature);
    // a T + c/T has its one extreme at T = sqrt(c/a), where a and c have one sign.
    std::vector<double> temperatures{low, high};
    if (law.a * law.c > 0 && std::sqrt(law.c / law.a) > low && std::sqrt(law.c / law.a) < high) {
        temperatures.push_back(std::sqrt(law.c / law.a));
    }
    for (const double t : temperatures) {
        if (temperature_exponent_range.holds(exponent(t))) continue;
        throw Error(where, "b, a and c of " + in_quotes(mineral.text) +
                               ": the factor 10^(a T + b + c/T) on the rate constant is 10^" +
                               shortest_text(exponent(t)) + " at " + shortest_text(t - kelvin(0)) +
                               " C; from " + shortest_text(lowest_rate_temperature) + " to " +
                               shortest_text(highest_rate_temperature) +
                               " C, a T + b + c/T must be " +
                               temperature_exponent_range.describe());
    }
}

void check_rate_constant(const Location& where, const Name& mineral, double k25) {
    if (rate_constant_range.holds(k25)) return;
    throw Error(where, field_of("k25", mineral) + ": " + rate_constant_range.refusal(k25));
}

/// The affinity term F vanishes at saturation and grows away from it. In the power form,
/// (1 - Omega^theta)^eta of dissolution and (Omega^theta - its threshold)^eta of precipitation, a
/// theta of 0 or below turns F to 0 or below, or leaves it without a value, on the side where the
/// mineral should react; an eta below 0 makes it infinite at saturation. In the logarithmic form,
/// 1 - exp(-eta |ln Omega|^theta), an eta of 0 or below gives F = 0 or below.
void check_affinity(const Location& where, const MineralRecords& mineral, const RateRecords& rate,
                    std::string_view sense) {
    const RateLaw& law = rate.law;
    const bool own_form = rate.precipitation && rate.precipitation->affinity_form == 1;
    const bool power_form = own_form || mineral.kinetic_flag == 1;
    const auto refuse = [&](std::string_view parameter, double value, std::string_view effect) {
        return Error(where, "mineral " + in_quotes(mineral.name.text) + ": " +
                                std::string(parameter) + " of " + shortest_text(value) +
                                " in the rate law of " + std::string(sense) + " " +
                                std::string(effect));
    };
    if (power_form && law.theta <= 0) {
        throw refuse("a theta", law.theta,
                     "leaves the affinity term 0, negative or without a value where the mineral "
                     "should react; it must lie above 0");
    }
    if (own_form) return;  // Omega^theta - Omega^(-2 theta) has no eta
    if (power_form && law.eta < 0) {
        throw refuse("an eta", law.eta,
                     "makes the affinity term infinite at saturation; it cannot be negative");
    }
    if (!power_form && law.eta <= 0) {
        throw refuse("an eta", law.eta,
                     "leaves the logarithmic affinity term 0 or negative; it must lie above 0");
    }
}

/// Where the count of the mechanisms is too small, the next record is one more mechanism: k25, Ea,
/// the number of its species and the name of the first, where the record that follows the
/// mechanisms holds numbers alone and the next mineral begins with its name.
void refuse_uncounted_mechanism(const InputFile& file, const Name& mineral, std::size_t count,
                                const Location& counted_at) {
    Reader ahead = file.ahead();
    if (ahead.at_end()) return;
    const std::vector<std::string> values = first_values(ahead.next("a mechanism"));
    const bool numbers_first =
        values.size() == 4 && parse_real(values[0], 0) && parse_real(values[1], 0) &&
        parse_integer(values[2]).value_or(0) > 0 && !parse_real(values[3], 0);
    if (!numbers_first) return;
    throw ahead.error("the number of mechanisms of " + in_quotes(mineral.text) + " on line " +
                      std::to_string(counted_at.line) + " is " + std::to_string(count) +
                      ", but another mechanism follows");
}

/// The species of a mechanism and their exponents, as many pairs as its count gives. Where the
/// count is too large, the record reads on into the next line, whose first value is a number where
/// a name should stand; where it is too small, the record goes on with one more pair, a quoted name
/// and a number, where a remark may stand.
std::vector<MechanismRecord::Power> read_powers(FreeRecord& record, const Name& mineral) {
    const std::string of_mineral = " of " + in_quotes(mineral.text);
    const std::string count_name = "the number of species in a mechanism" + of_mineral;
    std::vector<MechanismRecord::Power> powers(
        read_count(record, count_name, max_mechanism_species));
    const std::string stated = count_name + " is " + std::to_string(powers.size());
    for (std::size_t i = 0; i < powers.size(); ++i) {
        Name name = read_name(record);
        if (parse_real(name.text, 0)) {
            throw Error(name.where, stated + ", but the record gives " + std::to_string(i) +
                                        " and reads on into this line, to \"" + name.text +
                                        "\", which is no name");
        }
        const double exponent =
            record.real("the exponent of " + in_quotes(name.text) + " in a mechanism" + of_mineral);
        powers[i] = {std::move(name), exponent};
    }
    const std::string rest = record.left_over();
    if (!rest.starts_with('\'') && !rest.starts_with('"')) return powers;
    try {
        Reader line(record.where().file, rest);
        FreeRecord pair(line, "a species");
        pair.text("species");
        pair.real("exponent");
    } catch (const Error&) {
        return powers;  // a remark
    }
    throw record.error(stated + ", but the record goes on with another: " + rest);
}

/// Where the count of the mechanisms is too large, the next record is not a mechanism: k25 and Ea,
/// a whole number of species and, where it is not 0, the name of the first. It is the rate of
/// precipitation, the threshold or the next mineral.
void refuse_missing_mechanism(const InputFile& file, const Name& mineral, std::size_t count,
                              const Location& counted_at) {
    Reader ahead = file.ahead();
    if (ahead.at_end()) return;  // the end of the file is told as such
    const Record line = ahead.next("a mechanism");
    const std::vector<std::string> values = first_values(line);
    const auto number_at = [&](std::size_t i) {
        return i >= values.size() || parse_real(values[i], 0).has_value();
    };
    // A mechanism may run over several lines, so a line with fewer values may begin one.
    const std::optional<int> species = values.size() > 2 ? parse_integer(values[2]) : 0;
    const bool a_mechanism = number_at(0) && number_at(1) && species && *species >= 0 &&
                             (*species == 0 || values.size() < 4 || !number_at(3));
    if (a_mechanism) return;
    throw ahead.error("the number of mechanisms of " + in_quotes(mineral.text) + " on line " +
                      std::to_string(counted_at.line) + " is " + std::to_string(count) +
                      ", but this line holds no mechanism (k25, Ea, the number of species and "
                      "their pairs)");
}

std::vector<MechanismRecord> read_mechanisms(InputFile& file, const Name& mineral) {
    const std::string of_mineral = " of " + in_quotes(mineral.text);
    file.on_read_error({});
    FreeRecord head = file.record("the number of mechanisms");
    std::vector<MechanismRecord> mechanisms(
        read_count(head, "the number of mechanisms" + of_mineral, max_mechanisms));
    const Location counted_at = head.where();

    file.on_read_error({std::string(read_error)});
    for (MechanismRecord& mechanism : mechanisms) {
        refuse_missing_mechanism(file, mineral, mechanisms.size(), counted_at);
        FreeRecord record = file.record("a mechanism");
        mechanism = {record.real(field_of("k25", mineral), rate_constant_range),
                     record.real(field_of("Ea", mineral), activation_energy_range)};
        mechanism.powers = read_powers(record, mineral);
    }
    refuse_uncounted_mechanism(file, mineral, mechanisms.size(), counted_at);
    return mechanisms;
}

enum class Sense { dissolution, precipitation };

RateRecords read_rate(InputFile& file, const MineralRecords& of_mineral, Sense sense) {
    const Name& mineral = of_mineral.name;
    RateRecords rate;
    FreeRecord record = file.record("the rate law");
    const Location where = record.where();
    rate.law.k25 = record.real("k25");
    rate.option = record.integer("rate option");
    // Option 5 takes the constant of precipitation from that of dissolution, and leaves k25' and
    // Ea' aside.
    const bool own_constant =
        sense == Sense::dissolution || rate.option != RateRecords::from_dissolution;
    rate.law.eta = record.real("eta", 1);
    rate.law.theta = record.real("theta", 1);
    rate.law.activation_energy =
        record.real(field_of("Ea", mineral), own_constant ? activation_energy_range : Range::any());
    rate.law.b = record.real("b");
    rate.law.a = record.real("a");
    rate.law.c = record.real("c");
    if (sense == Sense::precipitation) {
        rate.precipitation = {
            record.real(field_of("xkpar", mineral), seed_fraction_range),
            record.integer(field_of("the affinity form", mineral), affinity_form_range)};
    }

    if (rate.option == RateRecords::ph_dependence) {
        FreeRecord ph = file.record("the pH dependence");
        rate.ph = {ph.real("pH1"), ph.real("na"), ph.real("pH2"), ph.real("nb")};
    } else if (rate.option == RateRecords::species_mechanisms) {
        rate.mechanisms = read_mechanisms(file, mineral);
    }
    echo(file.echo(), rate);
    if (own_constant) {
        check_rate_constant(where, mineral, rate.law.k25);
        check_temperature_factor(where, mineral, rate.law);
    }
    check_affinity(where, of_mineral, rate,
                   sense == Sense::dissolution ? "dissolution" : "precipitation");
    return rate;
}

void read_further_records(InputFile& file, MineralRecords& mineral) {
    if (mineral.kinetic_flag != 0) {
        const Kinetics::Direction direction = direction_of(mineral);
        if (direction != Kinetics::Direction::precipitation_only) {
            mineral.dissolution = read_rate(file, mineral, Sense::dissolution);
        }
        if (direction == Kinetics::Direction::dissolution_only) return;
        mineral.precipitation = read_rate(file, mineral, Sense::precipitation);
    }
    mineral.threshold = read_threshold(file, mineral);
}

std::vector<std::size_t> gather_members(const std::vector<MineralRecords>& minerals, int id,
                                        std::size_t number, InputLogs logs) {
    std::vector<std::size_t> members;
    for (std::size_t m = 0; m < minerals.size(); ++m) {
        if (minerals[m].solid_solution != id) continue;
        const std::string& name = minerals[m].name.text;
        if (members.size() == max_members) {
            logs.echo.print(
                "\n     Maximum number of ss endmembers exceeded"
                "\n     Mineral: {A8} solid solution index: {I3}",
                name, id);
            for (Printer* out : {&logs.console, &logs.run_log}) {
                out->print_free(" Maximum number of ss endmembers exceeded");
            }
            throw mineral_error(minerals[m], "a solid solution has at most 5 members");
        }
        members.push_back(m);
        logs.echo.print("     Mineral: {A12}     Solid solution ID:{I3}   Index:{I3}", name, id,
                        number);
    }
    return members;
}

Mechanism decode(const MechanismRecord& record, const ChemicalSystem& system, const Name& mineral,
                 Printer& echo) {
    Mechanism mechanism{record.k25, record.activation_energy};
    for (const auto& [name, exponent] : record.powers) {
        const auto species = find_named(system.species, name.text);
        if (!species) {
            echo.print(
                "\n\nError: The species involved in the  kinetic rate constant for mineral:  {A15}"
                "\n       is not found in aqueous species list.",
                mineral.text);
            throw Error(name.where, in_quotes(name.text) + " in a mechanism of " +
                                        in_quotes(mineral.text) +
                                        " is not an aqueous species of the system");
        }
        mechanism.powers.push_back({*species, exponent});
    }
    return mechanism;
}

RateLaw decode(const RateRecords& rate, const ChemicalSystem& system, const Name& mineral,
               Printer& echo) {
    RateLaw law = rate.law;
    if (rate.option == RateRecords::ph_dependence) {
        const auto [acid_ph, acid_slope, basic_ph, basic_slope] = rate.ph;
        law.ph_dependence = {std::pow(10.0, -acid_ph), acid_slope, std::pow(10.0, -basic_ph),
                             basic_slope};
    }
    for (const MechanismRecord& mechanism : rate.mechanisms) {
        law.mechanisms.push_back(decode(mechanism, system, mineral, echo));
    }
    return law;
}

Kinetics kinetics_of(const MineralRecords& mineral, const ChemicalSystem& system, Printer& echo) {
    Kinetics kinetics{.direction = direction_of(mineral)};
    if (mineral.kinetic_flag == 2) kinetics.affinity = Kinetics::Affinity::logarithmic;
    if (const auto& rate = mineral.dissolution) {
        kinetics.dissolution = decode(*rate, system, mineral.name, echo);
    }
    if (const auto& rate = mineral.precipitation) {
        kinetics.precipitation = decode(*rate, system, mineral.name, echo);
        kinetics.precipitation_from_dissolution = rate->option == RateRecords::from_dissolution;
        kinetics.steep_precipitation = rate->precipitation->affinity_form == 1;
        kinetics.seed_volume_fraction = rate->precipitation->seed_volume_fraction;
    }
    for (std::size_t m = 0; m < system.equilibrium_count; ++m) {
        if (system.minerals[m].name == mineral.name.text) kinetics.equilibrium_twin = m;
    }
    return kinetics;
}

}  // namespace

std::vector<MineralRecords> read_minerals(InputFile& file) {
    file.on_read_error({std::string(read_error)});
    std::vector<MineralRecords> minerals;
    while (auto mineral = next_echoed(file, mineral_limit.list, read_first_record)) {
        mineral_limit.check(file.logs(), minerals.size(), mineral->name);
        check_first_record(*mineral, minerals);
        read_further_records(file, *mineral);
        minerals.push_back(std::move(*mineral));
    }
    return minerals;
}

std::vector<std::vector<std::size_t>> group_solid_solutions(
    const std::vector<MineralRecords>& minerals, InputLogs logs) {
    logs.echo.line("\n  The following minerals form ideal solid solutions:");
    std::vector<std::vector<std::size_t>> solutions;
    std::array<bool, max_solid_solution_id + 1> gathered{};
    for (const MineralRecords& mineral : minerals) {
        const int id = mineral.solid_solution;
        if (id > max_solid_solution_id) {
            const std::string_view message =
                " Solid solution ID exceeds maximum number of solid solutions";
            logs.console.print_free(message);
            logs.tell(message);
            throw mineral_error(mineral, "the solid solution must be 0 to 10");
        }
        if (id == 0 || gathered[id]) continue;
        gathered[id] = true;
        solutions.push_back(gather_members(minerals, id, solutions.size() + 1, logs));
    }
    if (solutions.empty()) {
        logs.echo.print_free("  None");
    } else {
        logs.echo.print_free("  Total number of solid solutions:", solutions.size());
    }
    return solutions;
}

void add_mineral_behaviour(const std::vector<MineralRecords>& minerals, Printer& echo,
                           ChemicalSystem& system) {
    std::map<int, std::size_t> dry_out_slots;
    for (std::size_t m = 0; m < minerals.size(); ++m) {
        const MineralRecords& mineral = minerals[m];
        system.minerals[m].threshold = mineral.threshold;
        if (mineral.kinetic_flag == 0) {
            ++system.equilibrium_count;
        } else {
            system.minerals[m].kinetics = kinetics_of(mineral, system, echo);
        }
        if (mineral.dry_out_slot > 0) dry_out_slots[mineral.dry_out_slot] = m;
    }
    for (const auto& [slot, m] : dry_out_slots) system.dry_out_minerals.push_back(m);
}

}  // namespace quarzel::chemistry
