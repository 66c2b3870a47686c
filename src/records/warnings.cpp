#include "records/warnings.h"

#include <algorithm>

#include "records/printer.h"

namespace quarzel {

void Warnings::add(std::string_view kind, const Location& where, const std::string& text) {
    const std::string line = where.file.empty() ? text : to_string(where) + ": " + text;
    if (!said_.insert(line).second) return;
    auto counted = std::ranges::find(kinds_, kind, &std::pair<std::string, int>::first);
    if (counted == kinds_.end()) counted = kinds_.insert(kinds_.end(), {std::string(kind), 0});
    if (++counted->second <= shown_per_kind && out_ != nullptr) out_->line("quarzel: " + line);
}

void Warnings::summarise() {
    for (const auto& [kind, count] : kinds_) {
        if (count <= shown_per_kind || out_ == nullptr) continue;
        out_->line("quarzel: " + std::to_string(count - shown_per_kind) + " more " + kind +
                   ", not shown");
    }
    kinds_.clear();
}

}  // namespace quarzel
