/*
 * Measures how fast nested records are written as XML text. Each record type lists its fields in
 * VisitFields as pairs of name and value, and Thing passes its Placement as one field among the
 * others, so the writer has to descend into it. One context and one string serve all rounds, while
 * the writer is made anew for each.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/XmlText.h"

namespace {

// Shaped like a saved thing of a book: mostly flags, whole numbers and short names, a few fractions.
struct Placement {
    static constexpr std::string_view TypeName = "Placement";
    bool saved = true;
    float x = 0, y = -3.2f, z = 0, qx = 0, qy = 0, qz = 0, qw = 1, sx = 1, sy = 1, sz = 1;
    template <class V>
    void VisitFields(V& v) {
        v("hasTransformSaved", saved);
        // The comma operator runs these calls from left to right, so the visitor meets the fields
        // in the order they stand here.
        v("positionX", x), v("positionY", y), v("positionZ", z);
        v("rotationX", qx), v("rotationY", qy), v("rotationZ", qz), v("rotationW", qw);
        v("localScaleX", sx), v("localScaleY", sy), v("localScaleZ", sz);
    }
};

// The names given to the visitor are separate from the member names: at goes out as savedPosition
// and icon as IconBaseName. Renaming a member therefore leaves the written names as they are,
// while changing a string literal changes the output.
struct Thing {
    static constexpr std::string_view TypeName = "Thing";
    std::string skin, name = "WateringCan_Garden_FlowerBed", scene, state = "default", leadsTo, icon = "WateringCan";
    double rotation = 0;
    bool movementAllowed = true, running = false, allowed = true, suppress = false, shadow = false, enabled = true;
    bool defaultAction = true, walkTo = true, depth = false, rooms = false, on = false, power = false, open = false;
    Placement at;
    std::vector<std::string> allowedRooms{"Garden", "Garden_House"};
    template <class V>
    void VisitFields(V& v) {
        v("Skin", skin), v("rotation", rotation), v("movementAllowed", movementAllowed), v("running", running);
        v("allowedInCurrentRoom", allowed), v("name", name), v("SuppressEvents", suppress);
        v("shadowVisible", shadow), v("SpawnedInScene", scene), v("savedPosition", at), v("IsEnabled", enabled);
        v("IsDefaultActionAllowed", defaultAction), v("state", state), v("WalkToOnClick", walkTo);
        v("FollowDepthSorting", depth), v("leadsTo", leadsTo), v("multipleRooms", rooms);
        v("allowedRooms", allowedRooms), v("IsSwitchedOn", on), v("IsPowerSource", power), v("IsOpen", open);
        v("IconBaseName", icon);
    }
};

// 350 such entries as a save writes them, into text kept between rounds.
void BM_XmlTextWriteEntries(benchmark::State& state) {
    std::vector<Thing> things(350);
    for (size_t i = 0; i < things.size(); ++i) {
        // Gives the entries different numbers of both kinds: entry 10 has about 3.7 in x, a
        // fraction, and 10 in z, a whole number.
        things[i].at.x = static_cast<float>(i) * 0.37f;
        things[i].at.z = static_cast<float>(i);
    }
    host::XmlContext context;
    const host::XmlPath top{};
    std::string text;
    for (auto _ : state) {
        // Clearing at the start of a round, not at its end, leaves the last round's text in place
        // for the size read after the loop.
        text.clear();
        host::XmlTextWriter writer(context, text, top);
        for (const Thing& thing : things) writer.Element("WateringCan_Garden_FlowerBed", thing);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    // Each round writes the same entries, so the last size times the number of rounds is the
    // total.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_XmlTextWriteEntries)->Unit(benchmark::kMicrosecond);

}  // namespace
