#include "host/XmlText.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace host {
// Out of line, so a short text's copy in line never looks as if it could run past a number's few bytes.
char* xmltext::CopyLong(char* to, const char* from, size_t n) {
    std::memcpy(to, from, n);
    return to + n;
}

using xmltext::CopyShort;
using xmltext::kInAttribute;
using xmltext::kInText;
using xmltext::PlainLength;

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

void XmlTextWriter::EscapedTextElement(std::string_view name, std::string_view text) {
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
