#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string_view>

// Bytes that grow at their end, as a list of a hundred thousand entries grows when it is read. A
// std::string grows by copying itself into a block twice its size, which touches every page of
// both; this grows with realloc, which for a large block moves its pages instead of its bytes, so
// the pages touched are the bytes held.
class GrowingBytes {
public:
    GrowingBytes() = default;
    GrowingBytes(GrowingBytes&& other) noexcept;
    GrowingBytes& operator=(GrowingBytes&& other) noexcept;

    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_.get(), size_}; }

    void append(std::string_view bytes);
    // Removes length bytes from from on.
    void erase(std::size_t from, std::size_t length);
    // Makes room for capacity bytes in all.
    void reserve(std::size_t capacity);
    // Empties it and gives its memory back.
    void clear();

private:
    struct Free {
        void operator()(char* bytes) const { std::free(bytes); }
    };

    std::unique_ptr<char, Free> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};
