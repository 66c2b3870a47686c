// The records of INCON and SAVE, which the initial conditions in flow.inp have too.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "model/fluid.h"
#include "model/rock.h"
#include "records/printer.h"
#include "records/reader.h"

namespace quarzel::input {

inline constexpr RealList four_e20_13{4, {20, 13}};

struct PoreSpace {
    double porosity = 0;          // PHI
    Permeability permeability{};  // PERM
};

/// Reads from where the record stands, which is after column 15.
PoreSpace read_pore_space(Record& record);
void write_element_state(Printer& out, std::string_view name, const PoreSpace& pores,
                         std::span<const double> variables);

/// Reads `count` values. Missing variables are zero, and further values are dropped.
PrimaryVariables read_primary_variables(Reader& in, std::size_t count, std::string_view name);

/// Initial primary variables, and the record that gives them.
struct GivenState {
    PrimaryVariables variables{};
    Location where;
    Location values;  // the first line of the values
};

/// As read_primary_variables, at the first line of the values.
GivenState read_given_state(Reader& in, std::size_t count, std::string_view name);

/// The first primary variable that describes no state of the fluid, named by its field of the line
/// `where` that gave it, and by the element that it is to start.
std::optional<Error> flaw_in_state(const PrimaryVariables& variables, const Location& where,
                                   std::string_view element);

/// The last record of SAVE.
struct RestartRecord {
    int step = 0;           // KCYC
    int iterations = 0;     // ITERC
    int rock_count = 0;     // NM
    double start_time = 0;  // TSTART, s
    double time = 0;        // SUMTIM0, s
};

RestartRecord read_restart_record(Reader& in);
/// Writes the mark and the record. A counter that is too large becomes the largest that fits.
void write_restart_record(Printer& out, const RestartRecord& restart);

}  // namespace quarzel::input
