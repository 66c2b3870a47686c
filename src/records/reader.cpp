#include "records/reader.h"

#include <algorithm>

namespace quarzel {

Record Reader::next(std::string_view expected) {
    if (at_end()) {
        throw EndOfFile({file_name_, line_ + 1}, "the file ends before " + std::string(expected));
    }
    const std::size_t end = std::min(text_.find('\n', position_), text_.size());
    std::string_view line = std::string_view(text_).substr(position_, end - position_);
    if (line.ends_with('\r')) line.remove_suffix(1);
    position_ = end + 1;
    ++line_;
    return {line, where(), warnings_};
}

Location Reader::where() const {
    const auto line = static_cast<std::size_t>(line_);
    if (line == 0 || line > origins_.lines.size()) return {file_name_, line_};
    return {origins_.file, origins_.lines[line - 1]};
}

std::vector<double> Reader::reals(std::size_t count, RealList list, std::string_view name) {
    // The list grows as it is read, so a damaged count meets the end of the file, not of memory.
    std::vector<double> values;
    do {
        Record record = next(name);
        for (int i = 0; i < list.per_line && values.size() < count; ++i) {
            record.skip(list.gap);
            values.push_back(record.real(list.form, name));
        }
    } while (values.size() < count);
    return values;
}

}  // namespace quarzel
