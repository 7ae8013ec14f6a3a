#include "host/XmlText.h"

namespace host {

void XmlTextWriter::Attribute(std::string_view name, std::string_view value) {
    if (state_ == Tag::Done) return;
    std::string text = " ";
    text += name;
    text += "=\"";
    AppendXmlEscaped(text, value, true);
    text += '"';
    if (state_ == Tag::Open) {
        out_ += text;
        return;
    }
    // A document keeps attributes in the start tag, whenever they were added.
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
