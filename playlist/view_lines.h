#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "playlist/list_index.h"

// The playlist view's lines: one per entry, in the entries' order, each made from its entry. A
// rebuild only counts the entries; a line is made from the entry as it is when the line is first
// read, and kept until the lines next change, so a list of a hundred thousand entries costs the
// lines that are shown, not all of them. The entries change only with a rebuild of the lines
// following before anything reads them, so a line made late is the line an eager rebuild would
// have made. Selection and reading work as in a TextList.
class ViewLines {
public:
    static constexpr int kNone = list_index::kNone;
    // The line of the entry at index.
    using LineOf = std::function<std::string(int index)>;

    explicit ViewLines(LineOf lineOf);

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The line at index, made now if it was not yet; raises "List index out of bounds (%d)"
    // outside the lines. The view is valid until the lines next change.
    std::string_view at(int index) const;
    std::string text(int index) const { return std::string(at(index)); }

    // Holds the lines of the first count entries in place of any it held; nothing is selected.
    void rebuild(int count);
    // Removes the line at index; the lines are left unchanged when index is outside them.
    void removeAt(int index);
    void clear() { rebuild(0); }

    int selection() const { return selection_; }
    // Selects index; an index outside the lines leaves none selected.
    void select(int index);
    bool hasSelection() const { return selection_ != kNone; }
    // The selected line; raises "List index out of bounds (-1)" when none is selected.
    std::string selectedText() const { return text(selection_); }

    // Changes whenever the lines change, so that a view can tell when to reload.
    std::uint64_t version() const { return version_; }

private:
    LineOf lineOf_;
    int count_ = 0;
    // Each line made so far, by its index; the nodes stay where they are as lines are added,
    // so every view handed out stays valid.
    mutable std::unordered_map<int, std::string> made_;
    int selection_ = kNone;
    std::uint64_t version_ = 0;
};
