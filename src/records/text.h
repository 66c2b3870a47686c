// Blanks around a text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarzel {

inline bool is_blank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

inline std::string_view without_trailing_blanks(std::string_view text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

inline std::string_view trimmed(std::string_view text) {
    if (is_blank(text)) return {};
    return without_trailing_blanks(text.substr(text.find_first_not_of(' ')));
}

/// A name between single quotes (QUOTE).
inline std::string in_quotes(std::string_view name) {
    return '\'' + std::string(without_trailing_blanks(name)) + '\'';
}

/// The text in exactly `width` columns: cut, or filled with blanks on the right.
inline std::string padded(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

}  // namespace quarzel
