/*
 * Gathers rendered text in builder and cuts it into Results. Begin resets this state, SplitChunk
 * and End add the builder's text as the next chunk, and GetResult joins the chunks. Begin also
 * hands the old result strings to spareResults_, from which PushResult refills them, so repeated
 * renders reuse their capacity.
 */
#include "dialogue/MarkupRendering.h"

namespace OrbelSystem::TextMarkup {

void MarkupRenderingContext::Begin() {
    builder.clear();
    for (std::string& r : Results) spareResults_.push_back(std::move(r));
    Results.clear();
    _aborted = false;
    _passedTime = 0;
}

void MarkupRenderingContext::PushResult() {
    if (spareResults_.empty()) {
        Results.push_back(builder);
        return;
    }
    Results.push_back(std::move(spareResults_.back()));
    spareResults_.pop_back();
    Results.back().assign(builder);
}

void MarkupRenderingContext::End() { PushResult(); }

void MarkupRenderingContext::SplitChunk(bool isRuntime) {
    if (!settings.split && !builder.empty()) return;
    PushResult();
    builder.clear();
    // The flag of a chunk index is set the first time it is produced and kept for later renders.
    if (ResultChunkIsRuntime.size() < Results.size()) ResultChunkIsRuntime.push_back(isRuntime);
}

std::string MarkupRenderingContext::GetResult() const {
    if (Results.empty()) return {};
    if (Results.size() == 1) return Results.front();
    std::string joined;
    for (const auto& chunk : Results) joined += chunk;
    return joined;
}

void MarkupRenderingContext::GetResult(std::string& out) const {
    out.clear();
    for (const auto& chunk : Results) out += chunk;
}

void MarkupRenderingContext::PassTime(float t) {
    _passedTime += t;
    // Using up exactly the time does not abort: with time 2, a total of 2 merely ends hasTimeLeft,
    // while 2.5 aborts.
    if (_passedTime > time) _aborted = true;
}

}  // namespace OrbelSystem::TextMarkup
