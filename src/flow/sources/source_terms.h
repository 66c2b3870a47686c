// The sinks, sources and wells of GENER, as terms of the flow equations.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "flow/conditions.h"
#include "flow/linear_system.h"
#include "flow/output/source_report.h"
#include "model/element_failure.h"
#include "model/flow_field.h"
#include "records/run_files.h"

namespace quarzel::flow {

/// The flows of the sources before the first step: their input, with nothing flowing yet.
std::vector<SourceFlow> idle_source_flows(const FlowModel& model);

/// QU: the sinks, sources and wells of the active elements.
class SourceTerms {
public:
    SourceTerms(const FlowModel& model, RunFiles files);

    /// Adds all sources to the system and records what they do in `flows`, which also carry
    /// enthalpies and bottomhole pressures from call to call. Returns the first failure; one of a
    /// time table also ends the list. A well whose layers are not all there is an Error.
    [[nodiscard]] std::optional<ElementFailure> add_to(LinearSystem& system, const Conditions& now,
                                                       std::span<SourceFlow> flows);

private:
    struct Item;

    std::optional<ElementFailure> add(const Item& item);
    std::optional<ElementFailure> look_up_rate(const Item& item);
    void add_mass_source(const Item& item);
    void add_deliverability_well(const Item& item);
    std::optional<ElementFailure> add_wellhead_well(const Item& item);

    SourceReport report_;
    VersionLog& versions_;
    std::vector<double> start_rates_;  // of the wells against a wellhead pressure, kg/s
};

}  // namespace quarzel::flow
