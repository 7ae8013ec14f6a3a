#pragma once
// Local wall-clock time, with a replaceable clock for tests.
#include <functional>
#include <string>

namespace host {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;  // month and day from 1
    int hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

class DateTime {
public:
    using Clock = std::function<LocalDateTime()>;

    static LocalDateTime Now();
    // Replaces the clock; an empty clock restores the system's local time.
    static void SetClock(Clock clock);

    // "ddMMyyyyHHmm", e.g. "050320241307".
    static std::string Stamp(const LocalDateTime& t);
    static std::string NowStamp() { return Stamp(Now()); }
};

}  // namespace host
