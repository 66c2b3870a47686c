/*
 * Fills the state of each element from INCON, either in mesh order or by element name over
 * defaults from the deck. An InconReader serves one file: it works directly on the model, state
 * and progress of the Problem, and a restart record behind the elements carries on the clock of an
 * earlier run. A file of the wrong shape comes back as a refusal, whereas a value out of bounds is
 * thrown by check_state. Either way, what was stored before stays in the Problem.
 */
#include "input/side_files/incon_file.h"

#include <algorithm>
#include <utility>

#include "input/deck/option_digits.h"
#include "input/name_index.h"
#include "input/output/input_warnings.h"
#include "input/output/loading_report.h"
#include "input/output/refusals.h"
#include "input/record_lists.h"
#include "input/side_files/incon_records.h"

namespace quarzel::input {
namespace {

struct ElementState {
    PoreSpace pores;
    GivenState state;
};

// A zero in the file stands for a value not given, so the one already in place survives.
void overwrite_unless_zero(double& value, double given) {
    if (given != 0) value = given;
}

class InconReader {
public:
    InconReader(Reader& in, Problem& problem, RunFiles files)
        : in_(in),
          model_(problem.model),
          state_(problem.state),
          progress_(problem.progress),
          out_(files.flow_out),
          warnings_(files.folder.warnings()) {}

    /// Without START: every element in mesh order, whatever the names.
    std::optional<Error> read_in_order() {
        // An empty file leaves the header empty, which fails the test below and is refused in the
        // same way as a wrong one.
        if (!in_.at_end()) header_ = in_.next("the header").head(name_width);
        if (header_ != "INCON") {
            return improper(
                "the file must begin with INCON and list every element, unless flow.inp has the "
                "keyword START");
        }
        // Names are not compared: the n-th entry goes to the n-th element. A file in another order
        // would hand states to the wrong elements without notice.
        for (std::size_t n = 0; n < state_.primary.size(); ++n) {
            if (in_.at_end()) return too_few(n);
            const Record record = in_.next("an element");
            if (is_trailer_mark(record)) return too_few(n);
            const std::optional<ElementState> given = read_element(record);
            if (!given) return too_few(n);
            check_state(given->state, n);
            state_.medium.porosity[n] = given->pores.porosity;
            state_.medium.permeability[n] = given->pores.permeability;
            state_.primary[n] = given->state.variables;
            // Only `where` is set here. The tests for a state of an element's own rely on `record`
            // starting out as own.
            model_.mesh.elements[n].initial_state_from = {.where = given->state.where};
        }
        // The record behind the last element is consumed by this test. When its name is blank the
        // file is done; with any other name, the mark included, a restart record is read from the
        // next line on.
        if (!in_.at_end() && !has_blank_name(in_.next("the end"))) continue_earlier_run();
        return std::nullopt;
    }

    /// With START: defaults for all, then the elements that the file names.
    std::optional<Error> read_by_name(const InitialOptions& options) {
        // Has to come first, since the entries of the file overwrite single values and leave the
        // defaults in place elsewhere.
        give_defaults(options);
        if (in_.at_end()) return check_defaults(options);
        header_ = in_.next("the header").head(name_width);
        const NameIndex element_index(model_.mesh.elements);
        while (!in_.at_end()) {
            const Record record = in_.next("an element");
            if (closes_list(record)) {
                print_unknown_state_count(out_, unknown_count_);
                if (is_trailer_mark(record)) continue_earlier_run();
                return check_defaults(options);
            }
            const std::optional<ElementState> given = read_element(record);
            // read_element gives nothing only at the end of the file, so the loop then stops too
            // and the refusal below it is reached.
            if (given) overwrite(element_index.find(record.head(name_width)), *given, record);
        }
        return improper("the file ends before the blank record that closes the elements");
    }

private:
    /// Nothing when the file ends inside the element's records.
    std::optional<ElementState> read_element(Record record) {
        record.pass_over(15);
        const PoreSpace pores = read_pore_space(record);
        if (in_.at_end()) return std::nullopt;
        // SAVE has four variables whatever NINCOMP is. Lines of further values are passed over.
        const std::size_t count = model_.options.dimensions.initial_values;
        // Braces evaluate their items from left to right, so the last in_.where() is taken after
        // the variables have been read. With parentheses that order would not be guaranteed.
        const GivenState state{read_primary_variables(in_, variable::count, "primary variables"),
                               record.where(), in_.where()};
        // With six initial values and four on a line, the loop passes over one line, at read = 4;
        // with four or fewer it does not run.
        for (std::size_t read = variable::count; read < count; read += four_e20_13.per_line) {
            if (in_.at_end()) return std::nullopt;
            in_.next("further values");
        }
        return ElementState{pores, state};
    }

    void give_defaults(const InitialOptions& options) {
        for (std::size_t n = 0; n < state_.primary.size(); ++n) {
            Element& element = model_.mesh.elements[n];
            const auto of_rock = options.by_rock.find(element.rock);
            const bool by_rock = of_rock != options.by_rock.end();
            // A state given for the element's rock goes before the general defaults. The origin
            // stored below records which of the two was taken, and check_defaults goes by it.
            const GivenState& given = by_rock ? of_rock->second : options.defaults;
            state_.primary[n] = given.variables;
            element.initial_state_from = {
                .record = by_rock ? StateOrigin::Record::rock : StateOrigin::Record::defaults,
                .where = given.where};
            state_.medium.porosity[n] = model_.rock_of(n).porosity;
            state_.medium.permeability[n] = model_.rock_of(n).permeability;
        }
    }

