#include "playlist/growing_bytes.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {
// The first block: room for a few entries, so that a small list makes few calls.
constexpr std::size_t kFirstCapacity = 256;
}  // namespace

GrowingBytes::GrowingBytes(GrowingBytes&& other) noexcept
    : data_(std::move(other.data_)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

GrowingBytes& GrowingBytes::operator=(GrowingBytes&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
}

void GrowingBytes::append(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    if (bytes.size() > capacity_ - size_) {
        if (bytes.size() > SIZE_MAX / 2 - size_) {
            throw std::bad_alloc();
        }
        reserve(std::max({size_ + bytes.size(), capacity_ * 2, kFirstCapacity}));
    }
    std::memcpy(data_.get() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

void GrowingBytes::erase(std::size_t from, std::size_t length) {
    if (length == 0) {
        return;
    }
    std::memmove(data_.get() + from, data_.get() + from + length, size_ - from - length);
    size_ -= length;
}

void GrowingBytes::reserve(std::size_t capacity) {
    if (capacity <= capacity_) {
        return;
    }
    char* grown = static_cast<char*>(std::realloc(data_.get(), capacity));
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    static_cast<void>(data_.release());
    data_.reset(grown);
    capacity_ = capacity;
}

void GrowingBytes::clear() {
    data_.reset();
    size_ = 0;
    capacity_ = 0;
}
