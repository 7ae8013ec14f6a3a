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

void XmlTextWriter::Escaped(std::string_view text, bool attribute) {
    const size_t plain = PlainLength(text, attribute ? kInAttribute : kInText);
    Put(text.substr(0, plain));
    if (plain == text.size()) return;
    AppendXmlEscaped(Cut(), text.substr(plain), attribute);
    Resume();
}

void XmlTextWriter::Grow(size_t n) {
    // Room for a few elements more, so most calls find it; the string's capacity grows by doubling.
    sink_.text.resize(sink_.size + n + 1024);
}

void XmlTextWriter::TextElement(std::string_view name, std::string_view text, bool plain) {
    const size_t n = name.size();
    if (text.empty()) {
        char* at = Room(n + 3);
        *at++ = '<';
        at = CopyShort(at, name.data(), n);
        *at++ = '/', *at++ = '>';
        Written(at);
        return;
    }
    if (plain || PlainLength(text, kInText) == text.size()) {
        char* at = Room(2 * n + text.size() + 5);
        *at++ = '<';
        at = CopyShort(at, name.data(), n);
        *at++ = '>';
        at = CopyShort(at, text.data(), text.size());
        *at++ = '<', *at++ = '/';
        at = CopyShort(at, name.data(), n);
        *at++ = '>';
        Written(at);
        return;
    }
    Put('<');
    Put(name);
    Put('>');
    Escaped(text, false);
    Put("</");
    Put(name);
    Put('>');
}

void XmlTextWriter::Attribute(std::string_view name, std::string_view value) {
    if (state_ == Tag::Done) return;
    if (state_ == Tag::Open) {
        Put(' ');
        Put(name);
        Put("=\"");
        Escaped(value, true);
        Put('"');
        return;
    }
    // A document keeps attributes in the start tag, whenever they were added.
    std::string text;
    text += ' ';
    text.append(name.data(), name.size());
    text += "=\"";
    AppendEscaped(text, value, true);
    text += '"';
    Cut().insert(tagEnd_, text);
    Resume();
    tagEnd_ += text.size();
}

void XmlTextWriter::OpenContent() {
    if (state_ != Tag::Open) return;
    tagEnd_ = sink_.size;
    Put('>');
    state_ = Tag::Closed;
}

void XmlTextWriter::End(std::string_view name) {
    if (state_ == Tag::Open) {
        char* at = Room(2);
        *at++ = '/', *at++ = '>';
        Written(at);
        return;
    }
    const size_t n = name.size();
    char* at = Room(n + 3);
    *at++ = '<', *at++ = '/';
    at = CopyShort(at, name.data(), n);
    *at++ = '>';
    Written(at);
}

}  // namespace host
