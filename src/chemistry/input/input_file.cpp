/*
 * Holds the small reading steps that the sections share: names and text lines cut to fixed
 * lengths, counts checked against their limits, and the lines set by on_read_error sent to the
 * reports when read fails.
 */
#include "chemistry/input/input_file.h"

#include "records/text.h"

namespace quarzel::chemistry {
namespace {

constexpr std::size_t name_length = 20;
constexpr std::size_t text_length = 100;

}  // namespace

std::string shown(std::string_view name) {
    return padded(name, name_length);
}

// The cut comes before the trimming, so that a blank that ends up last in the first 20 characters
// goes too.
Name read_name(FreeRecord& record) {
    const std::string text = record.text("name").substr(0, name_length);
    return {std::string(without_trailing_blanks(text)), record.where()};
}

int read_count(FreeRecord& record, std::string_view what, int most) {
    const int count = record.integer(what);
    const std::string stated = std::string(what) + " is " + std::to_string(count);
    // The limits are inclusive: with a most of 5, both 0 and 5 pass, while -1 and 6 are errors.
    if (count < 0) throw record.error(stated + "; it cannot be negative");
    if (count > most) throw record.error(stated + "; the most is " + std::to_string(most));
    return count;
}

std::vector<std::string> first_values(const Record& line) {
    constexpr std::size_t most = 4;
    std::vector<std::string> values;
    try {
        Reader in(line.where().file, line.line());
        FreeRecord record(in, "a value");
        while (values.size() < most) values.push_back(record.text("a value"));
    } catch (const Error&) {
        // the line ends, or holds what no record reads
    }
    // Empty values drop out and the later ones move up, so a position in the result need not be
    // the position on the line.
    std::erase(values, "");
    return values;
}

std::string InputFile::text(std::string_view expected) {
    return in_.next(expected).line().substr(0, text_length);
}

void InputFile::copy_text(int lines, std::string_view expected) {
    for (int i = 0; i < lines; ++i) echo().line(text(expected));
}

void InputFile::report_section() const {
    for (const std::string& line : section_message_) logs_.tell(line);
}

}  // namespace quarzel::chemistry
