/*
 * Hands each log line to a single process-wide sink, which is the stderr printer until SetSink or
 * a LogCapture replaces it. A capture saves the current sink and puts it back when destroyed, so
 * nested captures must end in reverse order of their creation.
 */
#include "host/Log.h"

#include <cstdio>

namespace host {
namespace {

bool verbose = false;

void DefaultSink(LogLevel level, std::string_view text) {
    if (level == LogLevel::Info && !verbose) return;
    // The precision bounds the print, as a string_view need not be null-terminated.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
}

// Being a local static, the sink is built on first use, so static initializers elsewhere can
// already log.
Log::Sink& CurrentSink() {
    static Log::Sink sink = DefaultSink;
    return sink;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) { CurrentSink()(level, text); }

void Log::SetSink(Sink sink) { CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink); }

void Log::SetVerbose(bool v) { verbose = v; }

// The previous sink is saved before being replaced and receives nothing meanwhile. The lambda
// holds this, so the capture must stay at its address.
LogCapture::LogCapture() : previous_(CurrentSink()) {
    CurrentSink() = [this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); };
}

LogCapture::~LogCapture() { CurrentSink() = std::move(previous_); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    size_t n = 0;
    for (const auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace host
