#include "host/Xml.h"


#include "host/Log.h"

namespace host {

void XmlContext::Fault(std::string_view path, std::string_view message) {
    ++faults;
    Log::Error(detail::FaultLine(prefix, path, message));
}

void XmlReader::Dispatch(const pugi::xml_node& element, const std::string& path) {
    for (const Handler& h : handlers_) {
        if (!h.attribute) continue;
        pugi::xml_attribute a = element.attribute(h.name.c_str());
        if (a) h.read(pugi::xml_node(), a, xmldetail::JoinPath(path, h.name));
    }
    for (pugi::xml_node c = element.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        for (const Handler& h : handlers_) {
            if (h.attribute || h.name != c.name()) continue;
            h.read(c, pugi::xml_attribute(), xmldetail::JoinPath(path, h.name));
            break;
        }
    }
}

namespace {
struct StringSink : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};
}  // namespace

std::string XmlDocumentText(const pugi::xml_document& doc, XmlTextOptions options) {
    StringSink sink;
    unsigned flags = pugi::format_raw;
    if (!options.declaration) flags |= pugi::format_no_declaration;
    if (options.byteOrderMark) flags |= pugi::format_write_bom;
    if (options.declaration && !doc.first_child().empty() && doc.first_child().type() != pugi::node_declaration) {
        pugi::xml_document copy;
        copy.reset(doc);
        pugi::xml_node decl = copy.prepend_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
        decl.append_attribute("encoding") = "utf-8";
        copy.save(sink, "", flags, pugi::encoding_utf8);
        return sink.text;
    }
    doc.save(sink, "", flags, pugi::encoding_utf8);
    return sink.text;
}

bool ParseXml(std::string_view text, pugi::xml_document& doc, std::string_view contextName) {
    unsigned flags = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_auto);
    if (!result) {
        std::string line(contextName);
        line += ": malformed XML: ";
        line += result.description();
        line += " at offset ";
        line += std::to_string(result.offset);
        Log::Error(line);
        doc.reset();
        return false;
    }
    if (!doc.document_element()) {
        Log::Error(std::string(contextName) + ": malformed XML: no root element");
        return false;
    }
    return true;
}

namespace xmldetail {

std::string_view LastNamePart(std::string_view qualified) {
    size_t at = qualified.rfind("::");
    return at == std::string_view::npos ? qualified : qualified.substr(at + 2);
}

std::string Trimmed(const char* text) {
    std::string_view s(text);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

std::string JoinPath(std::string_view path, std::string_view name) {
    if (path.empty()) return std::string(name);
    std::string out(path);
    out += '/';
    out += name;
    return out;
}

namespace {
void Put(XmlWriter& w, pugi::xml_node& e, const char* name, float v) { w.Field(e, name, v); }

bool Get(XmlReader& r, const pugi::xml_node& e, const char* name, float& v, const std::string& path) {
    pugi::xml_node c = e.child(name);
    if (!c) return true;
    return r.Value(c, v, {}, JoinPath(path, name));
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
    w.Field(e, "preWrap", std::string(c.preWrap == CurveWrap::Linear ? "Linear" : "Constant"));
    w.Field(e, "postWrap", std::string(c.postWrap == CurveWrap::Linear ? "Linear" : "Constant"));
}

bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Vec2& v, const std::string& path) {
    return Get(r, e, "x", v.x, path) & Get(r, e, "y", v.y, path);
}
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Vec3& v, const std::string& path) {
    return Get(r, e, "x", v.x, path) & Get(r, e, "y", v.y, path) & Get(r, e, "z", v.z, path);
}
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Quat& v, const std::string& path) {
    return Get(r, e, "x", v.x, path) & Get(r, e, "y", v.y, path) & Get(r, e, "z", v.z, path) &
           Get(r, e, "w", v.w, path);
}
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Color& v, const std::string& path) {
    return Get(r, e, "r", v.r, path) & Get(r, e, "g", v.g, path) & Get(r, e, "b", v.b, path) &
           Get(r, e, "a", v.a, path);
}
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Rect& v, const std::string& path) {
    return Get(r, e, "x", v.x, path) & Get(r, e, "y", v.y, path) & Get(r, e, "width", v.width, path) &
           Get(r, e, "height", v.height, path);
}
bool ReadBuiltin(XmlReader& r, const pugi::xml_node& e, Curve& c, const std::string& path) {
    std::vector<Keyframe> keys;
    bool ok = true;
    size_t i = 0;
    for (pugi::xml_node k : e.child("keys").children("Keyframe")) {
        Keyframe key;
        std::string kp = path + "/keys/Keyframe[" + std::to_string(i++) + "]";
        ok &= Get(r, k, "time", key.time, kp) & Get(r, k, "value", key.value, kp) &
              Get(r, k, "inTangent", key.inTangent, kp) & Get(r, k, "outTangent", key.outTangent, kp);
        keys.push_back(key);
    }
    c.SetKeys(std::move(keys));
    for (const char* which : {"preWrap", "postWrap"}) {
        pugi::xml_node w = e.child(which);
        if (!w) continue;
        std::string text = Trimmed(w.child_value());
        CurveWrap& target = std::string_view(which) == "preWrap" ? c.preWrap : c.postWrap;
        if (text == "Linear") target = CurveWrap::Linear;
        else if (text == "Constant") target = CurveWrap::Constant;
        else ok = r.Fail(JoinPath(path, which), "expected Constant or Linear, got '" + text + "'");
    }
    return ok;
}

}  // namespace xmldetail
}  // namespace host