    void overwrite(std::optional<std::size_t> element, const ElementState& given,
                   const Record& record) {
        // An unknown name is counted, printed and warned of, and its values are dropped; the
        // reading goes on with the next element.
        if (!element) {
            print_unknown_state(out_, ++unknown_count_, record.head(name_width));
            return warn_of_unknown_state(record, record.head(name_width));
        }
        check_state(given.state, *element);
        // `earlier` refers into the mesh, so it has to be used before the last line of this method
        // replaces the origin.
        const StateOrigin& earlier = model_.mesh.elements[*element].initial_state_from;
        if (earlier.record == StateOrigin::Record::own) {
            warn_of_state_given_again(record, record.head(name_width), earlier.where);
        }
        overwrite_unless_zero(state_.medium.porosity[*element], given.pores.porosity);
        Permeability& permeability = state_.medium.permeability[*element];
        // Each direction is decided by itself: 1e-12, 0, 0 over a rock with 2e-13 throughout gives
        // 1e-12, 2e-13, 2e-13. The primary variables further down are replaced as a whole, zeros
        // included.
        for (std::size_t d = 0; d < permeability.size(); ++d) {
            overwrite_unless_zero(permeability[d], given.pores.permeability[d]);
        }
        state_.primary[*element] = given.state.variables;
        model_.mesh.elements[*element].initial_state_from = {.where = given.state.where};
    }

    /// Values that are given but not used, such as the defaults of elements that INCON gives
    /// states of their own, are not checked.
    void check_state(const GivenState& given, std::size_t element) const {
        const std::string& name = model_.mesh.elements[element].name;
        if (auto flaw = flaw_in_state(given.variables, given.values, name)) throw *flaw;
    }

    /// The states of PARAM and INDOM, where elements keep them.
    std::optional<Error> check_defaults(const InitialOptions& options) const {
        for (std::size_t n = 0; n < state_.primary.size(); ++n) {
            const Element& element = model_.mesh.elements[n];
            switch (element.initial_state_from.record) {
                case StateOrigin::Record::own:
                    break;
                case StateOrigin::Record::defaults:
                    check_state(options.defaults, n);
                    break;
                case StateOrigin::Record::rock:
                    // The entry exists, since give_defaults sets this origin only for a rock it
                    // found in the map.
                    check_state(options.by_rock.at(element.rock), n);
                    break;
            }
        }
        return std::nullopt;
    }

    void continue_earlier_run() {
        const RestartRecord restart = read_restart_record(in_);
        // The last two items are both the time reached: the run resumes at the point where the
        // earlier one stopped.
        progress_ = {restart.step, restart.iterations, restart.start_time, restart.time,
                     restart.time};
        const auto rock_count = static_cast<int>(model_.rocks.size());
        if (restart.rock_count != rock_count) {
            print_other_rock_count(out_, restart.rock_count, rock_count);
            warn_of_other_rock_count(warnings_, in_.where(), restart.rock_count, rock_count);
        }

        // A run that reached its end gives the initial state of a new one.
        const std::optional<double> end = model_.options.time.end;
        if (end && progress_.time >= *end) {
            warn_of_clock_sent_back(in_.where(), warnings_, progress_.time, *end, progress_.step);
            // Only the time returns to 0; the step and iteration counts stay. The warning comes
            // first because it still needs the old time.
            progress_.time = 0;
        }

        int& fluid_option = model_.options.mop_as_written[mop_fluid_module - 1];
        if (fluid_option != 0) {
            warn_of_option_reset(warnings_, in_.where(), fluid_option);
            // std::exchange sets the option to 0 and hands its old digit to the report, so the
            // warning above has to read it beforehand.
            print_option_reset(out_, std::exchange(fluid_option, 0));
        }
    }

    Error too_few(std::size_t found) const {
        return improper("the file gives " + std::to_string(found) + " of the mesh's " +
                        std::to_string(state_.primary.size()) +
                        " elements; it must give all unless flow.inp has the keyword START");
    }

    Error improper(const std::string& reason) const {
        return refuse_improper_incon(header_, in_.error(reason), out_);
    }

    Reader& in_;
    FlowModel& model_;
    FlowState& state_;
    Progress& progress_;
    Printer& out_;
    Warnings& warnings_;
    std::string header_;
    std::size_t unknown_count_ = 0;
};

}  // namespace

FlowState blank_state(const Mesh& mesh) {
    const std::size_t count = mesh.elements.size();
    // The vectors are value-initialised, so porosities start at 0 until a reader fills them.
    return {std::vector<PrimaryVariables>(count),
            {std::vector<double>(count), std::vector<Permeability>(count)}};
}

std::optional<Error> read_incon_file(Reader& in, const InitialOptions& options, Problem& problem,
                                     RunFiles files) {
    // The state must match the mesh before reading starts, because both ways of reading take the
    // number of elements from state_.primary.
    problem.state = blank_state(problem.model.mesh);
    InconReader reader(in, problem, files);
    return options.by_name ? reader.read_by_name(options) : reader.read_in_order();
}

}  // namespace quarzel::input
