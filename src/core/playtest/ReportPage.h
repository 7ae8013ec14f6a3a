#pragma once
// The report of a replay as a page for people: "Report.html" beside "Report.xml", listing the result, the
// notes, the expected events and the events that arrived, with the screenshots of the report's folder.
#include <vector>

namespace OrbelSystem {

class TestReport;
class RecordedTest;
struct ArrivedGameEvent;

// recording may be none (it could not be loaded). False when the page cannot be written.
bool WriteTestReportPage(const TestReport& report, const RecordedTest* recording,
                         const std::vector<ArrivedGameEvent>& arrived);

}  // namespace OrbelSystem
