/*
 * Logs each program unit once, on its first use, both in memory and on the file.
 */
#include "records/version_log.h"

#include <algorithm>

#include "records/text.h"

namespace quarzel {

void VersionLog::note(std::string_view unit, std::string_view description,
                      std::string_view heading) {
    if (units_.contains(unit)) return;
    units_.emplace(unit);
    // A unit of 9 or more characters still gets one blank after it: 12 take 13 columns.
    const std::string usual_heading =
        padded(unit, std::max<std::size_t>(9, unit.size() + 1)) + "1.0      26 December  2026";
    records_.push_back(
        formatted("{6X,A,6X,A}", heading.empty() ? usual_heading : heading, description));
    file_.line(records_.back());
}

}  // namespace quarzel
