/*
 * Reads names as a three-column stem and a two-column number, advances them along a sequence, and
 * tests for closing and +++ records.
 */
#include "input/deck/sequences.h"

#include "records/text.h"

namespace quarzel::input {

// The stem must be declared before the number, since members initialise in declaration order and
// each read moves the caller's record on.
NumberedName::NumberedName(Record& record, std::string_view what)
    : stem_(record.text(3)),
      number_(record.integer(2, "number of the " + std::string(what))),
      where_(record.where()) {}

std::string NumberedName::advanced(int steps, int increment) const {
    const long long number = number_ + static_cast<long long>(steps) * increment;
    // A minus sign takes one column; 98 advanced 2 steps of 1 gives 100, which is refused.
    if (number < -9 || number > 99) {
        throw Error(where_, "the sequence of names '" + stem_ + "' reaches the number " +
                                std::to_string(number) + ", which does not fit two columns");
    }
    std::string name = stem_;
    append_integer(name, number, 2);
    return name;
}

// Works on a copy, so the caller's reading position stays put.
bool closes_block(Record record) {
    return is_blank(record.text(3)) && record.integer(2, "number of the element") == 0;
}

bool announces_trailer(const Record& record) {
    return record.head(3) == "+++";
}

int read_sequence_length(Record& record) {
    // The items that follow the first, in a sequence.
    constexpr Range additional_range = Range::at_least(0);
    // A count of 4 makes 5 items.
    return 1 + record.integer(5, "count of additional items", additional_range);
}

}  // namespace quarzel::input
