/*
 * Moves values between parsed JSON and typed records, and turns bad input into logged fault lines.
 * A JsonReader works through one object: Take finds the value for a field name and marks its key,
 * and ReportUnknown faults the keys left unmarked, so it has to run after the fields are read. The
 * functions in detail know nothing of paths or logs; on bad input they return false with a fault
 * text, and the caller adds the path and logs it through the context. The readers of vectors,
 * points, rotations, colours, rectangles and curves change their output only on success. ParseJson
 * stands before all this and yields the Json they work on.
 */
#include "host/JsonFields.h"

#include <cmath>
#include <limits>

#include "host/Log.h"
#include "host/NumberText.h"

namespace host {


void JsonReadContext::Fault(std::string_view path, std::string_view message) {
    // ReadJsonFields compares this count before and after a read to learn whether anything was
    // faulty, so a fault logged without counting would pass as success.
    ++faults;
    // A set makePrefix wins over prefix and runs only when a fault occurs, so prefixSource must
    // stay alive for as long as the context can report faults.
    Log::Error(detail::FaultLine(makePrefix ? makePrefix(prefixSource) : prefix, path, message));
}

void JsonWriteContext::Fault(std::string_view path, std::string_view message) {
    ++faults;
    Log::Error(detail::FaultLine(prefix, path, message));
}

// Climbs to the root by recursion and adds one step on the way back. The root holds "targets", its
// child index 2 makes "targets[2]", and a child of that named "name" makes "targets[2].name".
// Parents are held by pointer, so every node above must still exist here.
std::string JsonPath::Text() const {
    if (!parent_) return std::string(text_);
    if (index_ != kNoIndex) return detail::IndexPath(parent_->Text(), index_);
    return detail::JoinPath(parent_->Text(), text_);
}

void JsonReader::MarkSeen(size_t index) {
    if (index < 64) {
        seen_ |= std::uint64_t{1} << index;
        return;
    }
    // Growing to index - 63 makes index - 64 the last valid place: key 70 needs 7 entries and sets
    // entry 6. Entries added in between start as false, that is, not seen.
    if (seenBeyond_.size() <= index - 64) seenBeyond_.resize(index - 63);
    seenBeyond_[index - 64] = true;
}

bool JsonReader::Seen(size_t index) const {
    if (index < 64) return (seen_ >> index) & 1;
    // The vector is only as long as the highest key marked so far needs, so a place beyond its end
    // counts as not seen.
    return index - 64 < seenBeyond_.size() && seenBeyond_[index - 64];
}

// Finds a key by name and marks it as taken; null when the key is absent or the JSON is not an
// object. The pointer leads into the JSON object itself, which must outlive its use.
const Json* JsonReader::Take(std::string_view name) {
    if (!object_.is_object()) return nullptr;
    const auto items = object_.get_ref<const Json::object_t&>().begin();
    const size_t n = object_.size();
    // Starts where the last hit left off and wraps round, so fields asked for in file order match
    // at the first try. With 3 keys and next_ at 2 the places tried are 2, 0, 1. An empty object
    // skips the loop, so next_ is never used as an index there.
    for (size_t k = 0, i = next_; k < n; ++k, i = i + 1 == n ? 0 : i + 1) {
        // Length and first letter before the letters: most keys differ in one of them.
        const std::string& key = items[i].first;
        // The sizes are equal once the second test runs, so a name that is not empty guarantees
        // that key[0] exists too.
        if (key.size() != name.size() || (!name.empty() && key[0] != name[0]) || key != name) continue;
        // Marked before the value is read, so a key whose value turns out bad gets its own fault
        // and is not reported as unknown as well.
        MarkSeen(i);
        next_ = i + 1 == n ? 0 : i + 1;
        return &items[i].second;
    }
    return nullptr;
}

void JsonReader::ReportUnknown() {
    // The object check must come before get_ref, which throws when the JSON holds another type.
    if (!ctx_.reportUnknownFields || !object_.is_object()) return;
    const auto items = object_.get_ref<const Json::object_t&>().begin();
    for (size_t i = 0; i < object_.size(); ++i)
        if (!Seen(i)) ctx_.Fault(detail::JoinPath(path_.Text(), items[i].first), "unknown field");
}

std::optional<Json> ParseJson(std::string_view text, std::string_view contextName) {
    // With exceptions off, malformed text gives a discarded value and no reason, which is why a
    // second pass follows on failure.
    Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (j.is_discarded()) {
        // Re-parse with a diagnostic callback-free sax to learn where it broke.
        struct Where : nlohmann::json_sax<Json> {
            std::string what;
            // Every handler returns true to keep the parser going, since returning false would
            // stop it before it reached the error.
            bool null() override { return true; }
            bool boolean(bool) override { return true; }
            bool number_integer(number_integer_t) override { return true; }
            bool number_unsigned(number_unsigned_t) override { return true; }
            bool number_float(number_float_t, const string_t&) override { return true; }
            bool string(string_t&) override { return true; }
            bool binary(binary_t&) override { return true; }
            bool start_object(std::size_t) override { return true; }
            bool key(string_t&) override { return true; }
            bool end_object() override { return true; }
            bool start_array(std::size_t) override { return true; }
            bool end_array() override { return true; }
            bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
                what = ex.what();
                return false;
            }
        } where;
        // Comments are skipped as in the first parse; otherwise a comment earlier in the text
        // would be reported as the error.
        Json::sax_parse(text.begin(), text.end(), &where, nlohmann::detail::input_format_t::json, false, true);
        std::string line(contextName);
        line += ": malformed JSON";
        if (!where.what.empty()) {
            line += ": ";
            line += where.what;
        }
        Log::Error(line);
        return std::nullopt;
    }
    return j;
}

