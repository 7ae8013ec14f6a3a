#pragma once
// Word databases: the words behind templates such as <w:Apfel kasus=akk/>, with forms that depend on
// grammatical parameters, read from semicolon tables "WordDB/" + prefix + "/" + file.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/AudioFileInformation.h"
#include "dialogue/ParameterUtil.h"

namespace OrbelSystem::TextMarkup {

class AbstractTemplateDataBase {
public:
    virtual ~AbstractTemplateDataBase() = default;

    std::string prefix;
    std::vector<std::string> GenerateAudiosForEntities;

    // The word's form under the parameters; on success the word's supplied parameters are added to them.
    virtual bool ResolveTemplate(const std::string& key, std::string& result, Parameters& parameters) = 0;
    virtual std::vector<AudioFileInformation> AllNeededAudioFiles(const std::string& language) = 0;
    virtual std::vector<std::string> UniqueEntries() = 0;

    // Why a key did not resolve under the parameters, for the log.
    virtual std::string DescribeFailure(const std::string& key, const std::optional<Parameters>& parameters) = 0;
};

class TemplateDatabase : public AbstractTemplateDataBase {
public:
    static inline const std::string ResourcesPath = "WordDB/";
    static inline const std::string UsedResourcesFolder = "/Resources/";
    static inline const std::string UsedAssetExtension = "asset";

    struct DataBaseParameterizedResult {
        std::string value;
        std::shared_ptr<const Parameters> requiredParameters;  // shared by every form of its column
    };

    struct DataBaseEntry {
        std::optional<std::string> defaultValue;
        std::optional<Parameters> suppliedParameters;
        std::vector<DataBaseParameterizedResult> derivations;

        // The first matching form, else the default; the parameters are not changed.
        std::string Evaluate(const Parameters& parameters) const;
    };

    std::vector<std::string> files;
    std::optional<std::map<std::string, DataBaseEntry, std::less<>>> Data;

    bool ResolveTemplate(const std::string& key, std::string& result, Parameters& parameters) override;
    std::vector<AudioFileInformation> AllNeededAudioFiles(const std::string& language) override;
    std::vector<std::string> UniqueEntries() override;
    std::string DescribeFailure(const std::string& key, const std::optional<Parameters>& parameters) override;

    void LoadData();
    void ReadCSVFile(const std::string& fileName, std::map<std::string, DataBaseEntry, std::less<>>& data);
    std::string AbsoluteFolderPath() const;

private:
    std::vector<std::string> keysInOrder_;  // for listings in the order the words were read
    const DataBaseParameterizedResult* FindForm(const DataBaseEntry& entry, const Parameters& parameters) const;
};

}  // namespace OrbelSystem::TextMarkup
