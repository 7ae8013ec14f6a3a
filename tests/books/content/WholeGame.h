#pragma once
// Gives every record, saved variable and resume field of the books' content a value of its own, so a
// save of it holds a whole game (shared by the round-trip test and the save benchmark).
#include <string>

#include "books/content/BooksContent.h"

namespace bookscontenttest {

inline void VaryRecord(OrbelSystem::EntityContent& record, int i) {
    const std::string n = std::to_string(i);
    record.state("state" + n);
    record.IsEnabled(i % 3 != 0);
    record.IsOpen(i % 2 == 0);
    record.IsDefaultActionAllowed(i % 5 != 0);
    record.WalkToOnClick(i % 7 != 0);
    record.shadowVisible(i % 4 == 0);
    record.leadsTo(i % 6 == 0 ? "Garden" + n : "");
    if (i % 8 == 0) record.AddAllowedRoom("Circus1");
    OrbelSystem::SavedTransform at;
    at.hasTransformSaved = true;
    at.positionX = static_cast<float>(i) * 0.25f;
    at.positionY = -static_cast<float>(i) / 3.0f;
    at.rotationW = 1;
    at.localScaleX = at.localScaleY = at.localScaleZ = 1;
    record.savedPosition(at);
}

inline void FillWholeGame(OrbelSystem::BooksContent& books) {
    int i = 0;
#define BOOKS_ENTITY(name, type) VaryRecord(*books.name, i++);
#define BOOKS_SAVED(group, property, kind) books.group##_##property.Integer(i++ % 9);
#include "books/content/BooksContent.inc"
    books.LastFENLOScene = "FENLO_Scene7";
    books.LastTRUVScene = "TRUV_Scene2";
    books.LastSCHOOLScene = "MOSK_Scene8a";
    books.LastKALMOScene = "KALMO_Vase";
    books.LastFORESTScene = "FOREST_Berries";
    books.LastBook = std::string(OrbelSystem::LastBookWords::Circus);
}

}  // namespace bookscontenttest