namespace detail {

std::string JoinPath(std::string_view path, std::string_view name) {
    // The top record often has an empty path; without this its fields would be spelled ".name"
    // instead of "name".
    if (path.empty()) return std::string(name);
    std::string out(path);
    out += '.';
    out += name;
    return out;
}

std::string IndexPath(std::string_view path, size_t index) {
    std::string out(path);
    out += '[';
    out += std::to_string(index);
    out += ']';
    return out;
}

const char* JsonKind(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "boolean";
        case Json::value_t::string: return "string";
        case Json::value_t::array: return "list";
        case Json::value_t::object: return "object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "number";
        default: return "other";
    }
}

Json FloatJson(float f) {
    // JSON has no number for infinity or NaN, so they become null.
    if (!std::isfinite(f)) return nullptr;
    // The shortest text of the float, as a double, prints short; keep it only if it reads back exactly.
    auto d = ParseDouble(FloatToText(f));
    // For 0.1f the short text gives the double 0.1, which narrows back to 0.1f and is kept, where
    // plain widening would print about 0.10000000149. The sign is compared separately because -0.0
    // == 0.0 holds.
    if (d && static_cast<float>(*d) == f && std::signbit(*d) == std::signbit(f)) return *d;
    return static_cast<double>(f);
}

bool ReadJsonFloat(const Json& j, double& out, std::string& fault) {
    if (!j.is_number()) {
        fault = std::string("expected a number, got ") + JsonKind(j);
        return false;
    }
    out = j.get<double>();
    return true;
}

