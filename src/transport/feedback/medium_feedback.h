// What the minerals do to the pore space that the flow sees.
#pragma once

#include <optional>
#include <vector>

#include "chemistry/medium/porosity.h"
#include "records/version_log.h"
#include "transport/flow_step.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

class MediumFeedback {
public:
    /// The permeability laws refer to the `initial` medium for the whole run.
    MediumFeedback(ReactiveModel model, Medium initial);

    void note_units(VersionLog& versions) const;

    /// Finds the porosity and permeability that go with the minerals of `now`, and gives the flow's
    /// `medium` as much of them as IPORPERM says.
    void update(GridState& now, Medium& medium) const;

    /// Under IPORPERM 3: the saturations at which the liquid keeps its volume in the new pores.
    std::vector<CorrectedSaturation> corrected_saturations(const GridState& now,
                                                           const Medium& medium) const;

private:
    ReactiveModel model_;
    Medium initial_;  // PHI_INIT, PERM_INIT
    std::optional<chemistry::SwellingLaw> swelling_;
};

}  // namespace quarzel::transport
