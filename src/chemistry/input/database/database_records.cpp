#include "chemistry/input/database/database_records.h"

#include <cstdlib>

#include "records/fields.h"
#include "records/printer.h"
#include "records/text.h"

namespace quarzel::chemistry {
namespace {

constexpr int max_terms = 20;

/// Molar masses, g/mol, and molar volumes, cm3/mol: plausible bounds, far above the few hundred
/// of the largest formula units of the clays and zeolites.
constexpr double largest_molar_mass = 1e4;
constexpr double largest_molar_volume = 1e4;

/// The first real of a complex, its molar mass in g/mol: it has no effect, and 0 gives none.
constexpr Range complex_mass_range = Range::from_to(0, largest_molar_mass);
/// Of a mineral or a gas: the mass of a mole of its formula, in g/mol.
constexpr Range mass_range = {{.low = 0, .high = largest_molar_mass, .low_included = false}};
/// a0, angstrom. Above 100 it holds 100 plus the salting-out coefficient of a neutral species, in
/// log10 units per molal; a plausible bound of 10 keeps its activity coefficient finite.
constexpr Range ion_size_range = {
    {.low = 0, .high = 100, .meaning = "an ion size"},
    {.low = 100,
     .high = 110,
     .low_included = false,
     .meaning = "100 plus the salting-out coefficient of a neutral species"}};
/// In elementary charges. A plausible bound: with a larger charge the activity coefficient of the
/// Debye-Hueckel law underflows in any brine.
constexpr Range charge_range = Range::from_to(-10, 10);
/// cm3/mol; 0 gives none, which stops the run for a mineral of the system once the database is
/// read.
constexpr Range volume_range = Range::from_to(0, largest_molar_volume);
/// Of a gas molecule, angstrom; a plausible bound. Only a gas diffusivity computed for each block
/// (DIFUNG negative) uses it, and divides by its square.
constexpr Range diameter_range = Range::from_to(0, 100);
/// stqs, stqm, stqg, stqa: moles of a basis species to one mole of the species. A term of 0 is
/// no term, and a plausible bound keeps the powers of the mass action finite.
constexpr Range coefficient_range = {{.low = -100, .high = 0, .high_included = false},
                                     {.low = 0, .high = 100, .low_included = false}};

using Property = DatabaseSection::Property;
constexpr Property complex_weight{"molecular weight", &DatabaseEntry::molecular_weight,
                                  complex_mass_range};
constexpr Property weight{"molecular weight", &DatabaseEntry::molecular_weight, mass_range};
constexpr Property ion_size{"ion size", &DatabaseEntry::ion_size, ion_size_range};
constexpr Property charge{"charge", &DatabaseEntry::charge, charge_range};
constexpr Property volume{"molar volume", &DatabaseEntry::molar_volume, volume_range};
constexpr Property diameter{"molecular diameter", &DatabaseEntry::diameter, diameter_range};

std::string of(std::string_view what, const Name& owner) {
    return "the " + std::string(what) + " of " + in_quotes(owner.text);
}

/// The charge that the end of a name gives: a run of signs ("Na+", "Ca++", "HCO3-") or a sign and
/// a number ("Ca+2", "SO4-2"). `plain` where nothing else can be meant: a hyphen and a number may
/// also number an isotope ("He-4"), which is then only suggestive.
struct ChargeInName {
    double charge = 0;
    bool plain = true;
};

std::optional<ChargeInName> charge_in_name(std::string_view name, double given) {
    const std::size_t last_other = name.find_last_not_of("0123456789");
    if (last_other == std::string_view::npos || last_other == 0) return std::nullopt;
    const char sign = name[last_other];
    if (sign != '+' && sign != '-') return std::nullopt;
    const double direction = sign == '+' ? 1 : -1;
    const std::string_view digits = name.substr(last_other + 1);
    if (digits.empty()) {
        const std::size_t before = name.find_last_not_of(sign);
        if (before == std::string_view::npos) return std::nullopt;
        return ChargeInName{direction * static_cast<double>(name.size() - before - 1)};
    }
    if (digits.size() > 3) return std::nullopt;
    const int number = std::atoi(std::string(digits).c_str());
    if (number == 0) return std::nullopt;
    const bool plain = sign == '+' || (charge_range.holds(number) && given != 0);
    return ChargeInName{direction * number, plain};
}

void check_charge(InputFile& file, const DatabaseEntry& entry) {
    const std::optional<ChargeInName> named = charge_in_name(entry.name.text, entry.charge);
    if (!named || named->charge == entry.charge) return;
    const std::string said = in_quotes(entry.name.text) + " has a charge of " +
                             shortest_text(entry.charge) + ", but its name reads as " +
                             shortest_text(named->charge);
    if (named->plain) throw Error(entry.name.where, said);
    file.warn("names that read as another charge", entry.name.where,
              said + "; the charge is taken as given");
}

/// The activity model divides by the ion size of a charged species; the electron stands apart.
void check_ion_size(const DatabaseEntry& entry) {
    if (entry.charge == 0 || entry.ion_size > 0 || entry.name.text == "e-") return;
    throw Error(entry.name.where, in_quotes(entry.name.text) + " has a charge of " +
                                      shortest_text(entry.charge) +
                                      " and an ion size of 0, but a charged species needs one "
                                      "for its activity coefficient");
}

std::vector<DatabaseEntry::NamedTerm> read_terms(FreeRecord& record, const Name& owner,
                                                 bool closing) {
    std::vector<DatabaseEntry::NamedTerm> terms(
        read_count(record, "the number of terms of " + in_quotes(owner.text), max_terms));
    if (terms.empty() && !closing) {
        throw record.error("the reaction of " + in_quotes(owner.text) + " has no terms");
    }
    const std::string coefficient = of("coefficient of a term", owner);
    for (auto& term : terms) {
        term.coefficient =
            closing ? record.real(coefficient) : record.real(coefficient, coefficient_range);
        term.species = read_name(record).text;
    }
    return terms;
}

/// Whether what a record leaves over is a value rather than a remark: a quoted text or a number.
bool reads_as_value(std::string_view rest) {
    if (rest.starts_with('\'') || rest.starts_with('"')) return true;
    const std::string_view first = rest.substr(0, rest.find_first_of(" \t,/"));
    const std::size_t star = first.find('*');
    return parse_real(star == std::string_view::npos ? first : first.substr(star + 1), 0)
        .has_value();
}

/// Whether what a reaction leaves over begins as one more of its terms: a number and a quoted name.
bool reads_as_term(std::string_view rest) {
    const std::size_t end = rest.find_first_of(" \t,");
    if (end == std::string_view::npos || !parse_real(rest.substr(0, end), 0)) return false;
    const std::size_t name = rest.find_first_not_of(" \t,", end);
    return name != std::string_view::npos && (rest[name] == '\'' || rest[name] == '"');
}

/// A record that holds more than its layout: a value left over is often a number split by a comma,
/// or a term that the count of a reaction leaves out, and is refused; a remark after the values is
/// said and ignored.
void check_nothing_left_over(const InputFile& file, const FreeRecord& record,
                             const std::string& what, std::string_view layout,
                             bool has_reaction = false) {
    const std::string rest = record.left_over();
    if (rest.empty()) return;
    const std::string said =
        what + " holds more than its " + std::string(layout) + ": \"" + rest + '"';
    if (!reads_as_value(rest)) {
        file.warn("remarks after a record of the database", record.where(),
                  said + " is read as a remark and ignored");
        return;
    }
    if (has_reaction && reads_as_term(rest)) {
        throw UnreadableValue(record.where(), said +
                                                  " is left over; the number of terms of the "
                                                  "reaction is smaller than the terms given");
    }
    throw UnreadableValue(record.where(),
                          said + " is left over; a comma in a number splits it in two");
}

/// The reason of an error, without the place in front of it.
std::string reason_of(const Error& error, const Location& where) {
    const std::string text = error.what();
    const std::string place = to_string(where) + ": ";
    return text.starts_with(place) ? text.substr(place.size()) : text;
}

}  // namespace

bool DatabaseSection::has_charge() const {
    for (const Property& property : properties) {
        if (property.value == &DatabaseEntry::charge) return true;
    }
    return false;
}

std::string DatabaseSection::layout() const {
    std::vector<std::string_view> parts{"name"};
    for (const Property& property : properties) {
        if (property.value) parts.push_back(property.name);
    }
    if (has_reactions) parts.emplace_back("reaction");
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    return text;
}

const DatabaseSection basis_section{.kind = "primary species",
                                    .read_error = "Error reading primary species: stop",
                                    .properties = {ion_size, charge},
                                    .has_reactions = false};
const DatabaseSection complex_section{.kind = "complex",
                                      .read_error = "Error reading secondary species: stop",
                                      .properties = {complex_weight, ion_size, charge}};
const DatabaseSection mineral_section{.kind = "mineral",
                                      .label = "Mineral:",
                                      .read_error = "Error reading minerals: stop",
                                      .properties = {weight, volume}};
const DatabaseSection gas_section{.kind = "gas",
                                  .label = "Gas:",
                                  .read_error = "Error reading gases: stop",
                                  .properties = {weight, diameter}};
const DatabaseSection surface_section{.kind = "surface complex",
                                      .label = "Ads. species:",
                                      .read_error = "Error reading adsorbed species: stop",
                                      .properties = {charge}};

std::optional<DatabaseEntry> next_species_record(
    InputFile& file, const DatabaseSection& section,
    const std::function<void(const Name&)>& name_read) {
    return file.next_entry(std::string(section.kind) + " entries", [&](FreeRecord& record) {
        DatabaseEntry entry{.name = read_name(record)};
        name_read(entry.name);
        // The values of the closing record mean nothing.
        const bool closing = entry.name.text == "null";
        try {
            for (const Property& property : section.properties) {
                if (!property.value) continue;
                const std::string name = of(property.name, entry.name);
                entry.*property.value =
                    closing ? record.real(name) : record.real(name, property.range);
            }
            if (section.has_reactions) entry.terms = read_terms(record, entry.name, closing);
        } catch (const UnreadableValue& unreadable) {
            if (record.where().line == entry.name.where.line) throw;
            throw UnreadableValue(
                record.where(),
                "the record of " + in_quotes(entry.name.text) + " on line " +
                    std::to_string(entry.name.where.line) + " has fewer values " + "than its " +
                    section.layout() +
                    ", and reads on into this line: " + reason_of(unreadable, record.where()));
        }
        if (closing) return entry;
        check_nothing_left_over(file, record, "the record of " + in_quotes(entry.name.text),
                                section.layout(), section.has_reactions);
        if (section.has_charge()) check_charge(file, entry);
        if (section.has_charge() && &section != &surface_section) check_ion_size(entry);
        return entry;
    });
}

// The table of log K is for the human reader; only the fit after it is used.
LogKFit read_log_k(InputFile& file, const Name& owner) {
    file.record("the table of log K").text("name");
    FreeRecord fit = file.record("the coefficients of log K");
    fit.text("name");
    const auto coefficient = [&](std::string_view letter) {
        return fit.real(of("coefficient " + std::string(letter) + " of log K", owner),
                        Range::any());
    };
    const LogKFit log_k{coefficient("a"), coefficient("b"), coefficient("c"), coefficient("d"),
                        coefficient("e")};
    check_nothing_left_over(file, fit, "the fit of log K of " + in_quotes(owner.text),
                            "name and five coefficients");
    return log_k;
}

}  // namespace quarzel::chemistry