bool ReadJsonFloat(const Json& j, float& out, std::string& fault) {
    double d = 0;
    if (!ReadJsonFloat(j, d, fault)) return false;
    // Checked before narrowing, because casting a double beyond float's range is undefined. 1e39
    // is refused here.
    if (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max()) {
        fault = "number out of range";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Gives the number in uOut or sOut, and isUnsigned tells which one was set. A signed lo and an
// unsigned hi let one function serve every integer type up to 64 bits. For an 8-bit signed field
// (lo -128, hi 127), parsed text 5 arrives in uOut, -5 in sOut, and 300 is refused.
bool ReadJsonInteger(const Json& j, std::int64_t lo, std::uint64_t hi, std::int64_t& sOut, std::uint64_t& uOut,
                     bool& isUnsigned, std::string& fault) {
    isUnsigned = false;
    // Has to be tested first, since is_number_integer is also true for unsigned numbers. Only hi
    // is compared, which relies on lo being zero or less, as the minimum of an integer type is.
    if (j.is_number_unsigned()) {
        std::uint64_t u = j.get<std::uint64_t>();
        if (u > hi) {
            fault = "number " + std::to_string(u) + " out of range";
            return false;
        }
        uOut = u;
        isUnsigned = true;
        return true;
    }
    if (j.is_number_integer()) {
        std::int64_t s = j.get<std::int64_t>();
        // The s > 0 test guards the cast: a negative number made unsigned would become huge and
        // fail against hi.
        if (s < lo || (s > 0 && static_cast<std::uint64_t>(s) > hi)) {
            fault = "number " + std::to_string(s) + " out of range";
            return false;
        }
        sOut = s;
        return true;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        // Whole floats such as 3.0 are accepted and 2.5 is not. Infinity equals its own trunc, so
        // it needs the separate finite test.
        if (!std::isfinite(d) || std::trunc(d) != d) {
            fault = "expected a whole number, got " + DoubleToText(d);
            return false;
        }
        // The limits lose precision as doubles: the largest 64-bit unsigned value rounds up to
        // 2^64, so d == 2^64 would pass the comparison with hi. The literal bounds stop it before
        // a cast that would be undefined.
        if (d < static_cast<double>(lo) || d > static_cast<double>(hi) || d >= 18446744073709551616.0 ||
            d < -9223372036854775808.0) {
            fault = "number " + DoubleToText(d) + " out of range";
            return false;
        }
        if (d >= 0) {
            uOut = static_cast<std::uint64_t>(d);
            // Repeats the check exactly, in integers. With hi = 2^63 - 1, which as a double rounds
            // to 2^63, the input 2^63 passes the test above and is caught here.
            if (uOut > hi) {
                fault = "number " + DoubleToText(d) + " out of range";
                return false;
            }
            isUnsigned = true;
        } else {
            sOut = static_cast<std::int64_t>(d);
        }
        return true;
    }
    fault = std::string("expected a whole number, got ") + JsonKind(j);
    return false;
}

namespace {

bool FitsFloat(double d) { return !(d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max()); }

// A number's value as a double, read in place; false for anything else.
bool NumberIn(const Json& j, double& out) {
    switch (j.type()) {
        case Json::value_t::number_float: out = *j.get_ptr<const Json::number_float_t*>(); return true;
        case Json::value_t::number_integer: out = static_cast<double>(*j.get_ptr<const Json::number_integer_t*>()); return true;
        case Json::value_t::number_unsigned: out = static_cast<double>(*j.get_ptr<const Json::number_unsigned_t*>()); return true;
        default: return false;
    }
}

// Reads float components from [a, b, ...] (exactly n entries) or {"a": .., "b": ..} (missing keep their value).
bool ReadComponents(const Json& j, std::initializer_list<std::pair<const char*, float*>> parts, std::string& fault,
                    const char* what) {
    if (j.is_array()) {
        // In a list only the position tells which component a number is, so the count has to match
        // exactly.
        if (j.size() != parts.size()) {
            fault = std::string("expected ") + what + " of " + std::to_string(parts.size()) + " numbers, got " +
                    std::to_string(j.size());
            return false;
        }
        // Holds the numbers until all have passed, so a bad last entry leaves the targets
        // untouched. A kind with more than four parts needs a larger array.
        float values[4];  // no value kind has more parts
        const auto& items = j.get_ref<const Json::array_t&>();
        for (size_t i = 0; i < items.size(); ++i) {
            double d = 0;
            if (!NumberIn(items[i], d)) {
                fault = std::string("expected ") + what + " of numbers, got " + JsonKind(items[i]) + " at " +
                        std::to_string(i);
                return false;
            }
            if (!FitsFloat(d)) {
                fault = "number out of range";
                return false;
            }
            values[i] = static_cast<float>(d);
        }
        size_t i = 0;
        for (auto& p : parts) *p.second = values[i++];
        return true;
    }
    if (j.is_object()) {
        // Checks every key before anything is written; the second loop then assigns without a way
        // to fail. An empty object passes and changes nothing.
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (auto& p : parts)
                if (it.key() == p.first) known = true;
            if (!known) {
                fault = std::string("unknown component '") + it.key() + "' of " + what;
                return false;
            }
            if (!it->is_number()) {
                fault = std::string("expected a number for '") + it.key() + "', got " + JsonKind(*it);
                return false;
            }
            if (!FitsFloat(it->get<double>())) {
                fault = "number out of range";
                return false;
            }
        }
        for (auto& p : parts) {
            auto it = j.find(p.first);
            if (it != j.end()) *p.second = static_cast<float>(it->get<double>());
        }
        return true;
    }
    fault = std::string("expected ") + what + " (a list or an object), got " + JsonKind(j);
    return false;
}

}  // namespace

bool ReadJsonValue(const Json& j, Vec2& out, std::string& fault) {
    // Starts from the current value, so an object may give only some components: {"y": 5} read
    // over (1, 2) gives (1, 5).
    Vec2 v = out;
    if (!ReadComponents(j, {{"x", &v.x}, {"y", &v.y}}, fault, "a vector")) return false;
    out = v;
    return true;
}

bool ReadJsonPoint(const Json& j, float missingZ, Vec3& out, std::string& fault) {
    // Takes lists only, not the object form. With missingZ 7, [4, 5] gives (4, 5, 7); the z that
    // out held before plays no part.
    if (!j.is_array() || j.size() < 2 || j.size() > 3) {
        fault = std::string("expected a list of 2 or 3 numbers, got ") + JsonKind(j);
        return false;
    }
    // The faults of a vector's, in place of a copy with the missing z put in.
    Vec3 v{0, 0, missingZ};
    const bool read = j.size() == 2 ? ReadComponents(j, {{"x", &v.x}, {"y", &v.y}}, fault, "a vector")
                                    : ReadComponents(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, fault, "a vector");
    if (read) out = v;
    return read;
}

bool ReadJsonValue(const Json& j, Vec3& out, std::string& fault) {
    Vec3 v = out;
    if (!ReadComponents(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}}, fault, "a vector")) return false;
    out = v;
    return true;
}

