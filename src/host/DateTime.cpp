/*
 * Reads local time from a replaceable clock and formats it as a stamp.
 */
#include "host/DateTime.h"

#include <cstdio>
#include <ctime>

namespace host {
namespace {
DateTime::Clock& CurrentClock() {
    static DateTime::Clock clock;
    return clock;
}
}  // namespace

LocalDateTime DateTime::Now() {
    // An empty std::function tests false, which leads to the system time.
    if (auto& clock = CurrentClock()) return clock();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void DateTime::SetClock(Clock clock) { CurrentClock() = std::move(clock); }

std::string DateTime::Stamp(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%04d%02d%02d", t.day, t.month, t.year, t.hour, t.minute);
    return buf;
}

}  // namespace host
