/*
 * Fetches the records of a list and recognises its end, a blank name or the trailer mark.
 */
#include "input/record_lists.h"

#include "records/text.h"

namespace quarzel::input {

Record next_of_list(Reader& in, std::string_view items) {
    if (!in.at_end()) return in.next(items);
    // At the end of the file only the closing record can be due, so the request names that instead
    // of another item.
    return in.next("the blank record that closes the " + std::string(items));
}

bool has_blank_name(const Record& record) {
    return is_blank(record.head(name_width));
}

bool is_trailer_mark(const Record& record) {
    return record.head(name_width) == trailer_mark;
}

bool closes_list(const Record& record) {
    return has_blank_name(record) || is_trailer_mark(record);
}

}  // namespace quarzel::input