bool ReadJsonValue(const Json& j, Quat& out, std::string& fault) {
    if (j.is_object() && j.contains("euler")) {
        // Angles and components describe the same rotation, so "euler" must be the only key; a mix
        // is refused instead of one side winning.
        if (j.size() != 1) {
            fault = "a rotation gives either \"euler\" or x, y, z, w";
            return false;
        }
        Vec3 e;
        if (!ReadJsonValue(j["euler"], e, fault)) return false;
        out = Quat::Euler(e);
        return true;
    }
    Quat q = out;
    if (!ReadComponents(j, {{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}}, fault, "a rotation")) return false;
    out = q;
    return true;
}

bool ReadJsonValue(const Json& j, Color& out, std::string& fault) {
    Color c = out;
    // Only a list of three sets alpha to 1. An object without "a" keeps the alpha the field had,
    // and a list of any other length goes on to the check for four.
    if (j.is_array() && j.size() == 3) {
        // Opaque colour as [r, g, b].
        Color rgb = c;
        if (!ReadComponents(j, {{"r", &rgb.r}, {"g", &rgb.g}, {"b", &rgb.b}}, fault, "a colour")) return false;
        rgb.a = 1;
        out = rgb;
        return true;
    }
    if (!ReadComponents(j, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}}, fault, "a colour")) return false;
    out = c;
    return true;
}

bool ReadJsonValue(const Json& j, Rect& out, std::string& fault) {
    Rect r = out;
    if (!ReadComponents(j, {{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}}, fault,
                        "a rectangle"))
        return false;
    out = r;
    return true;
}

