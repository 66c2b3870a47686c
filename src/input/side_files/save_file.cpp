/*
 * Composes the text of SAVE in memory: a heading, a name record and the primary variables for each
 * element, then the restart record that closes it. Elements and state arrays are walked by the
 * same place, so they must be in the same order. Nothing is written to disk here; the caller gets
 * a replacement to carry out.
 */
#include "input/side_files/save_file.h"

#include <algorithm>
#include <vector>

#include "input/side_files/incon_records.h"

namespace quarzel::input {

WorkingFolder::Replacement draft_save(const FlowModel& model, const FlowState& state,
                                      const Progress& progress, RunFiles files) {
    files.versions.note("WRIFI", "write the state of the flow to file SAVE");

    const std::vector<Element>& elements = model.mesh.elements;
    TextBuffer save;
    save.print("INCON -- INITIAL CONDITIONS FOR{I5} ELEMENTS AT TIME{E14.6}", elements.size(),
               progress.time);
    // Zeros fill the record up to the NINCOMP + 1 values that the next run will look for.
    std::vector<double> values(
        std::max<std::size_t>(model.options.dimensions.initial_values, variable::count));
    for (std::size_t n = 0; n < elements.size(); ++n) {
        // The buffer is reused, and the copy overwrites just its front, so the padding stays zero.
        // With 6 initial values, two zeros follow the four variables on a second line.
        std::ranges::copy(state.primary[n], values.begin());
        write_element_state(save, elements[n].name,
                            {state.medium.porosity[n], state.medium.permeability[n]}, values);
    }
    write_restart_record(save,
                         {progress.step, progress.iterations, static_cast<int>(model.rocks.size()),
                          progress.start_time, progress.time});
    return {"SAVE", save.text()};
}

void print_save_written(Printer& flow_out, const Progress& progress) {
    flow_out.print("\n WRITE FILE *SAVE* AFTER{I5} TIME STEPS  ---  THE TIME IS {E12.6} SECONDS\n",
                   progress.step, progress.time);
}

}  // namespace quarzel::input
