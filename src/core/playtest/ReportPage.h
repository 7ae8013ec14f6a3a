#pragma once
// The report of a replay as a page for people: "Report.html" beside "Report.xml", listing the result, the
// notes, the expected events and the events that arrived, with the screenshots of the report's folder.
#include <string>
#include <vector>

namespace OrbelSystem {

class TestReport;
class RecordedTest;
struct ArrivedGameEvent;

// The page's text; recording may be none (it could not be loaded).
std::string TestReportPage(const TestReport& report, const RecordedTest* recording,
                           const std::vector<ArrivedGameEvent>& arrived);

}  // namespace OrbelSystem
