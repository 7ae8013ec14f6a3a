// Writes the generated benchmark rooms and their blocked path requests as JSON, for timing other path
// finders on the same rooms (see README.md here). Each room: its outline and holes, its number of
// teleports, and the blocked requests with the length of the path this system finds for each.
#include <cstdio>
#include <string>

#include "../RoomQueries.h"
#include "host/Log.h"

using namespace OrbelSystem;

namespace {

void PrintPath(const PolygonPath& path) {
    std::printf("[");
    for (size_t i = 0; i < path.size(); ++i) std::printf("%s[%.9g,%.9g]", i ? "," : "", path[i].x, path[i].y);
    std::printf("]");
}

}  // namespace

int main() {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    std::printf("{\"rooms\":[\n");
    for (size_t r = 0; r < std::size(testrooms::kGeneratedRooms); ++r) {
        const testrooms::RoomShape& shape = testrooms::kGeneratedRooms[r];
        benchrooms::Room room;
        benchrooms::MakeRoom(r, room);
        std::vector<PolygonPath> polygon = testrooms::GeneratedPolygon(shape);
        std::printf("%s{\"name\":\"%s\",\"teleports\":%d,\"outline\":", r ? ",\n" : "", shape.name, shape.teleports);
        PrintPath(polygon[0]);
        std::printf(",\"holes\":[");
        for (size_t h = 1; h < polygon.size(); ++h) {
            if (h > 1) std::printf(",");
            PrintPath(polygon[h]);
        }
        std::printf("],\"blocked\":[");
        const auto& blocked = room.kinds[benchrooms::kBlocked];
        for (size_t q = 0; q < blocked.size(); ++q) {
            auto steps = room.area.Path(blocked[q].from, blocked[q].to);
            float length = 0;
            for (size_t s = 1; steps && s < steps->size(); ++s)
                if (!(*steps)[s].isTeleport) length += host::Vec3::Distance((*steps)[s - 1].position, (*steps)[s].position);
            std::printf("%s[%.9g,%.9g,%.9g,%.9g,%.9g]", q ? "," : "", blocked[q].from.x, blocked[q].from.y,
                        blocked[q].to.x, blocked[q].to.y, steps ? length : -1.0f);
        }
        std::printf("]}");
    }
    std::printf("\n]}\n");
    return 0;
}
