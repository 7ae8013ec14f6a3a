/*
 * Builds a replay report's HTML as one string, from top to bottom: verdict, notes, the recording's
 * events with what became of each, the arrived events and the closing screenshot. Expected and
 * arrived events are joined by the arrived one's matched index, which is the position in the
 * recording's gameEvents and also the number in the screenshot's name. Texts from the records pass
 * through Escaped and times through Seconds. The page is only returned, not written; storage is
 * asked just whether a picture exists.
 */
#include "core/playtest/ReportPage.h"

#include <string>
#include <string_view>

#include "core/playtest/OrbelTestRunner.h"
#include "core/playtest/PlayTestRecords.h"
#include "host/NumberText.h"
#include "host/Storage.h"

namespace OrbelSystem {

namespace {

// Works in one pass over the input, so an ampersand it adds is not escaped again.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Seconds(float t) {
    // Cuts to hundredths instead of rounding: 3.456 becomes 345 and then 3.45.
    std::string text = host::FloatToText(static_cast<float>(static_cast<long long>(t * 100)) / 100);
    return text + " s";
}

// The screenshot of the report's folder as a small linked picture, or nothing when it was not taken.
std::string Picture(const TestReport& report, const std::string& name) {
    if (!host::Storage::FileExists(report.Folder() + name)) return {};
    // The link is the bare file name, so it resolves only when the page lies in the report's
    // folder.
    return "<a href=\"" + name + "\"><img src=\"" + name + "\" width=\"256\" alt=\"" + name + "\"></a>";
}

}  // namespace

std::string TestReportPage(const TestReport& report, const RecordedTest* recording,
                           const std::vector<ArrivedGameEvent>& arrived) {
    // Also used as the CSS class of the heading, so both words must match the style rules below.
    const char* verdict = report.Success ? "passed" : "failed";
    std::string page = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Play test " +
                       Escaped(report.ReplayedTest) + " " + verdict + "</title>\n<style>"
                       "body{font-family:sans-serif} td,th{border:1px solid #ccc;padding:4px;vertical-align:top}"
                       "table{border-collapse:collapse} .passed{color:#080} .failed{color:#b00} .miss{background:#fdd}"
                       "</style></head><body>\n";
    page += "<h1>Play test " + Escaped(report.ReplayedTest) + ": <span class=\"" + verdict + "\">" + verdict +
            "</span></h1>\n<p>Report " + Escaped(report.TestName) + "</p>\n<h2>Notes</h2>\n<ul>\n";
    for (const auto& note : report.Notes) page += "<li>" + Escaped(note) + "</li>\n";
    page += "</ul>\n<h2>Expected events</h2>\n<table><tr><th>#</th><th>event</th><th>recorded at</th>"
            "<th>arrived at</th><th>screenshot</th></tr>\n";
    // Without a recording this table keeps only its header row; the arrived events are still
    // listed.
    const size_t expected = recording ? recording->gameEvents.size() : 0;
    for (size_t i = 0; i < expected; ++i) {
        const RecordedGameEvent& e = recording->gameEvents[i];
        const ArrivedGameEvent* hit = nullptr;
        // Runs to the end, so if several arrived events carry the same index, the last one's time
        // is shown.
        for (const auto& a : arrived)
            if (a.matched == int(i)) hit = &a;
        page += std::string(hit ? "<tr>" : "<tr class=\"miss\">") + "<td>" + std::to_string(i) + "</td><td>" +
                Escaped(e.ToString()) + "</td><td>" + Seconds(e.time) + "</td><td>" +
                (hit ? Seconds(hit->time) : std::string("did not arrive")) + "</td><td>" +
                Picture(report, "evt_" + std::to_string(i) + ".png") + "</td></tr>\n";
    }
    page += "</table>\n<h2>Arrived events</h2>\n<table><tr><th>event</th><th>at</th><th>result</th></tr>\n";
    // A negative matched marks an event that fits no expected one; its row is coloured like a
    // missed event.
    for (const auto& a : arrived)
        page += std::string(a.matched >= 0 ? "<tr>" : "<tr class=\"miss\">") + "<td>" + Escaped(a.text) + "</td><td>" +
                Seconds(a.time) + "</td><td>" +
                (a.matched >= 0 ? "expected event " + std::to_string(a.matched) : std::string("not expected")) +
                "</td></tr>\n";
    page += "</table>\n<h2>End</h2>\n" + Picture(report, "test_end.png") + "\n</body></html>\n";
    return page;
}

}  // namespace OrbelSystem
