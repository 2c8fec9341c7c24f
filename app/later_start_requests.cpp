#include "app/later_start_requests.h"

namespace later_start_requests {

namespace {

constexpr std::string_view kShow = "show";
constexpr std::string_view kOpen = "open";
constexpr std::string_view kAdd = "add";
constexpr char kHexDigits[] = "0123456789ABCDEF";

bool writtenAsItself(unsigned char byte) {
    return byte > ' ' && byte < 0x7F && byte != '%';
}

std::string encoded(std::string_view name) {
    std::string text;
    text.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (writtenAsItself(byte)) {
            text.push_back(c);
        } else {
            text.push_back('%');
            text.push_back(kHexDigits[byte >> 4]);
            text.push_back(kHexDigits[byte & 0xF]);
        }
    }
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<std::string> decoded(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::string name;
    name.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (writtenAsItself(byte)) {
            name.push_back(text[i]);
            continue;
        }
        if (byte != '%' || i + 2 >= text.size() || hexValue(text[i + 1]) < 0 ||
            hexValue(text[i + 2]) < 0) {
            return std::nullopt;
        }
        name.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
        i += 2;
    }
    return name;
}

}  // namespace

std::vector<std::string> linesFor(const std::vector<std::string>& names, std::size_t maxLineBytes) {
    if (names.empty()) {
        return {std::string(kShow)};
    }
    std::vector<std::string> lines;
    std::string line(kOpen);
    bool lineHasNames = false;
    for (const std::string& name : names) {
        const std::string text = encoded(name);
        if (lineHasNames && line.size() + 1 + text.size() > maxLineBytes) {
            lines.push_back(std::move(line));
            line = kAdd;
            lineHasNames = false;
        }
        if (line.size() + 1 + text.size() > maxLineBytes) {
            continue;
        }
        line.push_back(' ');
        line.append(text);
        lineHasNames = true;
    }
    if (lineHasNames) {
        lines.push_back(std::move(line));
    }
    if (lines.empty()) {
        lines.emplace_back(kShow);
    }
    return lines;
}

std::optional<Request> parse(std::string_view line) {
    if (line == kShow) {
        return Request{};
    }
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view word = line.substr(0, space);
    Request request;
    if (word == kOpen) {
        request.kind = Request::Kind::kOpen;
    } else if (word == kAdd) {
        request.kind = Request::Kind::kAdd;
    } else {
        return std::nullopt;
    }
    std::string_view rest = line.substr(space + 1);
    for (;;) {
        const std::size_t next = rest.find(' ');
        std::optional<std::string> name = decoded(rest.substr(0, next));
        if (!name) {
            return std::nullopt;
        }
        request.names.push_back(std::move(*name));
        if (next == std::string_view::npos) {
            return request;
        }
        rest = rest.substr(next + 1);
    }
}

}  // namespace later_start_requests
