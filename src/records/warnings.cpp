/*
 * Limits repeated messages by counting them under a text key. A message is admitted while the
 * count of its key is within the limit; a summary prints the excess and empties the tally, so new
 * messages of that kind are shown again.
 */
#include "records/warnings.h"

#include "records/printer.h"

namespace quarzel {

bool Tally::admit(std::string_view kind) {
    auto [found, is_new] = index_of_kind_.try_emplace(std::string(kind), kinds_.size());
    if (is_new) kinds_.emplace_back(kind, 0);
    return ++kinds_[found->second].second <= shown_per_kind_;
}

std::vector<Tally::Unshown> Tally::take_unshown() {
    std::vector<Unshown> unshown;
    for (const auto& [kind, count] : kinds_) {
        if (count > shown_per_kind_) unshown.emplace_back(kind, count - shown_per_kind_);
    }
    // Cleared together, since the index holds positions in this list.
    kinds_.clear();
    index_of_kind_.clear();
    return unshown;
}

void Warnings::add(std::string_view kind, const Location& where, const std::string& text) {
    const std::string line = where.file.empty() ? text : to_string(where) + ": " + text;
    // Tested before the tally, so a repeat is not counted. The set outlives a summary, so a repeat
    // stays silent after it too.
    if (!said_.insert(line).second) return;
    if (tally_.admit(kind) && out_ != nullptr) out_->line("quarzel: " + line);
}

void Warnings::summarise() {
    for (const auto& [kind, count] : tally_.take_unshown()) {
        if (out_ == nullptr) continue;
        out_->line("quarzel: " + std::to_string(count) + " more " + kind + ", not shown");
    }
}

bool RepeatedMessages::admit(std::string_view kind, std::string_view place) {
    std::string key = '"' + std::string(kind) + '"';
    if (!place.empty()) key.append(" ").append(place);
    return tally_.admit(key);
}

void RepeatedMessages::summarise() {
    for (const auto& [message, count] : tally_.take_unshown()) {
        out_.line("  " + std::to_string(count) + " more " + message + ", not shown");
    }
}

}  // namespace quarzel
