#include "records/record.h"

#include <algorithm>

#include "records/text.h"

namespace quarzel {
namespace {

std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
    return line.substr(std::min(first, line.size()), width);
}

}  // namespace

std::string Record::text(int width) {
    return padded(take(width), width);
}

int Record::integer(int width, std::string_view name) {
    if (const auto value = parse_integer(take(width))) return *value;
    throw unreadable(width, name, "whole number");
}

double Record::real(RealForm form, std::string_view name) {
    if (const auto value = parse_real(take(form.width), form.decimals)) return *value;
    throw unreadable(form.width, name, "number");
}

std::string Record::head(int width) const {
    return padded(line_, width);
}

std::string_view Record::take(int width) {
    column_ += width;
    return columns(line_, column_ - width, width);
}

Error Record::unreadable(int width, std::string_view name, std::string_view kind) const {
    const std::size_t first = column_ - width;
    const std::string last = std::to_string(column_);
    const std::string place =
        width == 1 ? "column " + last : "columns " + std::to_string(first + 1) + '-' + last;
    return error(place + " (" + std::string(name) +
                 "): " + not_a(kind, trimmed(columns(line_, first, width))));
}

std::string not_a(std::string_view kind, std::string_view value) {
    return '"' + std::string(value) + "\" is not a " + std::string(kind);
}

}  // namespace quarzel
