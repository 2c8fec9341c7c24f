/*
 * Makes lines on demand through lineOf_ and caches them in made_ by index. Rebuilding or removing
 * empties that cache and raises version_, since an index may then mean another entry.
 */
#include "playlist/view_lines.h"

#include <utility>

ViewLines::ViewLines(LineOf lineOf) : lineOf_(std::move(lineOf)) {}

std::string_view ViewLines::at(int index) const {
    if (index < 0 || index >= count_) {
        throw list_index::outOfBounds(index);
    }
    const auto [line, inserted] = made_.try_emplace(index);
    if (inserted) {
        try {
            line->second = lineOf_(index);
        } catch (...) {
            // Without this, the empty placeholder would stay and later reads would return it
            // instead of trying again.
            made_.erase(line);
            throw;
        }
    }
    return line->second;
}

void ViewLines::rebuild(int count) {
    made_.clear();
    count_ = count;
    selection_ = kNone;
    ++version_;
}

void ViewLines::removeAt(int index) {
    if (index < 0 || index >= count_) {
        return;
    }
    // The lines after it are made again, from the entries as the rebuild after a removal sees them.
    made_.clear();
    --count_;
    selection_ = list_index::afterRemoving(selection_, index);
    ++version_;
}

void ViewLines::select(int index) {
    selection_ = list_index::selected(index, count_);
}
