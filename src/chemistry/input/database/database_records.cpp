#include "chemistry/input/database/database_records.h"

#include "records/text.h"

namespace quarzel::chemistry {
namespace {

constexpr int max_terms = 20;

using Property = DatabaseSection::Property;
constexpr Property weight{"molecular weight", &DatabaseEntry::molecular_weight};
constexpr Property ion_size{"ion size", &DatabaseEntry::ion_size};
constexpr Property charge{"charge", &DatabaseEntry::charge};
constexpr Property volume{"molar volume", &DatabaseEntry::molar_volume};
constexpr Property diameter{"molecular diameter", &DatabaseEntry::diameter};

std::vector<DatabaseEntry::NamedTerm> read_terms(FreeRecord& record, const Name& owner) {
    std::vector<DatabaseEntry::NamedTerm> terms(
        read_count(record, "the number of terms of " + in_quotes(owner.text), max_terms));
    for (auto& term : terms) term = {record.real("coefficient"), read_name(record).text};
    return terms;
}

}  // namespace

const DatabaseSection basis_section{.kind = "primary species",
                                    .read_error = "Error reading primary species: stop",
                                    .properties = {ion_size, charge},
                                    .has_reactions = false};
const DatabaseSection complex_section{.kind = "complex",
                                      .read_error = "Error reading secondary species: stop",
                                      .properties = {weight, ion_size, charge}};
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
        for (const Property& property : section.properties) {
            if (property.value) entry.*property.value = record.real(property.name);
        }
        if (section.has_reactions) entry.terms = read_terms(record, entry.name);
        return entry;
    });
}

// The table of log K is for the human reader; only the fit after it is used.
LogKFit read_log_k(InputFile& file) {
    file.record("the table of log K").text("name");
    FreeRecord fit = file.record("the coefficients of log K");
    fit.text("name");
    return {fit.real("a"), fit.real("b"), fit.real("c"), fit.real("d"), fit.real("e")};
}

}  // namespace quarzel::chemistry
