#include "host/XmlText.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace host {
namespace {

// The bytes AppendXmlEscaped changes, or stops at (the zero), in text and in an attribute's value.
constexpr unsigned char kInText = 1, kInAttribute = 2;
constexpr std::array<unsigned char, 256> kEscaped = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 32; ++c) table[c] = (c == '\t' || c == '\n') ? kInAttribute : kInText | kInAttribute;
    table['&'] = table['<'] = kInText | kInAttribute;
    table['>'] = kInText;
    table['"'] = kInAttribute;
    return table;
}();

// How many bytes from the start need no escaping.
size_t PlainLength(std::string_view text, unsigned char kind) {
    size_t i = 0;
    while (i < text.size() && !(kEscaped[static_cast<unsigned char>(text[i])] & kind)) ++i;
    return i;
}

// memcpy for the few bytes of a name or a number, without a call: two overlapping moves of a fixed size.
[[gnu::always_inline]] inline char* CopyShort(char* to, const char* from, size_t n) {
    const auto two = [&]<size_t K>(std::integral_constant<size_t, K>) {
        char head[K], tail[K];
        std::memcpy(head, from, K), std::memcpy(tail, from + n - K, K);
        std::memcpy(to, head, K), std::memcpy(to + n - K, tail, K);
    };
    if (n > 32) std::memcpy(to, from, n);
    else if (n >= 16) two(std::integral_constant<size_t, 16>{});
    else if (n >= 8) two(std::integral_constant<size_t, 8>{});
    else if (n >= 4) two(std::integral_constant<size_t, 4>{});
    else if (n > 0) to[0] = from[0], to[n / 2] = from[n / 2], to[n - 1] = from[n - 1];
    return to + n;
}

}  // namespace

void XmlTextWriter::AppendEscaped(std::string& out, std::string_view text, bool attribute) {
    const size_t plain = PlainLength(text, attribute ? kInAttribute : kInText);
    out.append(text.data(), plain);
    if (plain < text.size()) AppendXmlEscaped(out, text.substr(plain), attribute);
}

void XmlTextWriter::TextElement(std::string_view name, std::string_view text, bool plain) {
    // Most elements are short and plain: built on the stack and appended at once.
    char piece[160];
    const size_t n = name.size();
    const bool fits = text.empty() ? n + 3 <= sizeof piece
                                   : 2 * n + text.size() + 5 <= sizeof piece &&
                                         (plain || PlainLength(text, kInText) == text.size());
    if (fits) {
        piece[0] = '<';
        char* at = CopyShort(piece + 1, name.data(), n);
        if (text.empty()) {
            *at++ = '/', *at++ = '>';
        } else {
            *at++ = '>';
            at = CopyShort(at, text.data(), text.size());
            *at++ = '<', *at++ = '/';
            at = CopyShort(at, name.data(), n);
            *at++ = '>';
        }
        out_.append(piece, static_cast<size_t>(at - piece));
        return;
    }
    out_ += '<';
    out_.append(name.data(), name.size());
    if (text.empty()) {
        out_ += "/>";
        return;
    }
    out_ += '>';
    if (plain) out_.append(text.data(), text.size());
    else AppendEscaped(out_, text, false);
    out_ += "</";
    out_.append(name.data(), name.size());
    out_ += '>';
}

void XmlTextWriter::Attribute(std::string_view name, std::string_view value) {
    if (state_ == Tag::Done) return;
    const auto write = [&](std::string& to) {
        to += ' ';
        to.append(name.data(), name.size());
        to += "=\"";
        AppendEscaped(to, value, true);
        to += '"';
    };
    if (state_ == Tag::Open) {
        write(out_);
        return;
    }
    // A document keeps attributes in the start tag, whenever they were added.
    std::string text;
    write(text);
    out_.insert(tagEnd_, text);
    tagEnd_ += text.size();
}

void XmlTextWriter::OpenContent() {
    if (state_ != Tag::Open) return;
    tagEnd_ = out_.size();
    out_ += '>';
    state_ = Tag::Closed;
}

void XmlTextWriter::End(std::string_view name) {
    if (state_ == Tag::Open) {
        out_ += "/>";
        return;
    }
    out_ += "</";
    out_.append(name.data(), name.size());
    out_ += '>';
}

}  // namespace host
