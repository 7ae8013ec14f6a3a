/*
 * Looks up words in tables and picks the form that fits the given parameters. The files are read
 * into Data on first use, and a key keeps the first row found for it. The header row states what
 * each column requires; the cells of the other rows become forms, a default or parameters that the
 * word supplies. ResolveTemplate hands those supplied parameters back to its caller, while the
 * listing methods follow keysInOrder_, the order of reading.
 */
#include "dialogue/TemplateDatabase.h"

#include <set>

#include "dialogue/MarkUp.h"
#include "dialogue/TextTable.h"
#include "host/Log.h"
#include "host/Resources.h"

namespace OrbelSystem::TextMarkup {
namespace {

std::string Trim(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string Describe(const Parameters& parameters) {
    std::string out;
    for (const auto& [key, value] : parameters) out += (out.empty() ? "" : " ") + key + "=" + value;
    return out.empty() ? "no parameters" : out;
}

}  // namespace

const TemplateDatabase::DataBaseParameterizedResult* TemplateDatabase::FindForm(
    const DataBaseEntry& entry, const Parameters& parameters) const {
    // The first match in column order wins, not the closest one: given a=1 b=2, a column requiring
    // a=1 hides a later one requiring a=1 b=2. The returned pointer lies inside the entry and ends
    // with it when the data is reloaded.
    for (const auto& form : entry.derivations) {
        if (ParameterUtil::Match(&parameters, form.requiredParameters.get())) return &form;
    }
    return nullptr;
}

std::string TemplateDatabase::DataBaseEntry::Evaluate(const Parameters& parameters) const {
    for (const auto& form : derivations) {
        if (ParameterUtil::Match(&parameters, form.requiredParameters.get())) return form.value;
    }
    // Gives an empty text where ResolveTemplate would report a failure.
    return defaultValue.value_or("");
}

bool TemplateDatabase::ResolveTemplate(const std::string& rawKey, std::string& result, Parameters& parameters) {
    const std::string key = Trim(rawKey);
    result.clear();
    if (!Data) LoadData();
    auto it = Data->find(key);
    if (it == Data->end()) return false;
    const DataBaseEntry& entry = it->second;
    const DataBaseParameterizedResult* form = FindForm(entry, parameters);
    // An entry with neither a matching form nor a default text fails here, before the caller's
    // parameters are touched.
    if (!form && (!entry.defaultValue || entry.defaultValue->empty())) return false;
    // Comes after the choice of the form, so a word's own supplied parameters do not influence
    // which of its forms is taken. They replace the caller's values of the same keys.
    ParameterUtil::Include(entry.suppliedParameters ? &*entry.suppliedParameters : nullptr, &parameters);
    result = form ? form->value : *entry.defaultValue;
    return true;
}

std::string TemplateDatabase::DescribeFailure(const std::string& rawKey, const std::optional<Parameters>& parameters) {
    const std::string key = Trim(rawKey);
    if (!Data) LoadData();
    // Separates a missing key from a known word that lacks a fitting form.
    if (!Data->count(key)) return "unknown word '" + key + "' in word database '" + prefix + "'";
    return "no form of '" + key + "' for " + Describe(parameters.value_or(Parameters{})) + " in word database '" +
           prefix + "'";
}

void TemplateDatabase::LoadData() {
    // Data exists before any file is read, so ReadCSVFile can recognise it, and tables that turn
    // out empty are not read again at each lookup.
    if (!Data) Data.emplace();
    Data->clear();
    keysInOrder_.clear();
    for (const auto& name : files) ReadCSVFile(name, *Data);
}

void TemplateDatabase::ReadCSVFile(const std::string& fileName, std::map<std::string, DataBaseEntry, std::less<>>& data) {
    const std::string path = ResourcesPath + prefix + "/" + fileName;
    TableRows rows = TextTable::ReadResources(path);
    if (rows.empty()) return;
    const MarkUp& markup = *MarkUp::Instance();

    std::vector<std::shared_ptr<const Parameters>> columns;
    for (const auto& cell : rows[0]) {
        if (cell.empty() || !markup.HasParameters(cell)) {
            // The null holds the column's place, since cells find their requirements by index.
            columns.push_back(nullptr);
            continue;
        }
        auto required = std::make_shared<Parameters>();
        markup.ParseParameters(cell, *required);
        columns.push_back(std::move(required));
    }

    for (size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        if (row.empty()) continue;
        std::string key = Trim(row[0]);
        if (key.empty()) continue;
        if (data.count(key)) {
            host::Log::Warning("Duplicate word '" + key + "' in " + path + "; keeping the first");
            continue;
        }
        // The entry is made before its cells are read, so a key with no filled cells is later
        // reported as lacking a form, not as unknown.
        DataBaseEntry& entry = data[key];
        // Only the database's own table records the order; reading into another map leaves the
        // listing alone.
        if (Data && &data == &*Data) keysInOrder_.push_back(key);
        for (size_t c = 1; c < row.size(); ++c) {
            std::string cell = Trim(row[c]);
            if (cell.empty()) continue;
            // Tested before the column's requirements, so a cell with parameters supplies them in
            // whatever column it stands.
            if (markup.HasParameters(cell)) {
                if (!entry.suppliedParameters) entry.suppliedParameters.emplace();
                markup.ParseParameters(cell, *entry.suppliedParameters);
            } else if (c < columns.size() && columns[c] && !columns[c]->empty()) {
                entry.derivations.push_back({cell, columns[c]});
            } else {
                // Also reached by cells beyond the header's width. If a row has several such
                // cells, the last one becomes the default.
                entry.defaultValue = cell;
            }
        }
    }
}

std::vector<std::string> TemplateDatabase::UniqueEntries() {
    if (!Data) LoadData();
    std::vector<std::string> unique;
    std::set<std::string, std::less<>> seen;
    auto add = [&](const std::string& form) {
        // The set spots repeats while the vector keeps the order of first appearance.
        if (!form.empty() && seen.insert(form).second) unique.push_back(form);
    };
    for (const auto& key : keysInOrder_) {
        const DataBaseEntry& entry = Data->at(key);
        if (entry.defaultValue) add(*entry.defaultValue);
        for (const auto& form : entry.derivations) add(form.value);
    }
    return unique;
}

std::vector<AudioFileInformation> TemplateDatabase::AllNeededAudioFiles(const std::string& language) {
    std::vector<AudioFileInformation> audio;
    // Without speakers nothing is needed, and the tables are not even loaded.
    if (GenerateAudiosForEntities.empty()) return audio;
    for (const auto& form : UniqueEntries()) {
        // One file for each pair: 3 forms and 2 speakers give 6.
        for (const auto& speaker : GenerateAudiosForEntities) audio.emplace_back(speaker, form, language, "", "");
    }
    return audio;
}

std::string TemplateDatabase::AbsoluteFolderPath() const {
    return (host::Resources::DataRoot() / "Resources" / (ResourcesPath + prefix)).string();
}

}  // namespace OrbelSystem::TextMarkup
