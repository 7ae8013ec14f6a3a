/*
 * Turns XML text into pugixml documents and documents back into compact text, and holds the
 * untemplated part of record reading and writing. On the way out, a tree is walked recursively and
 * appended to one string, escaping as it goes. On the way in, the parse entry points share one set
 * of flags and one check of the result, which logs a malformed text under the caller's context
 * name. The built-in math types and curves map to child elements through the reader and writer, so
 * their faults reach the same counter and log as those of ordinary fields.
 */
#include "host/Xml.h"

#include "host/Log.h"

namespace host {

// The count matters as much as the log line: FromXmlElement returns false as soon as it is not
// zero, even where the caller dropped a reader's own result.
void XmlContext::Fault(std::string_view path, std::string_view message) {
    ++faults;
    Log::Error(detail::FaultLine(prefix, path, message));
}

// Recurses to the root first, so names come out outermost first. A chain of "Root", "items" and
// "int" with index 2 gives "Root/items/int[2]"; an empty name adds no slash, and a negative index
// no brackets.
std::string XmlPath::Text() const {
    std::string out = parent ? parent->Text() : std::string();
    if (!name.empty()) {
        if (!out.empty()) out += '/';
        out += name;
    }
    if (index >= 0) {
        out += '[';
        out += std::to_string(index);
        out += ']';
    }
    return out;
}

namespace {
struct StringSink : pugi::xml_writer {
    std::string& text;
    explicit StringSink(std::string& out) : text(out) {}
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};
}  // namespace

// As pugixml escapes, except that a carriage return in text is escaped too: the parser would drop it.
void AppendXmlEscaped(std::string& out, std::string_view text, bool attribute) {
    const char* s = text.data();
    const char* const end = s + text.size();
    // Start of the stretch not copied yet. Plain bytes are only passed over and go out in one
    // append when an escape or the end is met: for "a<b", first "a", then "&lt;", then "b".
    const char* run = s;
    for (; s != end; ++s) {
        // Unsigned, so that the bytes of a UTF-8 sequence (128 and up) count as plain text and not
        // as negative control codes.
        const auto c = static_cast<unsigned char>(*s);
        const char* escape = nullptr;
        if (c == 0) break;  // a stored value ends at its first zero
        if (c == '&') escape = "&amp;";
        else if (c == '<') escape = "&lt;";
        else if (c == '>' && !attribute) escape = "&gt;";
        else if (c == '"' && attribute) escape = "&quot;";
        else if (c >= 32 || (!attribute && (c == '\t' || c == '\n'))) continue;
        out.append(run, static_cast<size_t>(s - run));
        run = s + 1;
        if (escape) {
            out += escape;
        } else {
            // Only control bytes below 32 get here, so two digits are enough: 13 becomes "&#13;",
            // and a tab in an attribute becomes "&#09;".
            const char code[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
            out.append(code, sizeof code);
        }
    }
    // Reached from the loop's end and from the break at a zero byte alike; s marks where the text
    // stops in both cases.
    out.append(run, static_cast<size_t>(s - run));
}

void AppendXmlPrologue(std::string& out, XmlTextOptions options) {
    // The mark has to be the very first bytes of the output, so out should still be empty here.
    if (options.byteOrderMark) out += "\xEF\xBB\xBF";
    if (options.declaration) out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
}

void AppendXmlNode(std::string& out, const pugi::xml_node& node) {
    switch (node.type()) {
    case pugi::node_document:
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) AppendXmlNode(out, c);
        return;
    case pugi::node_element: {
        const std::string_view name = node.name();
        out += '<';
        out += name;
        for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
            out += ' ';
            out += a.name();
            out += "=\"";
            AppendXmlEscaped(out, a.value(), true);
            out += '"';
        }
        pugi::xml_node c = node.first_child();
        const char* text = node.value();  // leading text a parse kept in the element
        // An element is closed in short form only when it has neither child nodes nor text of its
        // own; text kept in the element is no child and has to be tested separately.
        if (!c && !*text) {
            out += "/>";
            return;
        }
        out += '>';
        // The kept text stood before the first child in the source, so it is written before the
        // children.
        AppendXmlEscaped(out, text, false);
        for (; c; c = c.next_sibling()) AppendXmlNode(out, c);
        out += "</";
        out += name;
        out += '>';
        return;
    }
    case pugi::node_pcdata:
        AppendXmlEscaped(out, node.value(), false);
        return;
    default: {
        // Comments, CDATA, declarations and the like need no escaping of ours; pugixml prints them
        // straight onto the end of out.
        StringSink sink(out);
        node.print(sink, "", pugi::format_raw, pugi::encoding_utf8);
        return;
    }
    }
}

