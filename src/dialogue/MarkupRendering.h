#pragma once
// What a render writes and the state of rendering one token sequence, kept by the caller between frames.
#include <optional>
#include <string>
#include <vector>

#include "dialogue/ParameterUtil.h"
#include "dialogue/TypeWriterSettings.h"

namespace OrbelSystem::TextMarkup {

enum class MarkupRenderTags : int { None = 0, Misc = 1, RichText = 2, Annotation = 4 };

constexpr MarkupRenderTags operator|(MarkupRenderTags a, MarkupRenderTags b) {
    return static_cast<MarkupRenderTags>(static_cast<int>(a) | static_cast<int>(b));
}

enum class HandleRuntimeTokens : int { Resolve = 0, Remove = 1, Keep = 2 };

struct MarkupRenderingSettings {
    MarkupRenderTags includedTags = MarkupRenderTags::None;
    HandleRuntimeTokens runTimeTokens = HandleRuntimeTokens::Resolve;
    bool split = false;

    bool RenderedWithThis(MarkupRenderTags tags) const {
        return (static_cast<int>(tags) & static_cast<int>(includedTags)) != 0;
    }
};

class MarkupRenderingContext {
public:
    MarkupRenderingContext() = default;
    explicit MarkupRenderingContext(MarkupRenderingSettings s) : settings(s) {}

    MarkupRenderingSettings settings;
    std::optional<TypeWriterSettings> typeWriter;  // none: everything at once
    float time = 0;
    float _passedTime = 0;
    bool _aborted = false;
    std::string builder;
    std::vector<std::string> Results;
    std::vector<bool> ResultChunkIsRuntime;
    std::optional<Parameters> templateParameters;
    bool isPrepared = false;

    float timeLeft() const { return time - _passedTime; }
    bool hasTimeLeft() const { return _passedTime < time; }
    bool wasAborted() const { return _aborted; }

    void Begin();
    void End();
    void SplitChunk(bool isRuntime);
    std::string GetResult() const;
    // The same into out, whose capacity is reused (a typing line renders every frame).
    void GetResult(std::string& out) const;
    void PassTime(float t);
    void Abort() { _aborted = true; }

private:
    void PushResult();  // the builder as the next result, in a string kept from the render before
    std::vector<std::string> spareResults_;
};

}  // namespace OrbelSystem::TextMarkup
