/*
 * Converts element states and the restart record between text columns and structs, so that what
 * the write functions print can be read back by their counterparts. An element takes one record
 * for its name, porosity and permeability, followed by lines of up to four primary variables.
 * flaw_in_state then tests the salt and CO2 values and names the columns of the first one refused.
 * The functions share nothing but the reader, record or printer passed in, so their calls must
 * follow the order of the text.
 */
#include "input/side_files/incon_records.h"

#include <algorithm>
#include <array>
#include <vector>

#include "input/record_lists.h"

namespace quarzel::input {
namespace {

constexpr RealForm e15_8{15, 8};
// The name and ten skipped columns put the porosity at column 16, where read_pore_space takes
// over.
const Layout element_state("{A5,10X,4E15.8}\n{4(E20.13)}");

constexpr Range porosity_range = Range::fraction();       // PHI
constexpr Range permeability_range = Range::at_least(0);  // PERM, m2

/// The salt and CO2 variables, which take their meaning from where their values lie. The pressure
/// and the temperature are checked where the fluid's properties are first taken.
struct VariableRange {
    std::size_t index;
    std::string_view name;
    Range range;
};

// An XSM of 0.1 is a mass fraction and 10.3 a solid saturation of 0.3, while 5 is refused. A 0
// counts as a mass fraction, since the negated molality stops short of it.
constexpr std::array variable_ranges{
    VariableRange{
        variable::salt, "XSM",
        Range{{.high = 0, .high_included = false, .meaning = "the NaCl molality, negated"},
              {.low = 0, .high = 1, .high_included = false, .meaning = "the mass fraction"},
              {.low = 10, .high = 11, .meaning = "10 plus the solid saturation"}}},
    // The CO2 of a liquid that holds none may come back from a run a little below 0.
    VariableRange{variable::co2, "X3",
                  Range{{.high = 1, .meaning = "the CO2 mass fraction"},
                        {.low = 10, .high = 11, .meaning = "10 plus the gas saturation"}}},
};

}  // namespace

PoreSpace read_pore_space(Record& record) {
    PoreSpace pores;
    pores.porosity = record.real(e15_8, "PHI", porosity_range);
    for (double& permeability : pores.permeability) {
        permeability = record.real(e15_8, "PERM", permeability_range);
    }
    return pores;
}

std::optional<Error> flaw_in_state(const PrimaryVariables& variables, const Location& where,
                                   std::string_view element) {
    constexpr int width = four_e20_13.form.width;
    for (const auto& [k, name, range] : variable_ranges) {
        if (range.holds(variables[k])) continue;
        // Columns count from 1: k = 2 gives 2 * 20 + 1 = 41, hence columns 41-60.
        const int first = static_cast<int>(k) * width + 1;
        const FieldPlace field{where, "columns " + std::to_string(first) + '-' +
                                          std::to_string(first + width - 1) + " (" +
                                          std::string(name) + ')'};
        return field.error("element '" + std::string(element) +
                           "': " + range.refusal(variables[k]));
    }
    return std::nullopt;
}

void write_element_state(Printer& out, std::string_view name, const PoreSpace& pores,
                         std::span<const double> variables) {
    out.print(element_state, name, pores.porosity, pores.permeability, variables);
}

PrimaryVariables read_primary_variables(Reader& in, std::size_t count, std::string_view name) {
    const std::vector<double> values = in.reals(count, four_e20_13, name);
    PrimaryVariables variables{};
    std::copy_n(values.begin(), std::min(count, variables.size()), variables.begin());
    return variables;
}

GivenState read_given_state(Reader& in, std::size_t count, std::string_view name) {
    static_assert(four_e20_13.per_line == variable::count);
    // Braces evaluate from left to right, so in.where() is asked after the read. The values taken
    // here fit on one line, as asserted above, so it still names their first line.
    GivenState given{
        read_primary_variables(in, std::min<std::size_t>(count, variable::count), name), in.where(),
        in.where()};
    // Surplus values are read and discarded to move the reader past them: a count of 6 takes four
    // above and two here.
    if (count > variable::count) in.reals(count - variable::count, four_e20_13, name);
    return given;
}

RestartRecord read_restart_record(Reader& in) {
    Record record = in.next("the restart record");
    // KCYC and ITERC: the steps and iterations of the earlier runs.
    constexpr Range counter_range = Range::at_least(0);
    // Each read takes the next columns, and the braces below also evaluate from left to right, so
    // the fields must stay in the sequence that write_restart_record prints.
    const int step = record.integer(5, "KCYC", counter_range);
    const int iterations = record.integer(5, "ITERC", counter_range);
    return {step, iterations, record.integer(5, "NM"), record.real(e15_8, "TSTART"),
            record.real(e15_8, "SUMTIM0")};
}

void write_restart_record(Printer& out, const RestartRecord& restart) {
    constexpr int largest_counter = 99999;
    out.line(trailer_mark);
    out.print("{3I5,2E15.8}", std::min(restart.step, largest_counter),
              std::min(restart.iterations, largest_counter), restart.rock_count, restart.start_time,
              restart.time);
}

}  // namespace quarzel::input
