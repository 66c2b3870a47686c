/*
 * Reads the records of PARAM, MULTI, TIMES, SELEC, DIFFU, SOLVR and CHEMP into the options of a
 * run. Fields are taken strictly from left to right and records from top to bottom, so the order
 * of the calls is the layout of the input. PARAM is the hard case: two of its lists get their
 * length from counts read before them. read_param therefore looks ahead after each list, so that a
 * wrong count is reported as such and not as a bad number further down.
 */
#include "input/deck/parameter_blocks.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "input/deck/option_digits.h"
#include "input/side_files/incon_records.h"
#include "records/fields.h"
#include "records/free_record.h"
#include "records/printer.h"
#include "records/text.h"

namespace quarzel::input {
namespace {

constexpr std::size_t values_per_record = eight_e10_4.per_line;
/// NGASOBS and NPRTIM: the length of a list.
constexpr Range list_length_range = Range::whole(0, list_capacity);

// Zero stands for "not given", so the input cannot ask for zero itself: an RE1 of 0 becomes 1e-5.
template <typename Number>
Number or_default(Number value, Number when_zero) {
    return value == 0 ? when_zero : value;
}

// Only zero means "no value"; a negative number is passed on as it is.
std::optional<double> unless_zero(double value) {
    if (value == 0) return std::nullopt;
    return value;
}

/// "1 record", "3 records".
std::string number_of(std::size_t count, const std::string& thing) {
    return std::to_string(count) + ' ' + thing + (count == 1 ? "" : "s");
}

std::size_t checked_count(int count, std::string_view name, const Location& where) {
    if (count < 0 || static_cast<std::size_t>(count) > list_capacity) {
        throw Error(
            where, quoted_value(name, count) + " is outside 0 to " + std::to_string(list_capacity));
    }
    // A negative count has been refused by now, so the conversion to an unsigned type keeps the
    // value.
    return count;
}

/// NOITE, MSEC and MCYPR: counts of iterations, seconds and steps; 0 gives the default.
constexpr Range count_range = Range::at_least(0);
/// DIFF0, m2/s, and BE, a factor: 0 switches their diffusion off.
constexpr Range diffusivity_range = Range::at_least(0);
/// DTAFTPR, s: 0 sets no limit.
constexpr Range longest_step_range = Range::at_least(0);
/// SCALE: a factor on the lengths of the mesh.
constexpr Range scale_range = {{.low = 0, .high = 0, .meaning = "1"},
                               {.low = 0, .low_included = false}};
/// RE2, U and WNR: a scale, a threshold and a weight; 0 gives the default.
constexpr Range factor_range = Range::at_least(0);
/// FOR: the weight of the new time level; 0 gives 1.
constexpr Range time_weight_range = Range::fraction();

void read_counters(Record record, FlowInput& input) {
    Options& options = input.options;
    options.newton.max_iterations = or_default(record.integer(2, "NOITE", count_range), 8);
    input.print_level = or_default(record.integer(2, "KDATA"), 1);
    // KDATA holds two settings: 12 prints tables at level 2 and in every iteration. A 0 has
    // already become 1, while 10 gives level 0.
    options.print.tables = input.print_level % 10;
    options.print.every_iteration = input.print_level >= 10;
    options.time.max_steps = record.integer(4, "MCYC");
    options.time.max_wall_seconds = record.integer(4, "MSEC", count_range);
    options.print.step_interval = or_default(record.integer(4, "MCYPR", count_range), 1);
    // Moves the record on by 24 digits, which puts DIFF0 next. It has to stay between MCYPR and
    // DIFF0.
    read_mop(record, options);
    options.flux.gas_diffusivity = record.real(e10_4, "DIFF0", diffusivity_range);
    options.flux.diffusivity_exponent = record.real(e10_4, "TEXP");
    options.flux.vapour_enhancement = record.real(e10_4, "BE", diffusivity_range);
    input.counters_record = record.where();
}

void read_time_control(Record record, FlowInput& input) {
    TimeOptions& time = input.options.time;
    input.initial.start_time = record.real(e10_4, "TSTART");
    time.end = unless_zero(record.real(e10_4, "TIMAX"));
    // Not yet a step when negative: read_prescribed_steps then takes it as a number of records and
    // puts the first listed step in its place.
    time.first_step = record.real(e10_4, "DELTEN");
    time.longest_step = unless_zero(record.real(e10_4, "DELTMX"));
    input.watched.step_line_element = record.text(name_width);
    record.skip(5);
    input.options.flux.gravity = record.real(e10_4, "GF");
    time.reduction_factor = or_default(record.real(e10_4, "REDLT"), 4.0);
    // Taken before SCALE is read, so that it is still the field of REDLT.
    input.reduction_factor_field = record.last_field();
    input.length_scale = or_default(record.real(e10_4, "SCALE", scale_range), 1.0);
    input.times_record = record.where();
}

std::string gas_observations_counted(const WatchedNames& watched) {
    return number_of(watched.gas_observations.size(), "gas-observation element") +
           " that NGASOBS counts";
}

/// ELST "wdata" names no element; it announces those of GASOBS.DAT. PARAM goes on with records of
/// numbers, so a keyword among the names, or a name after them, says that NGASOBS is wrong.
void read_gas_observations(Reader& in, WatchedNames& watched) {
    watched.gas_observations.clear();
    watched.with_gas_observations = watched.step_line_element == "wdata";
    if (!watched.with_gas_observations) return;
    // Blanked so that the marker is not taken for an element to watch.
    watched.step_line_element.assign(name_width, ' ');
    const int count = FreeRecord(in, "NGASOBS").integer("NGASOBS", list_length_range);
    for (auto left = static_cast<std::size_t>(count); left > 0; --left) {
        const Record record = in.next("a gas-observation element");
        // A keyword here means that the list is shorter than its count: with 5 counted and 3 names
        // given, the fourth record begins the next block and the message says 3 of the 5.
        if (const auto keyword = in.keyword_of(record)) {
            throw record.error("block " + *keyword + " begins here, after " +
                               std::to_string(watched.gas_observations.size()) + " of the " +
                               std::to_string(count) +
                               " gas-observation elements that NGASOBS counts: check the count");
        }
        watched.gas_observations.push_back({record.head(name_width), record.where()});
    }
    if (in.at_end()) return;
    // Read from a copy of the reader, so the record is still there for whoever reads PARAM on.
    const Record following = Reader(in).next("the rest of PARAM");
    if (in.keyword_of(following)) return;  // the records that follow say which count is wrong
    const std::string first_field = following.head(e10_4.width);
    // A tab is refused where the field is read, with its own reason.
    const bool holds_tab = first_field.find('\t') != std::string::npos;
    // Catches a count that is too small: with 2 counted and 3 names given, the third name stands
    // where a number is due. A blank field proves nothing, since a record of numbers may begin
    // with one.
    if (!is_blank(first_field) && !holds_tab && !parse_real(first_field, e10_4.decimals)) {
        throw following.error("\"" + std::string(trimmed(first_field)) +
                              "\" stands where PARAM goes on with numbers, after the " +
                              gas_observations_counted(watched) + ": check the count");
    }
}

/// A negative DELTEN is a number of records that list the steps.
void read_prescribed_steps(Reader& in, TimeOptions& time, const Location& where,
                           const WatchedNames& watched) {
    time.prescribed_steps.clear();
    if (time.first_step >= 0) return;
    // The fraction is dropped: -2.7 announces 2 records, and -0.5 announces none and is refused.
    const double records = std::trunc(-time.first_step);
    // The last record must begin within the capacity, though it may end beyond it; at eight values
    // a record, the 13th begins after 96 values. The sum is done in floating point, so a huge
    // DELTEN is refused before the cast below, which would be undefined for it.
    if (records < 1 || (records - 1) * values_per_record >= list_capacity) {
        throw Error(where, quoted_value("DELTEN", time.first_step) +
                               ": a negative value must announce 1 to 13 records of time steps");
    }
    const std::string counted_by =
        watched.with_gas_observations
            ? "DELTEN, after the " + gas_observations_counted(watched) + ","
            : std::string("DELTEN");
    time.prescribed_steps = in.reals(static_cast<std::size_t>(records) * values_per_record,
                                     eight_e10_4, "DTLIST", Range::any(), counted_by);
    // Places beyond the capacity exist only because whole records are read. They may hold zeros,
    // but a step there is one too many.
    for (std::size_t k = list_capacity; k < time.prescribed_steps.size(); ++k) {
        if (time.prescribed_steps[k] == 0) continue;
        throw Error(in.where(), "more than " + std::to_string(list_capacity) + " time steps");
    }
    // Overwrites the count that DELTEN held, which is why read_param saves it beforehand.
    time.first_step = time.prescribed_steps.front();
}

/// Record 3 and DEP end PARAM. A keyword where they are due says that a count above asks for more
/// records than its list has, which the fields themselves would not name.
void check_rest_of_param(Reader ahead, const FlowInput& input, double first_step) {
    const WatchedNames& watched = input.watched;
    // The list still has its full length, zeros included, so this division gives back the number
    // of records. Trimming the list earlier would falsify it.
    const std::size_t step_records = input.options.time.prescribed_steps.size() / values_per_record;
    std::string counts;
    if (watched.with_gas_observations) {
        counts = "NGASOBS, which counts " +
                 number_of(watched.gas_observations.size(), "gas-observation element");
    }
    if (step_records > 0) {
        counts += (counts.empty() ? "" : ", and ") + quoted_value("DELTEN", first_step) + " at " +
                  to_string(input.times_record) + ", which announces " +
                  number_of(step_records, "record") + " of time steps";
    }
    // Without either list no count can be at fault, and the ordinary reads are left to report what
    // they find.
    if (counts.empty()) return;
    // One for record 3, plus the records of DEP rounded up: at four values a record, 5 initial
    // values need 2, so 3 are due.
    const std::size_t records_due =
        1 +
        (input.options.dimensions.initial_values + four_e20_13.per_line - 1) / four_e20_13.per_line;
    // The end of the input stops the look ahead without a message. With 3 records due and a
    // keyword in the second, k is 1 and the message asks for 2 more.
    for (std::size_t k = 0; k < records_due && !ahead.at_end(); ++k) {
        const Record record = ahead.next("the rest of PARAM");
        if (const auto keyword = ahead.keyword_of(record)) {
            throw record.error("block " + *keyword + " begins here, but PARAM needs " +
                               number_of(records_due - k, "more record") + " of numbers: check " +
                               counts);
        }
    }
}

void read_convergence(Record record, FlowInput& input) {
    input.convergence_record = record.where();
    NewtonOptions& newton = input.options.newton;
    newton.relative_tolerance = or_default(record.real(e10_4, "RE1"), 1e-5);
    newton.absolute_scale = or_default(record.real(e10_4, "RE2", factor_range), 1.0);
    input.pivot_threshold = or_default(record.real(e10_4, "U", factor_range), 0.1);
    const double upstream_weight = record.real(e10_4, "WUP");
    // Zero and negative weights both give 1, unlike the fields around it, where only zero gives
    // the default.
    input.options.flux.upstream_weight = upstream_weight > 0 ? upstream_weight : 1;
    newton.weight = or_default(record.real(e10_4, "WNR", factor_range), 1.0);
    newton.derivative_factor = record.real(e10_4, "DFAC");
    // As 0 turns into 1, a weight of exactly 0 for the new time level cannot be chosen.
    newton.time_weight = or_default(record.real(e10_4, "FOR", time_weight_range), 1.0);
}

}  // namespace

// Needs the number of initial values in the dimensions beforehand, because the length of DEP
// depends on it.
void read_param(Reader& in, FlowInput& input) {
    read_counters(in.next("record 1 of PARAM"), input);
    read_time_control(in.next("record 2 of PARAM"), input);
    read_gas_observations(in, input.watched);
    // Kept for the message of check_rest_of_param, as the next call may replace it.
    const double first_step = input.options.time.first_step;
    read_prescribed_steps(in, input.options.time, input.times_record, input.watched);
    // Has to come before record 3 is read, or a keyword there would be reported as a faulty field
    // without naming the count.
    check_rest_of_param(in, input, first_step);
    read_convergence(in.next("record 3 of PARAM"), input);
    input.initial.defaults = read_given_state(in, input.options.dimensions.initial_values, "DEP");
}

Dimensions read_multi(Reader& in) {
    constexpr int most_initial_components = 9;
    Record record = in.next("the record of MULTI");
    const int components = record.integer(5, "NK");
    const int equations = record.integer(5, "NEQ");
    const int phases = record.integer(5, "NPH");
    const int parameters = record.integer(5, "NB");
    if (components != 3 || (equations != 3 && equations != 4) || phases != 3 ||
        (parameters != 6 && parameters != 8)) {
        throw record.error("the fluid module offers (NK,NEQ,NPH,NB) = (3,3 or 4,3,6 or 8) only");
    }
    // NINCOMP: the components of a record of primary variables; 0 gives NK.
    constexpr Range initial_components_range = Range::whole(0, most_initial_components);
    const int initial_components =
        or_default(record.integer(5, "NINCOMP", initial_components_range), components);
    // A record of primary variables holds one value more than its components: NK 3 with NINCOMP 0
    // gives 4. Of the two numbers allowed for NB, 8 turns diffusion on.
    return {.equations = static_cast<std::size_t>(equations),
            .diffusion = parameters == 8,
            .initial_values = static_cast<std::size_t>(initial_components) + 1};
}

// Returns where the first record stands, although the reader has moved on past the list of times
// by then.
Location read_times(Reader& in, TimeOptions& time) {
    Record record = in.next("record 1 of TIMES");
    const auto given = static_cast<std::size_t>(record.integer(5, "NPRTIM", list_length_range));
    const int wanted = record.integer(5, "total number of times");
    time.longest_step_after_print = record.real(e10_4, "DTAFTPR", longest_step_range);
    const double increment = record.real(e10_4, "increment");

    std::vector<double>& times = time.print_times;
    times = in.reals(given, eight_e10_4, "PRTIME", Range::any(), "NPRTIM");
    // The list is extended only when both numbers are positive; otherwise the given times stand
    // alone.
    if (increment > 0 && wanted > 0) {
        const std::size_t total =
            checked_count(wanted, "the total number of times", record.where());
        // Goes on from the last given time: 100 and 200 with an increment of 50 and 4 wanted add
        // 250 and 300. An empty list starts at the increment itself. When more times are given
        // than wanted, none is dropped.
        while (times.size() < total) {
            times.push_back((times.empty() ? 0 : times.back()) + increment);
        }
    }
    return record.where();
}

/// FE(1) and FE(2) of the series models of IE(11) 2 and 3: the open fraction at which the narrow
/// segments close, and the wide ones' share of the length. The models divide by 1 - FE(1) and by
/// FE(2), and have no value for an FE(1) below 0 or an FE(2) above 1.
constexpr Range closing_fraction_range = Range{{.low = 0, .high = 1, .high_included = false}};
constexpr Range wide_share_range = Range{{.low = 0, .high = 1, .low_included = false}};

void read_selec(Reader& in, FluidOptions& fluid, Printer& flow_out) {
    constexpr int most_records = 64;
    // Comes first because IE(1) gives the number of records that follow and IE(11) decides which
    // ranges hold for FE.
    read_ie(in.next("record 1 of SELEC"), fluid);
    const int records = fluid.as_written.front();
    // Only a warning: reading goes on with the number clamped below, so 70 reads 64 records and 0
    // or a negative number still reads one.
    if (records > most_records) {
        flow_out.print(
            " WWWWW WARNING WWWWW: IE(1) ={I5} IN BLOCK *SELEC* IS TOO LARGE; CAN READ AT MOST 64 "
            "RECORDS\n",
            records);
    }
    using enum FluidOptions::SaltClogging;
    const bool series_model =
        fluid.salt_clogging == series_fractures || fluid.salt_clogging == series_tubes;
    fluid.reals = in.reals(
        std::clamp(records, 1, most_records) * values_per_record, eight_e10_4, "FE",
        [&](std::size_t place) {
            // Places count from 0, so these are FE(1) and FE(2). Other clogging laws accept any
            // number there.
            if (series_model && place == 0) return closing_fraction_range;
            if (series_model && place == 1) return wide_share_range;
            return Range::any();
        },
        "IE(1)");
}

void read_diffu(Reader& in, FluxOptions& flux) {
    /// DIFFCO, m2/s: a negative coefficient is taken without the rock's diffusion factors, times
    /// porosity, saturation and density.
    constexpr Range coefficient_range = {
        {.high = 0, .high_included = false, .meaning = "without the diffusion factors"},
        {.low = 0, .meaning = "a coefficient"}};
    for (std::size_t k = 0; k < component::count; ++k) {
        Record record = in.next("the three records of DIFFU");
        // A record belongs to one component and its fields to the phases, so the table is filled
        // across its first index.
        for (auto& in_phase : flux.diffusivity) {
            in_phase[k] = record.real(e10_4, "DIFFCO", coefficient_range);
        }
    }
}

void read_solvr(Reader& in, SolverRequest& solver) {
    Record record = in.next("the record of SOLVR");
    // Tells read_mop to leave the method alone if PARAM is read after this block.
    solver.from_solvr_block = true;
    solver.method = record.integer(1, "MATSLV");
    // The skipped columns are part of the layout: 1 + 2 + 2 + 3 + 2 makes 10, so RITMAX begins in
    // column 11.
    record.skip(2);
    solver.z_preprocessing = record.text(2);
    record.skip(3);
    solver.o_preprocessing = record.text(2);
    solver.iteration_fraction = record.real(e10_4, "RITMAX");
    solver.tolerance = record.real(e10_4, "CLOSUR");
    solver.where = record.where();
}

void read_chemp(Reader& in) {
    // The values, 32 in seven lists, are read and dropped. The reads are still needed to bring the
    // reader to the end of the block.
    for (const int values : {5, 5, 5, 5, 5, 4, 3}) in.reals(values, eight_e10_4, "CHEMP");
}

}  // namespace quarzel::input