namespace {
bool ReadKey(const Json& j, Keyframe& k, std::string& fault) {
    if (j.is_array()) {
        if (j.size() != 2 && j.size() != 4) {
            fault = "expected a key [time, value] or [time, value, inTangent, outTangent]";
            return false;
        }
        // All entries are checked before the first is stored, so the conversions below cannot
        // fail.
        for (const auto& item : j)
            if (!item.is_number() || !FitsFloat(item.get<double>())) {
                fault = item.is_number() ? std::string("number out of range")
                                         : std::string("expected numbers in a key, got ") + JsonKind(item);
                return false;
            }
        k.time = static_cast<float>(j[0].get<double>());
        k.value = static_cast<float>(j[1].get<double>());
        // A key of two numbers leaves the tangents as the caller's Keyframe had them.
        if (j.size() == 4) {
            k.inTangent = static_cast<float>(j[2].get<double>());
            k.outTangent = static_cast<float>(j[3].get<double>());
        }
        return true;
    }
    return ReadComponents(j,
                          {{"time", &k.time}, {"value", &k.value}, {"inTangent", &k.inTangent},
                           {"outTangent", &k.outTangent}},
                          fault, "a key");
}

bool ReadWrap(const Json& j, CurveWrap& w, std::string& fault) {
    // The match is exact, case included, and these are the same words WriteJsonValue puts out for
    // the curve ends.
    if (j.is_string() && j.get<std::string>() == "Constant") {
        w = CurveWrap::Constant;
        return true;
    }
    if (j.is_string() && j.get<std::string>() == "Linear") {
        w = CurveWrap::Linear;
        return true;
    }
    fault = "expected \"Constant\" or \"Linear\" for the curve ends";
    return false;
}
}  // namespace

// Accepts a bare list of keys, or an object with "keys" and optional "preWrap" and "postWrap". The
// curve is built anew, so an omitted wrap takes the default of a new Curve, not the one out had.
bool ReadJsonValue(const Json& j, Curve& out, std::string& fault) {
    // Points at the list in either form, j itself or its "keys", so one loop below reads both.
    const Json* keys = &j;
    Curve c;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "keys" && it.key() != "preWrap" && it.key() != "postWrap") {
                fault = "unknown curve field '" + it.key() + "'";
                return false;
            }
        auto k = j.find("keys");
        if (k == j.end()) {
            fault = "a curve needs \"keys\"";
            return false;
        }
        keys = &*k;
        if (auto w = j.find("preWrap"); w != j.end() && !ReadWrap(*w, c.preWrap, fault)) return false;
        if (auto w = j.find("postWrap"); w != j.end() && !ReadWrap(*w, c.postWrap, fault)) return false;
    }
    if (!keys->is_array()) {
        fault = std::string("expected a list of keys, got ") + JsonKind(*keys);
        return false;
    }
    std::vector<Keyframe> list;
    for (size_t i = 0; i < keys->size(); ++i) {
        Keyframe k;
        if (!ReadKey((*keys)[i], k, fault)) {
            // Puts the key's place in front of the text from ReadKey, as in "key 2: number out of
            // range". One bad key refuses the whole curve.
            fault = "key " + std::to_string(i) + ": " + fault;
            return false;
        }
        list.push_back(k);
    }
    c.SetKeys(std::move(list));
    out = std::move(c);
    return true;
}

// The vector, rotation, colour and rectangle writers give lists, so their order must stay that of
// the parts in the matching ReadJsonValue; a swap in one of them would silently exchange
// components.
Json WriteJsonValue(const Vec2& v) { return Json::array({FloatJson(v.x), FloatJson(v.y)}); }
Json WriteJsonValue(const Vec3& v) { return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }
Json WriteJsonValue(const Quat& v) {
    return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z), FloatJson(v.w)});
}
Json WriteJsonValue(const Color& v) {
    return Json::array({FloatJson(v.r), FloatJson(v.g), FloatJson(v.b), FloatJson(v.a)});
}
Json WriteJsonValue(const Rect& v) {
    return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.width), FloatJson(v.height)});
}
Json WriteJsonValue(const Curve& c) {
    Json keys = Json::array();
    for (const auto& k : c.Keys())
        keys.push_back(Json::array({FloatJson(k.time), FloatJson(k.value), FloatJson(k.inTangent),
                                    FloatJson(k.outTangent)}));
    // A bare list carries no wraps, so this short form reads back the same only while a new Curve
    // has Constant at both ends. If either end differs, the object form names both.
    if (c.preWrap == CurveWrap::Constant && c.postWrap == CurveWrap::Constant) return keys;
    Json obj = Json::object();
    obj["keys"] = std::move(keys);
    obj["preWrap"] = c.preWrap == CurveWrap::Linear ? "Linear" : "Constant";
    obj["postWrap"] = c.postWrap == CurveWrap::Linear ? "Linear" : "Constant";
    return obj;
}

}  // namespace detail
}  // namespace host
