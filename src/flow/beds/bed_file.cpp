#include "flow/beds/bed_file.h"

#include <algorithm>

namespace quarzel::flow {
namespace {

constexpr const char* file_name = "TABLE";
constexpr std::size_t values_per_line = 4;

}  // namespace

std::vector<double> read_bed_file(const WorkingFolder& folder, std::size_t active_count) {
    std::vector<double> integrals(active_count);
    if (!folder.exists(file_name)) return integrals;

    Reader file = folder.read(file_name);
    for (std::size_t n = 0; n < active_count && !file.at_end();) {
        Record record = file.next("HXCOEF");
        for (const std::size_t end = std::min(n + values_per_line, active_count); n < end; ++n) {
            integrals[n] = record.real({20, 13}, "HXCOEF");
        }
    }
    return integrals;
}

void write_bed_file(const WorkingFolder& folder, const std::vector<double>& integrals) {
    TextBuffer file;
    file.print("{4E20.13}", integrals);
    folder.replace(file_name, file.text());
}

}  // namespace quarzel::flow
