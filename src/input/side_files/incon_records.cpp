#include "input/side_files/incon_records.h"

#include <algorithm>
#include <vector>

#include "input/record_lists.h"

namespace quarzel::input {
namespace {

constexpr RealForm e15_8{15, 8};
const Layout element_state("{A5,10X,4E15.8}\n{4(E20.13)}");

}  // namespace

PoreSpace read_pore_space(Record& record) {
    PoreSpace pores;
    pores.porosity = record.real(e15_8, "PHI");
    if (!is_porosity(pores.porosity)) throw record.field_error(not_a_porosity(pores.porosity));
    for (double& permeability : pores.permeability) {
        permeability = record.real(e15_8, "PERM");
        if (permeability < 0) {
            throw record.field_error("a permeability of " + shortest_text(permeability) +
                                     " cannot be negative");
        }
    }
    return pores;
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
    GivenState given{
        read_primary_variables(in, std::min<std::size_t>(count, variable::count), name),
        in.where()};
    if (count > variable::count) in.reals(count - variable::count, four_e20_13, name);
    return given;
}

RestartRecord read_restart_record(Reader& in) {
    Record record = in.next("the restart record");
    const RestartRecord restart{record.integer(5, "KCYC"), record.integer(5, "ITERC"),
                                record.integer(5, "NM"), record.real(e15_8, "TSTART"),
                                record.real(e15_8, "SUMTIM0")};
    if (restart.step < 0 || restart.iterations < 0) {
        throw record.error("the counters KCYC and ITERC of the restart record cannot be negative");
    }
    return restart;
}

void write_restart_record(Printer& out, const RestartRecord& restart) {
    constexpr int largest_counter = 99999;
    out.line(trailer_mark);
    out.print("{3I5,2E15.8}", std::min(restart.step, largest_counter),
              std::min(restart.iterations, largest_counter), restart.rock_count, restart.start_time,
              restart.time);
}

}  // namespace quarzel::input
