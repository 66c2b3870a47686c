#include "transport/feedback/medium_feedback.h"

#include <algorithm>
#include <utility>

#include "chemistry/medium/permeability.h"

namespace quarzel::transport {

using MediumChange = chemistry::CouplingOptions::MediumChange;

MediumFeedback::MediumFeedback(ReactiveModel model, Medium initial)
    : model_(model),
      initial_(std::move(initial)),
      swelling_(chemistry::find_swelling_law(model.flow.rocks)) {}

void MediumFeedback::note_units(VersionLog& versions) const {
    if (model_.options.coupling.medium_change == MediumChange::none) return;
    versions.note("PHICHG", "update the porosity for the minerals");
    versions.note("PERMCHG", "update the permeability for the porosity");
}

void MediumFeedback::update(GridState& now, Medium& medium) const {
    const MediumChange change = model_.options.coupling.medium_change;
    if (change == MediumChange::none) {
        now.reacted_medium = medium;
        return;
    }
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        chemistry::BlockState& block = now.blocks[n];
        if (swelling_) chemistry::update_swelling(*swelling_, block);
        const double before = now.reacted_medium.porosity[n];
        const double porosity = chemistry::porosity_left(model_.system, block);
        now.reacted_medium.porosity[n] = porosity;
        now.reacted_medium.permeability[n] = chemistry::changed_permeability(
            model_.settings[n].permeability_law, {initial_.porosity[n], initial_.permeability[n]},
            {porosity, medium.permeability[n]}, model_.flow.rock_of(n));
        // The flow's pores follow its pressure and temperature too (COM, EXPAN). They keep what
        // those have made of them since the minerals last changed them, or the fluids that they
        // hold would lose or gain room between two steps. Monitored pores leave the flow's alone.
        if (change == MediumChange::monitored) continue;
        medium.porosity[n] = porosity + (medium.porosity[n] - before);
        medium.permeability[n] = now.reacted_medium.permeability[n];
    }
}

std::vector<CorrectedSaturation> MediumFeedback::corrected_saturations(const GridState& now,
                                                                       const Medium& medium) const {
    constexpr double nearly_full = 0.99999;  // a correction never makes the gas phase vanish

    std::vector<CorrectedSaturation> corrections;
    if (model_.options.coupling.medium_change != MediumChange::with_saturation) {
        return corrections;
    }
    for (std::size_t n = 0; n < model_.block_count(); ++n) {
        const double most = nearly_full * (1 - now.fluid[n].solid_saturation);
        if (medium.porosity[n] <= 0 || now.fluid[n].liquid_saturation >= most) continue;
        corrections.push_back({n, std::min(now.liquid_content(n) / medium.porosity[n], most)});
    }
    return corrections;
}

}  // namespace quarzel::transport
