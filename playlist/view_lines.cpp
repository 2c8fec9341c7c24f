#include "playlist/view_lines.h"

#include <utility>

#include "platform/failure.h"

ViewLines::ViewLines(LineOf lineOf) : lineOf_(std::move(lineOf)) {}

std::string_view ViewLines::at(int index) const {
    if (index < 0 || index >= count_) {
        throw Failure("List index out of bounds (" + std::to_string(index) + ")");
    }
    const auto [line, inserted] = made_.try_emplace(index);
    if (inserted) {
        try {
            line->second = lineOf_(index);
        } catch (...) {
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
    if (selection_ == index) {
        selection_ = kNone;
    } else if (selection_ > index) {
        --selection_;
    }
    ++version_;
}

void ViewLines::select(int index) {
    selection_ = (index >= 0 && index < count_) ? index : kNone;
}