std::string XmlDocumentText(const pugi::xml_document& doc, XmlTextOptions options) {
    std::string text;
    const pugi::xml_node first = doc.first_child();
    // A declaration already in the tree is written by the walk below, so the prologue must not add
    // a second. A document without nodes gets none either, though it may still get the byte order
    // mark.
    const bool declared = first && first.type() == pugi::node_declaration;
    AppendXmlPrologue(text, {.declaration = options.declaration && first && !declared,
                             .byteOrderMark = options.byteOrderMark});
    AppendXmlNode(text, doc);
    return text;
}

namespace {
// Line ends are kept as they are: a text that held a carriage return must read back with it.
constexpr unsigned kParseFlags = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;

bool Parsed(const pugi::xml_parse_result& result, pugi::xml_document& doc, std::string_view contextName) {
    if (!result) {
        std::string line(contextName);
        line += ": malformed XML: ";
        line += result.description();
        line += " at offset ";
        line += std::to_string(result.offset);
        Log::Error(line);
        // pugixml keeps what it parsed before the error; clearing it keeps callers from seeing
        // half a tree.
        doc.reset();
        return false;
    }
    if (!doc.document_element()) {
        Log::Error(std::string(contextName) + ": malformed XML: no root element");
        return false;
    }
    return true;
}
}  // namespace

pugi::xml_node AppendXmlFragment(pugi::xml_node parent, std::string_view text) {
    // Taken before the parse, to find the first new node afterwards: if parent held a and b and
    // the text adds c and d, b's next sibling is c. With no earlier child it is parent's first
    // child.
    pugi::xml_node last = parent.last_child();
    if (!parent.append_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8)) return {};
    return last ? last.next_sibling() : parent.first_child();
}

bool ParseXml(std::string_view text, pugi::xml_document& doc, std::string_view contextName) {
    return Parsed(doc.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_auto), doc, contextName);
}

// The parser may rewrite text as it goes (terminators, decoded entities) and the nodes point into
// it, so the string must not be changed or moved while doc is in use.
bool ParseXmlInPlace(std::string& text, pugi::xml_document& doc, std::string_view contextName) {
    // An element's leading text stays in the element: a node less per value, to make and to walk.
    return Parsed(doc.load_buffer_inplace(text.data(), text.size(), kParseFlags | pugi::parse_embed_pcdata,
                                          pugi::encoding_auto),
                  doc, contextName);
}

namespace xmldetail {

std::string_view LastNamePart(std::string_view qualified) {
    size_t at = qualified.rfind("::");
    return at == std::string_view::npos ? qualified : qualified.substr(at + 2);
}

namespace {
// A zero-terminated copy of a name, on the stack when it is short.
class NameText {
public:
    explicit NameText(std::string_view name) {
        // One byte is kept for the terminator: a name of 127 bytes still fits the stack buffer,
        // one of 128 goes to the heap.
        if (name.size() < sizeof small_) {
            name.copy(small_, name.size());
            small_[name.size()] = 0;
            text_ = small_;
        } else {
            large_ = std::string(name);
            text_ = large_.c_str();
        }
    }
    // Points into this object, so it holds only while the object lives; the callers below use it
    // within a single expression, and pugixml copies the name.
    const char* c_str() const { return text_; }

private:
    char small_[128];
    std::string large_;
    const char* text_;
};
}  // namespace

pugi::xml_node AppendElement(pugi::xml_node parent, std::string_view name) {
    return parent.append_child(NameText(name).c_str());
}

pugi::xml_attribute AppendAttribute(pugi::xml_node parent, std::string_view name) {
    return parent.append_attribute(NameText(name).c_str());
}

pugi::xml_attribute FindAttribute(const pugi::xml_node& element, std::string_view name) {
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return a;
    return {};
}

namespace {
void Put(XmlWriter& w, pugi::xml_node& e, const char* name, float v) { w.Field(e, name, v); }

bool Get(XmlReader& r, const pugi::xml_node& e, const char* name, float& v, const XmlPath& path) {
    pugi::xml_node c = e.child(name);
    // A missing component is no fault: v keeps its value, so a vector with only a y element
    // changes y alone.
    if (!c) return true;
    return r.ValueAt(c, v, {}, XmlPath{&path, name});
}
}  // namespace

void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Vec2& v) {
    Put(w, e, "x", v.x);
    Put(w, e, "y", v.y);
}
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Vec3& v) {
    Put(w, e, "x", v.x);
    Put(w, e, "y", v.y);
    Put(w, e, "z", v.z);
}
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Quat& v) {
    Put(w, e, "x", v.x);
    Put(w, e, "y", v.y);
    Put(w, e, "z", v.z);
    Put(w, e, "w", v.w);
}
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Color& v) {
    Put(w, e, "r", v.r);
    Put(w, e, "g", v.g);
    Put(w, e, "b", v.b);
    Put(w, e, "a", v.a);
}
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Rect& v) {
    Put(w, e, "x", v.x);
    Put(w, e, "y", v.y);
    Put(w, e, "width", v.width);
    Put(w, e, "height", v.height);
}
void WriteBuiltin(XmlWriter& w, pugi::xml_node& e, const Curve& c) {
    pugi::xml_node keys = e.append_child("keys");
    for (const Keyframe& k : c.Keys()) {
        pugi::xml_node ke = keys.append_child("Keyframe");
        Put(w, ke, "time", k.time);
        Put(w, ke, "value", k.value);
        Put(w, ke, "inTangent", k.inTangent);
        Put(w, ke, "outTangent", k.outTangent);
    }
    // Made a std::string because Field has no case for a character pointer. Any wrap other than
    // Linear is written as Constant.
    w.Field(e, "preWrap", std::string(c.preWrap == CurveWrap::Linear ? "Linear" : "Constant"));
    w.Field(e, "postWrap", std::string(c.postWrap == CurveWrap::Linear ? "Linear" : "Constant"));
}

bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Vec2& v, const XmlPath& path) {
    // A plain & reads both components even when one fails, so each bad one gets its own fault
    // line; && would stop at the first. A good component is stored even if the other is faulty.
    // The overloads below do the same.
    return Get(r, e, "x", v.x, path) & Get(r, e, "y", v.y, path);
}
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Vec3& v, const XmlPath& path) {
    return Get(r, e, "x", v.x, path) & Get(r, e, "y", v.y, path) & Get(r, e, "z", v.z, path);
}
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Quat& v, const XmlPath& path) {
    return Get(r, e, "x", v.x, path) & Get(r, e, "y", v.y, path) & Get(r, e, "z", v.z, path) &
           Get(r, e, "w", v.w, path);
}
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Color& v, const XmlPath& path) {
    return Get(r, e, "r", v.r, path) & Get(r, e, "g", v.g, path) & Get(r, e, "b", v.b, path) &
           Get(r, e, "a", v.a, path);
}
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Rect& v, const XmlPath& path) {
    return Get(r, e, "x", v.x, path) & Get(r, e, "y", v.y, path) & Get(r, e, "width", v.width, path) &
           Get(r, e, "height", v.height, path);
}
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Curve& c, const XmlPath& path) {
    std::vector<Keyframe> keys;
    bool ok = true;
    long i = 0;
    for (pugi::xml_node k : e.child("keys").children("Keyframe")) {
        Keyframe key;
        const XmlPath keysPath{&path, "keys"};
        // Links to keysPath, which must therefore stay a named local. A bad time in the second key
        // is reported under ".../keys/Keyframe[1]/time".
        const XmlPath kp{&keysPath, "Keyframe", i++};
        ok &= Get(r, k, "time", key.time, kp) & Get(r, k, "value", key.value, kp) &
              Get(r, k, "inTangent", key.inTangent, kp) & Get(r, k, "outTangent", key.outTangent, kp);
        // A key with a faulty part is still kept, so later keys hold their places; ok carries the
        // failure out.
        keys.push_back(key);
    }
    // Replaces the old keys whole, even with none when the keys element is missing, whereas a
    // missing wrap element below leaves that wrap as it was.
    c.SetKeys(std::move(keys));
    for (const char* which : {"preWrap", "postWrap"}) {
        pugi::xml_node w = e.child(which);
        if (!w) continue;
        std::string text(Trimmed(w.child_value()));
        CurveWrap& target = std::string_view(which) == "preWrap" ? c.preWrap : c.postWrap;
        // The match is exact after trimming: "linear" is a fault and leaves the wrap unchanged.
        // Nothing here sets ok back to true, so an earlier failure stands.
        if (text == "Linear") target = CurveWrap::Linear;
        else if (text == "Constant") target = CurveWrap::Constant;
        else ok = r.Fail(XmlPath{&path, which}, "expected Constant or Linear, got '" + text + "'");
    }
    return ok;
}

}  // namespace xmldetail
}  // namespace host
