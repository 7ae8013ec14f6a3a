// Reading the markup settings resource, a JSON object:
// { "TokenRegex": "...", "NonTokenRegex": "...", "ParameterRegex": "...",   (each optional)
//   "WordDatabases": [ { "prefix": "w", "files": ["Nomen"], "GenerateAudiosForEntities": ["Pirka"] } ],
//   "TagReplacementRules": [ { "kind": "BrTokenFactory" }, { "kind": "TemplateText", "database": "w" }, ... ] }
// Effects: { "firstSettings": { "bold": true, "italic": false, "textSize": 30, "textColor": "#FF0000" },
//            "isAnimated": false, "secondSettings": {...}, "animation": [[0, 0], [1, 1]] }
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "dialogue/MarkUp.h"
#include "dialogue/TemplateDatabase.h"
#include "host/JsonFields.h"
#include "host/Log.h"

namespace OrbelSystem::TextMarkup {
namespace {

using host::Json;

// A value of another type counts as missing and gives the fallback without a log line.
std::string String(const Json& object, const char* key, const std::string& fallback = "") {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Only true and false count; a number such as 1 gives the fallback.
bool Bool(const Json& object, const char* key, bool fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Keeps the order of the file and drops items that are not strings. A missing key and a value that
// is no array both give an empty list.
std::vector<std::string> StringList(const Json& object, const char* key) {
    std::vector<std::string> list;
    auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return list;
    for (const auto& item : *it) {
        if (item.is_string()) list.push_back(item.get<std::string>());
    }
    return list;
}

// Turns two digits into a share of 255: "80" is 128, about 0.502. The caller must have checked the
// digits, since std::stoi throws when it finds none.
float Hex(const std::string& text, size_t pos) {
    return static_cast<float>(std::stoi(text.substr(pos, 2), nullptr, 16)) / 255.f;
}

// Accepts an empty string too, so Style checks the length as well.
bool IsHex(const std::string& text) {
    return text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// Numbers go through the checked field reading: a value out of range is a fault line, never a bad cast.
RichTextSettings Style(const Json& object, host::JsonReadContext& ctx, const std::string& path) {
    RichTextSettings style;
    // A value that is no object gives the default style, without a log line.
    if (!object.is_object()) return style;
    style.bold = Bool(object, "bold", false);
    style.italic = Bool(object, "italic", false);
    if (auto it = object.find("textSize"); it != object.end() && it->is_number()) {
        double size = 0;
        if (host::ReadJsonChecked(*it, size, ctx, path + ".textSize")) {
            // Whole sizes as before; far too large ones are narrowed to draw at the largest size.
            constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
            // Set only after the number was read, so a faulty size leaves the style without one.
            style.setSize = true;
            // Cuts and clamps while still a double, because casting a value outside the int range
            // is undefined: 30.7 becomes 30 and 1e12 becomes 2147483647.
            style.textSize = static_cast<int>(std::clamp(std::trunc(size), lo, hi));
        }
    }
    std::string color = String(object, "textColor");
    if (!color.empty()) {
        // The leading # is optional. "#FF0000" becomes red 1, green 0, blue 0 with alpha 1; with
        // eight digits the last two give the alpha.
        std::string hex = color[0] == '#' ? color.substr(1) : color;
        if ((hex.size() == 6 || hex.size() == 8) && IsHex(hex)) {
            style.setColor = true;
            style.textColor = {Hex(hex, 0), Hex(hex, 2), Hex(hex, 4), hex.size() == 8 ? Hex(hex, 6) : 1.f};
        } else {
            // Only the colour is dropped: setColor stays as it was and the rest of the style is
            // kept.
            host::Log::Error("Bad colour '" + color + "' in " + ctx.prefix);
        }
    }
    return style;
}

// A missing key or a value that is no object gives the default effect. The key starts the path
// passed to the checked reads, for example "richText.firstSettings.textSize".
RichTextEffect Effect(const Json& object, const char* key, std::string_view source) {
    RichTextEffect effect;
    auto it = object.find(key);
    if (it == object.end() || !it->is_object()) return effect;
    const Json& e = *it;
    host::JsonReadContext ctx;
    ctx.prefix = std::string(source);
    const std::string path = key;
    if (auto f = e.find("firstSettings"); f != e.end()) effect.firstSettings = Style(*f, ctx, path + ".firstSettings");
    if (auto s = e.find("secondSettings"); s != e.end())
        effect.secondSettings = Style(*s, ctx, path + ".secondSettings");
    effect.isAnimated = Bool(e, "isAnimated", false);
    if (auto a = e.find("animation"); a != e.end() && a->is_array()) {
        AnimationCurve curve;
        // Only keys from the file may count, so whatever a new curve starts with is removed.
        curve.keys.clear();
        for (size_t i = 0; i < a->size(); ++i) {
            const Json& k = (*a)[i];
            // A malformed pair is skipped alone; the other pairs still form the curve, in file
            // order and without sorting.
            if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) continue;
            const std::string at = host::detail::IndexPath(path + ".animation", i);
            float time = 0, value = 0;
            if (host::ReadJsonChecked(k[0], time, ctx, at) && host::ReadJsonChecked(k[1], value, ctx, at))
                curve.keys.emplace_back(time, value);
        }
        // Without one usable key the effect keeps its default animation instead of getting an
        // empty curve.
        if (!curve.keys.empty()) effect.animation = curve;
    }
    return effect;
}

// Builds the factory that "kind" names and fills it from the rule's other keys. An unknown or
// missing kind is logged and gives null, which FromJson leaves out of the list.
std::shared_ptr<AbstractTokenFactory> Factory(const Json& rule,
                                              const std::map<std::string, std::shared_ptr<TemplateDatabase>>& dbs,
                                              std::string_view source) {
    const std::string kind = String(rule, "kind");
    if (kind == "BrTokenFactory") return std::make_shared<BrTokenFactory>();
    if (kind == "HandleText") return std::make_shared<HandleText>();
    if (kind == "TandemTokenFactory") {
        auto f = std::make_shared<TandemTokenFactory>();
        // Passing the current value as the fallback keeps the factory's own default tag when the
        // rule names none.
        f->tag = String(rule, "tag", f->tag);
        f->varToCheck = String(rule, "varToCheck");
        f->effect = Effect(rule, "effect", source);
        return f;
    }
    if (kind == "TemplateText") {
        auto f = std::make_shared<TemplateText>();
        std::string prefix = String(rule, "database");
        // Rules with the same prefix share one database object. An unknown prefix is logged, but
        // the factory is still returned.
        if (auto it = dbs.find(prefix); it != dbs.end()) {
            f->database = it->second;
        } else {
            host::Log::Error("TemplateText in " + std::string(source) + " names unknown word database '" + prefix +
                             "'");
        }
        return f;
    }
    if (kind == "HandleCustomToken") {
        auto f = std::make_shared<HandleCustomToken>();
        f->tag = TextOrRegex(String(rule, "tag"), Bool(rule, "tagIsRegex", false));
        f->richText = Effect(rule, "richText", source);
        f->annotation = String(rule, "annotation");
        return f;
    }
    if (kind == "KeepRichText") {
        auto f = std::make_shared<KeepRichText>();
        // A missing key keeps the default tags, while an empty list replaces them with none.
        if (rule.contains("RichTextTags")) f->RichTextTags = StringList(rule, "RichTextTags");
        return f;
    }
    if (kind == "GenericTokenFactory") {
        auto f = std::make_shared<GenericTokenFactory>();
        auto it = rule.find("TagsImplemented");
        // Three cases are kept apart: null resets the member, a list fills it, and a missing key
        // leaves an empty list, which is not the same as null.
        if (it != rule.end() && it->is_null()) f->TagsImplemented.reset();
        else f->TagsImplemented = StringList(rule, "TagsImplemented");
        return f;
    }
    if (kind == "HandleWhitespace") {
        auto f = std::make_shared<HandleWhitespace>();
        f->WhitespaceRegex = String(rule, "WhitespaceRegex", f->WhitespaceRegex);
        f->RemoveMultiple = Bool(rule, "RemoveMultiple", true);
        f->KeepNewLine = Bool(rule, "KeepNewLine", false);
        return f;
    }
    host::Log::Error("Unknown token factory kind '" + kind + "' in " + std::string(source) + "; skipped");
    return nullptr;
}

}  // namespace

// Builds the settings in three steps: patterns, word databases, then factories. Text that is no
// JSON object falls back to the built-in defaults as a whole, while a bad entry inside a valid
// object affects only itself.
std::shared_ptr<MarkUp> MarkUp::FromJson(std::string_view text, std::string_view source) {
    // The last argument turns exceptions off: bad text comes back as a discarded value, which the
    // next line tests.
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        host::Log::Error("Markup settings " + std::string(source) + " are no JSON object; using the built-in defaults");
        return BuiltInDefault();
    }
    // Starts without factories. The built-in ones are not added, so the file must list each one it
    // needs, text handling included.
    auto markup = std::make_shared<MarkUp>();
    markup->TokenRegex = String(root, "TokenRegex", DefaultTokenRegex);
    markup->NonTokenRegex = String(root, "NonTokenRegex", DefaultNonTokenRegex);
    markup->ParameterRegex = String(root, "ParameterRegex", DefaultParameterRegex);

    // Must be filled before the rules are read, because a TemplateText rule looks up its database
    // by prefix while it is built.
    std::map<std::string, std::shared_ptr<TemplateDatabase>> databases;
    if (auto it = root.find("WordDatabases"); it != root.end() && it->is_array()) {
        for (const auto& entry : *it) {
            if (!entry.is_object()) continue;
            auto db = std::make_shared<TemplateDatabase>();
            db->prefix = String(entry, "prefix");
            db->files = StringList(entry, "files");
            db->GenerateAudiosForEntities = StringList(entry, "GenerateAudiosForEntities");
            // For a prefix given twice the later entry wins. Entries without a prefix share the
            // empty key.
            databases[db->prefix] = db;
        }
    }
    if (auto it = root.find("TagReplacementRules"); it != root.end() && it->is_array()) {
        for (const auto& rule : *it) {
            if (!rule.is_object()) continue;
            // The order in the file becomes the order in which Tokenize asks the factories.
            if (auto factory = Factory(rule, databases, source)) markup->TagReplacementRules.push_back(factory);
        }
    }
    // Report patterns that do not compile now, with their setting's name, rather than at the first text.
    markup->HasTokens(" ");
    // Fills the slot for ParameterRegex, which Tokenize does not check itself.
    markup->HasParameters(" ");
    // Compiles the combined pattern. Only when that fails does Tokenize try NonTokenRegex alone,
    // so a fault there is reported by this call. The text is a blank because HasTokens returns
    // before compiling on empty input.
    markup->Tokenize(" ");
    return markup;
}

}  // namespace OrbelSystem::TextMarkup
