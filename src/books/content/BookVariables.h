#pragma once
// Typed views of the books' saved variables. Each property stands for the saved variable named
// group + "_" + property, looked up by that name on every call: reading a variable that is not
// registered gives false or 0, writing it does nothing; a write raises Changed only when the value
// changes. The objects hold no state of their own.
//
// Kalmo_Content and WateringCan_Garden_FlowerBed_Content are entity records in full whose save-game
// element also carries their properties. Reading such an element stages the property values in the
// record; ApplyStagedProperties() writes them once the whole element has been read without a fault, so a
// faulty element changes no variable.
#include <optional>
#include <string_view>

#include "core/EntityContent.h"

namespace OrbelSystem {

namespace BookVariables {
bool ReadBoolean(std::string_view name);
void WriteBoolean(std::string_view name, bool value);
int ReadInteger(std::string_view name);
void WriteInteger(std::string_view name, int value);
}  // namespace BookVariables

// The value types of the list's kinds (Boolean, Integer), named so the lists can paste them.
using BooksBoolean = bool;
using BooksInteger = int;

#define BOOKS_PROPERTY(group, property, kind)                                                        \
    Books##kind property() const { return BookVariables::Read##kind(#group "_" #property); }         \
    void property(Books##kind value) { BookVariables::Write##kind(#group "_" #property, value); }

// A staged property of a typed record: read into staged##property, applied by ApplyStagedProperties.
#define BOOKS_RECORD_PROPERTY(group, property, kind)                                                 \
    BOOKS_PROPERTY(group, property, kind)                                                            \
    std::optional<Books##kind> staged##property;

class Garden_Content {
public:
#define BOOKS_SAVED_Garden(property, kind) BOOKS_PROPERTY(Garden, property, kind)
#include "books/content/BooksContent.inc"
};

class ShoppingBasketGroceries_Content {
public:
#define BOOKS_SAVED_ShoppingBasketGroceries(property, kind) BOOKS_PROPERTY(ShoppingBasketGroceries, property, kind)
#include "books/content/BooksContent.inc"
};

class Settings_Content {
public:
#define BOOKS_SAVED_Settings(property, kind) BOOKS_PROPERTY(Settings, property, kind)
#include "books/content/BooksContent.inc"
};

class Circus_Content {
public:
#define BOOKS_SAVED_Circus(property, kind) BOOKS_PROPERTY(Circus, property, kind)
#include "books/content/BooksContent.inc"
};

class Forest_Content {
public:
#define BOOKS_SAVED_Forest(property, kind) BOOKS_PROPERTY(Forest, property, kind)
#include "books/content/BooksContent.inc"
};

class School_Content {
public:
#define BOOKS_SAVED_School(property, kind) BOOKS_PROPERTY(School, property, kind)
#include "books/content/BooksContent.inc"
};

class Kalmo_Content : public EntityContent {
public:
    Kalmo_Content() = default;  // the save-game reader's
    explicit Kalmo_Content(std::string_view entityName) : EntityContent(entityName) {}

#define BOOKS_SAVED_Kalmo(property, kind) BOOKS_RECORD_PROPERTY(Kalmo, property, kind)
#include "books/content/BooksContent.inc"

    void ApplyStagedProperties();

    // The record's elements, then its properties.
    template <class V>
    void VisitFields(V& v) {
        EntityContent::VisitFields(v);
#define BOOKS_SAVED_Kalmo(property, kind)                                                            \
        v.Property(#property, [this] { return property(); }, [this](Books##kind x) { staged##property = x; });
#include "books/content/BooksContent.inc"
    }
};

class WateringCan_Garden_FlowerBed_Content : public EntityContent {
public:
    WateringCan_Garden_FlowerBed_Content() = default;  // the save-game reader's
    explicit WateringCan_Garden_FlowerBed_Content(std::string_view entityName) : EntityContent(entityName) {}

#define BOOKS_SAVED_WateringCan_Garden_FlowerBed(property, kind) \
    BOOKS_RECORD_PROPERTY(WateringCan_Garden_FlowerBed, property, kind)
#include "books/content/BooksContent.inc"

    void ApplyStagedProperties();

    // The record's elements, then its property.
    template <class V>
    void VisitFields(V& v) {
        EntityContent::VisitFields(v);
#define BOOKS_SAVED_WateringCan_Garden_FlowerBed(property, kind)                                     \
        v.Property(#property, [this] { return property(); }, [this](Books##kind x) { staged##property = x; });
#include "books/content/BooksContent.inc"
    }
};

#undef BOOKS_RECORD_PROPERTY
#undef BOOKS_PROPERTY

// What LastBook holds: the book whose last story scene was set up most recently.
namespace LastBookWords {
inline constexpr std::string_view Garden = "FENLO";
inline constexpr std::string_view Circus = "CIRCUS";
inline constexpr std::string_view School = "MOSK";
inline constexpr std::string_view Bear = "KALMO";
inline constexpr std::string_view Forest = "ZORV";
}  // namespace LastBookWords

}  // namespace OrbelSystem
