/*
 * Keeps the texts end to end in bytes_, with ends_ holding the offset where each one stops; a text
 * starts where the one before it ends. Each method that changes texts keeps the two in step and
 * raises version_, while select and reserve leave it alone.
 */
#include "playlist/text_list.h"

#include <utility>

std::string_view TextList::at(int index) const {
    if (index < 0 || index >= count()) {
        throw list_index::outOfBounds(index);
    }
    const std::size_t from = begin(static_cast<std::size_t>(index));
    return bytes_.view().substr(from, ends_[static_cast<std::size_t>(index)] - from);
}

void TextList::append(std::string_view text) {
    bytes_.append(text);
    ends_.push_back(bytes_.size());
    ++version_;
}

void TextList::removeAt(int index) {
    if (index < 0 || index >= count()) {
        return;
    }
    const auto position = static_cast<std::size_t>(index);
    const std::size_t from = begin(position);
    const std::size_t length = ends_[position] - from;
    bytes_.erase(from, length);
    ends_.erase(ends_.begin() + index);
    // Later texts move down by the removed length. With "ab", "cde" and "f" the ends are 2, 5, 6;
    // removing index 1 leaves 2, 3.
    for (std::size_t i = position; i < ends_.size(); ++i) {
        ends_[i] -= length;
    }
    selection_ = list_index::afterRemoving(selection_, index);
    ++version_;
}

void TextList::clear() {
    bytes_.clear();
    ends_.clear();
    ends_.shrink_to_fit();
    selection_ = kNone;
    ++version_;
}

void TextList::replaceWith(TextList&& other) {
    bytes_ = std::move(other.bytes_);
    ends_ = std::move(other.ends_);
    selection_ = kNone;
    ++version_;
    // Brings the moved-from list back to a valid empty state with a new version.
    other.clear();
}

// Builds the kept texts aside, so if remove throws, the list is unchanged; if nothing is removed,
// the version stays too.
void TextList::removeIf(const std::function<bool(std::string_view)>& remove) {
    GrowingBytes bytes;
    bytes.reserve(bytes_.size());
    std::vector<std::size_t> ends;
    ends.reserve(ends_.size());
    int selection = kNone;
    for (int i = 0; i < count(); ++i) {
        const std::string_view text = at(i);
        if (remove(text)) {
            continue;
        }
        if (i == selection_) {
            // The count of texts kept so far is the selected text's new index: with index 2
            // selected and only index 0 removed, it becomes 1.
            selection = static_cast<int>(ends.size());
        }
        bytes.append(text);
        ends.push_back(bytes.size());
    }
    if (ends.size() != ends_.size()) {
        bytes_ = std::move(bytes);
        ends_ = std::move(ends);
        selection_ = selection;
        ++version_;
    }
}

void TextList::reorder(const std::vector<std::size_t>& order) {
    GrowingBytes bytes;
    bytes.reserve(bytes_.size());
    std::vector<std::size_t> ends;
    ends.reserve(order.size());
    for (const std::size_t index : order) {
        // Reads from the old buffer, which must stay whole until the loop ends; an index outside
        // the list raises before anything is replaced.
        bytes.append(at(static_cast<int>(index)));
        ends.push_back(bytes.size());
    }
    bytes_ = std::move(bytes);
    ends_ = std::move(ends);
    ++version_;
}

void TextList::reserve(std::size_t texts, std::size_t bytes) {
    ends_.reserve(texts);
    bytes_.reserve(bytes);
}

void TextList::select(int index) {
    selection_ = list_index::selected(index, count());
}
