// The layout of the entries of the database, and what each of their fields may hold.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/chemical_system.h"
#include "chemistry/input/input_file.h"
#include "records/range.h"

namespace quarzel::chemistry {

/// A species as the database gives it. What its section does not hold stays 0.
struct DatabaseEntry {
    struct NamedTerm {
        double coefficient = 0;
        std::string species;
    };

    Name name;
    double molecular_weight = 0;  // g/mol
    double ion_size = 0;          // angstrom
    double charge = 0;
    double molar_volume = 0;  // cm3/mol
    double diameter = 0;      // angstrom
    std::vector<NamedTerm> terms;
    LogKFit log_k;
};

struct DatabaseSection {
    struct Property {
        std::string_view name;
        double DatabaseEntry::*value = nullptr;
        Range range = Range::any();
    };

    std::string_view kind;   // of one entry, for an error
    std::string_view label;  // the same for the reports
    std::string_view read_error;
    std::array<Property, 3> properties;  // those that follow the name
    bool has_reactions = true;

    bool has_charge() const;
    /// "name, ion size and charge", for an error.
    std::string layout() const;
};

extern const DatabaseSection basis_section, complex_section, mineral_section, gas_section,
    surface_section;

/// The first record of the next entry, or nothing at the end of the section. `name_read` hears of
/// the name before the rest of the record is read. Each value is checked against its range, and
/// the record against its layout: values left over, a record that reads on into the next line, a
/// charge that the name contradicts, a reaction without terms.
std::optional<DatabaseEntry> next_species_record(InputFile& file, const DatabaseSection& section,
                                                 const std::function<void(const Name&)>& name_read);

/// The two records that follow a reaction.
LogKFit read_log_k(InputFile& file, const Name& owner);

}  // namespace quarzel::chemistry
