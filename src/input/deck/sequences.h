// Records of flow.inp that stand for a sequence of elements, connections or sources.
#pragma once

#include <string>
#include <string_view>

#include "records/record.h"

namespace quarzel::input {

/// A name as flow.inp gives it, in three characters and a two-digit number (A3,I2).
class NumberedName {
public:
    /// Reads the next five columns. `what` is "element" or "source".
    NumberedName(Record& record, std::string_view what);

    /// The name whose number is `steps` increments further on.
    std::string advanced(int steps, int increment) const;

private:
    std::string stem_;
    int number_;
    Location where_;
};

/// Whether the record closes its block: its name has a blank stem and the number 0.
bool closes_block(Record record);
/// Whether the record closes its block and announces an index block or a restart record.
bool announces_trailer(const Record& record);

/// Reads the count of additional items, and returns that of all the record's items.
int read_sequence_length(Record& record);

}  // namespace quarzel::input
