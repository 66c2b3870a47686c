/*
 * Reads how a mesh is to be divided into fractures and matrix, and settles the volume fraction of
 * each continuum. read_partition keeps the fractions as they were given, in their own order;
 * volume_fractions then fills in the missing ones and puts the fractures first. The two are
 * separate because a partition without an order falls back on the fractions of an earlier one,
 * which the caller has to supply.
 */
#include "meshing/continua/partition.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "meshing/counts.h"
#include "meshing/names.h"

namespace quarzel::meshing {
namespace {

using Shape = MatrixBlocks::Shape;

Shape read_shape(Record& record, Printer& out) {
    constexpr std::array<std::string_view, 6> words{"ONE-D", "TWO-D", "THRED",
                                                    "STANA", "STANB", "STANT"};  // as in Shape
    const std::string word = record.text(name_width);
    const auto found = std::ranges::find(words, word);
    if (found == words.end()) {
        out.print(" HAVE READ UNKNOWN PROXIMITY FUNCTION IDENTIFIER  *{A5}* ---   STOP EXECUTION",
                  word);
        throw record.error('"' + word +
                           "\" is none of ONE-D, TWO-D, THRED, STANA, STANB and STANT");
    }
    return static_cast<Shape>(found - words.begin());
}

void read_part_record(Record record, Printer& out, Partition& partition) {
    // The label is compared over the full width of a name, so the trailing blank belongs to it.
    if (const std::string label = record.text(name_width); label != "PART ") {
        out.print(" HAVE READ UNKNOWN BLOCK LABEL \"{A5}\" IN MINC MODULE --- STOP EXECUTION ---",
                  label);
        throw record.error("MINC must be followed by PART, not \"" + label + '"');
    }
    partition.blocks.shape = read_shape(record, out);
    record.skip(5);
    partition.matrix_flow_word = record.text(name_width);
    // Any other word leaves the flow at none without an error; the word itself is kept as it was
    // read.
    if (partition.matrix_flow_word == "MMVER") partition.matrix_flow = MatrixFlow::vertical;
    if (partition.matrix_flow_word == "MMALL") partition.matrix_flow = MatrixFlow::all_directions;
}

std::size_t fracture_sets(Shape shape) {
    // Relies on slabs, columns and boxes being the first three shapes, which gives them 1, 2 and 3
    // sets. The other shapes have fixed dimensions and take no spacing.
    return shape <= Shape::boxes ? static_cast<std::size_t>(shape) + 1 : 0;
}

void read_spacings(Record& record, MatrixBlocks& blocks) {
    std::array<double, 7> parameters{};
    for (double& parameter : parameters) parameter = record.real(e10_4, "SHP");
    for (std::size_t set = 0; set < fracture_sets(blocks.shape); ++set) {
        // A zero after the first spacing repeats the one before it: for boxes, 5, 0, 2 gives 5, 5,
        // 2. A zero in first place has nothing to repeat and is refused below.
        const bool as_before = set > 0 && parameters[set] == 0;
        blocks.spacing[set] = as_before ? blocks.spacing[set - 1] : parameters[set];
        if (blocks.spacing[set] <= 0) {
            throw record.error("the fracture spacing SHP(" + std::to_string(set + 1) +
                               ") must be positive");
        }
    }
}

/// The given fractions and, in equal shares of what they leave, the others.
std::vector<double> completed_fractions(const Partition& partition, Printer& out) {
    std::vector<double> fractions = partition.given_fractions;
    // Surplus fractions are dropped from the end of the list as it was given, before any reversal,
    // and their sum is not checked.
    if (fractions.size() >= partition.continuum_count) {
        fractions.resize(partition.continuum_count);
        return fractions;
    }
    const double sum = std::accumulate(fractions.begin(), fractions.end(), 0.0);
    if (sum > 1) {
        out.print(
            " PROGRAM STOPS BECAUSE TOTAL VOLUME VEX = {E12.5} > 100%  ---  "
            "NEED TO CORRECT INPUT DATA",
            sum);
        throw Error(partition.where, "the volume fractions add up to more than 1");
    }
    // At least one is missing here, so the division is sound. With four continua and 0.1 and 0.3
    // given, the other two get 0.3 each. Given fractions that add up to exactly 1 leave zeros,
    // which volume_fractions refuses.
    const auto missing = static_cast<double>(partition.continuum_count - fractions.size());
    fractions.resize(partition.continuum_count, (1 - sum) / missing);
    return fractions;
}

}  // namespace

Partition read_partition(Reader& in, Printer& out) {
    Partition partition;
    read_part_record(in.next("the record PART"), out, partition);

    Record record = in.next("the number of continua");
    partition.continuum_count = read_count(record, 3, "J");
    if (partition.continuum_count < 2 || partition.continuum_count > max_continua) {
        throw record.error("the number of continua J must be 2 to " + std::to_string(max_continua));
    }
    const std::size_t given_count = read_count(record, 3, "NVOL");
    // The words fill four columns, blanks included. Anything else leaves the order unknown, and
    // then no VF records are read, whatever NVOL says.
    const std::string order = record.text(4);
    if (order == "OUT ") partition.order = Partition::Order::from_fractures;
    if (order == "IN  ") partition.order = Partition::Order::from_core;
    read_spacings(record, partition.blocks);
    if (partition.order != Partition::Order::unknown) {
        partition.given_fractions = in.reals(given_count, eight_e10_4, "VF", Range::fraction());
    }
    // Kept for volume_fractions, which has no reader to ask for a place when it reports an error.
    partition.where = in.where();
    return partition;
}

std::vector<double> volume_fractions(const Partition& partition, std::vector<double> earlier,
                                     Printer& out) {
    if (partition.order == Partition::Order::unknown) {
        if (earlier.size() < partition.continuum_count) {
            throw Error(partition.where,
                        "no volume fractions are given: columns 7-10 hold neither OUT nor IN");
        }
        // The fractures come first in `earlier`, so shortening it drops the innermost continua.
        // These fractions are returned without the check below, so they must come from a previous
        // result of this function.
        earlier.resize(partition.continuum_count);
        return earlier;
    }
    std::vector<double> fractions = completed_fractions(partition, out);
    // IN lists the core first: 0.5, 0.3, 0.2 becomes 0.2, 0.3, 0.5, with 0.2 for the fractures.
    if (partition.order == Partition::Order::from_core) std::ranges::reverse(fractions);
    // An element without volume would make all that follow it inactive.
    for (std::size_t k = 0; k < fractions.size(); ++k) {
        if (fractions[k] <= 0) {
            throw Error(partition.where, "the volume fractions leave no volume for continuum " +
                                             std::to_string(k + 1));
        }
    }
    return fractions;
}

}  // namespace quarzel::meshing
