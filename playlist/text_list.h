#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "playlist/growing_bytes.h"
#include "playlist/list_index.h"

// An ordered list of byte texts with a selection, as a list box holds them. The texts are packed
// into one buffer: a playlist of a million entries must not cost a heap block per entry.
class TextList {
public:
    static constexpr int kNone = list_index::kNone;

    int count() const { return static_cast<int>(ends_.size()); }
    bool empty() const { return ends_.empty(); }

    // The text at index; raises "List index out of bounds (%d)" outside the list. The view is
    // valid until the list next changes.
    std::string_view at(int index) const;
    std::string text(int index) const { return std::string(at(index)); }

    void append(std::string_view text);
    // Removes the text at index; the list is left unchanged when index is outside it.
    void removeAt(int index);
    void clear();
    // Takes the texts of other in place of its own, leaving other empty; nothing is selected.
    void replaceWith(TextList&& other);
    // Removes every text for which remove holds; the selection stays on its text, or goes with it.
    void removeIf(const std::function<bool(std::string_view)>& remove);
    // Puts the texts in the given order of their present indices; the selection keeps its index.
    void reorder(const std::vector<std::size_t>& order);
    void reserve(std::size_t texts, std::size_t bytes);

    int selection() const { return selection_; }
    // Selects index; an index outside the list leaves no text selected.
    void select(int index);
    bool hasSelection() const { return selection_ != kNone; }
    // The selected text; raises "List index out of bounds (-1)" when none is selected.
    std::string selectedText() const { return text(selection_); }

    // Changes whenever the texts change, so that a view can tell when to reload.
    std::uint64_t version() const { return version_; }

private:
    std::size_t begin(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }

    GrowingBytes bytes_;
    std::vector<std::size_t> ends_;
    int selection_ = kNone;
    std::uint64_t version_ = 0;
};
