// Every scene set-up of the books' tables, in the app's flow and rooms: each chapter opened as the library
// opens it shows every look its row gives on the loaded scene objects (state, enabled, skin, mouth and
// cloth on the placeholder's pieces, gaze, facing, animator bools, place, snapped-to) and holds the values
// it writes, and the save written after it holds the book's bookmark at that chapter.
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "BooksRun.h"
#include "SetUpLooks.h"
#include "core/AbstractEntityContent.h"
#include "core/SavedVariable.h"
#include "core/SceneSide.h"
#include "core/VariableEntityContent.h"
#include "host/Storage.h"
#include "host/anim/Animator.h"
#include "host/anim/Skeleton.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/GazeDirection.h"
#include "scene/SkinChanger.h"
#include "ui/UserInterface.h"

namespace booktest {
namespace {

using OrbelSystem::AbstractEntityContent;
using OrbelSystem::Entity;

constexpr const char* kGazeNames[] = {"Forward", "Back", "Right", "Left", "Up", "Down"};

// The resume field of the book whose chapters share the context's prefix ("FENLO_", "MOSK_", ...).
std::string Bookmark(const std::string& context) {
    const std::string prefix = context.substr(0, context.find('_') + 1);
    for (const OrbelSystem::BookRow& book : OrbelSystem::BookTable())
        if (!book.resumeField.empty() && book.firstContext.substr(0, book.firstContext.find('_') + 1) == prefix)
            return std::string(book.resumeField);
    return "";
}

bool HasState(Entity& entity, const std::string& name) {
    for (const auto& state : entity.states())
        if (state && state->GetObject()->Name() == name) return true;
    return false;
}

std::string OnOff(bool on) { return on ? "on" : "off"; }

// The world position of what a place name stands for: an entity of that name, else a scene object.
std::optional<host::Vec3> PlaceOf(const std::string& name) {
    if (Entity* entity = Entity::FromName(name)) return entity->GetObject()->Position();
    return OrbelSystem::SceneSide::FindObjectPosition(name);
}

class BookSetUps : public BooksRun, public ::testing::WithParamInterface<const char*> {
protected:
    // The text fields of the content that the rows write.
    std::string* TextField(const std::string& name) {
        OrbelSystem::BooksContent* game = Game();
        if (name == "PlayerName") return &game->playerName;
        if (name == "LastBook") return &game->LastBook;
        return nullptr;
    }

    // What the row's look should read now: a state given "when loaded" and the facing toward a record
    // depend on the scene as it stands.
    std::optional<std::string> Expected(const Look& look) {
        Entity* entity = Entity::FromName(look.subject);
        if (look.kind == "state if present") {
            if (!entity) return std::nullopt;  // a record not loaded keeps its state
            if (HasState(*entity, look.value)) return look.value;
            return look.alternative.empty() ? std::nullopt : std::optional<std::string>(look.alternative);
        }
        if (look.kind == "faces" && look.value == "toward") {
            const auto target = PlaceOf(look.alternative);
            if (!entity || !target) return std::nullopt;
            return target->x - entity->GetObject()->Position().x > 0 ? "right" : "left";
        }
        return look.value;
    }

    // What the running game shows for the look, in the tables' words; none where nothing shows it.
    std::optional<std::string> Shown(const Look& look) {
        if (look.kind == "player") return Game()->playerName;
        if (look.kind == "saved") {
            OrbelSystem::SavedVariable* v = OrbelSystem::SavedVariable::FromName(look.subject);
            if (!v) return "no saved variable";
            const auto value = v->ObjectValue();
            if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
            if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
            return std::get<std::string>(value);
        }
        if (look.kind == "text" || (look.kind == "none" && TextField(look.subject))) {
            const std::string* field = TextField(look.subject);
            if (!field) return "no text field";
            return look.kind == "none" && field->empty() ? "-" : *field;
        }
        if (look.kind == "element") {
            OrbelSystem::IInterfaceElement* element = OrbelSystem::UserInterface::GetElement(look.subject);
            if (!element) return std::nullopt;  // an element the books' interface does not have
            return OnOff(element->visible());
        }
        AbstractEntityContent* record = AbstractEntityContent::FromName(look.subject);
        if (!record) return "no record";
        if (look.kind == "variable" || look.kind == "none") {
            auto* variable = dynamic_cast<OrbelSystem::VariableEntityContent*>(record);
            if (!variable) return "not an entity variable";
            const std::string value = variable->currentValueName();
            return value.empty() ? "-" : value;
        }
        if (look.kind == "snapped") return record->snappedTo().empty() ? "-" : record->snappedTo();
        Entity* entity = Entity::FromName(look.subject);
        if (look.kind == "enabled") {
            std::string shown = OnOff(record->IsEnabled());
            if (entity && entity->GetObject()->ActiveSelf() != record->IsEnabled())
                shown += entity->GetObject()->ActiveSelf() ? " but shown" : " but hidden";
            return shown;
        }
        if (look.kind == "state" || look.kind == "state if present") {
            if (!entity || entity->states().empty()) return record->state();
            const OrbelSystem::EntityState* state = entity->currentEntityState();
            return state ? state->GetObject()->Name() : "no state shown";
        }
        if (!entity) return std::nullopt;  // a look of the scene object, in a room not loaded
        host::Object* object = entity->GetObject();
        host::Skeleton* skeleton = host::Skeleton::Find(*object);
        if (look.kind == "skin") return entity->Skin();
        if (look.kind.rfind("cloth ", 0) == 0) return Cloth(*record, *entity, skeleton, look.kind.substr(6));
        if (look.kind == "gaze") {
            auto* gaze = object->GetComponentInChildren<OrbelSystem::GazeDirection>(true);
            return gaze ? kGazeNames[static_cast<int>(gaze->direction) % 6] : "no gaze";
        }
        if (look.kind == "faces") {
            if (!skeleton) return "no skeleton";
            return skeleton->FlipX() == entity->_CharacterLooksLeft ? "right" : "left";
        }
        if (look.kind.rfind("bool ", 0) == 0) {
            auto* animator = object->GetComponentInChildren<host::Animator>(true);
            return animator ? OnOff(animator->GetBool(look.kind.substr(5))) : "no animator";
        }
        if (look.kind == "at") {
            const std::string target = look.value.empty() ? look.alternative : look.value;
            const auto place = PlaceOf(target);
            if (!place) return "no place " + target;
            const host::Vec3 at = object->Position();
            if (std::hypot(at.x - place->x, at.y - place->y) < 0.05f) return look.value;
            std::ostringstream where;
            where << "at " << at.x << ", " << at.y << " (" << target << " at " << place->x << ", " << place->y << ")";
            return where.str();
        }
        return "a kind this test cannot read: " + look.kind;
    }

    // The group's cloth on the record, and on the placeholder's piece of each of the group's slots.
    static std::string Cloth(AbstractEntityContent& record, Entity& entity, host::Skeleton* skeleton,
                             const std::string& group) {
        std::string shown = record.CurrentClothOnGroup(group);
        auto* changer = dynamic_cast<OrbelSystem::SkinChanger*>(entity.skinChanger());
        const OrbelSystem::ClothGroup* clothes = changer ? changer->ClothGroupByName(group) : nullptr;
        if (!clothes || !skeleton) return shown + " (no piece to show it)";
        for (const std::string& slot : clothes->boneSlots)
            if (skeleton->AttachmentName(slot) != shown) shown += " but the piece " + slot + " shows " + skeleton->AttachmentName(slot);
        return shown;
    }
};

TEST_P(BookSetUps, EachChapterShowsEveryLookItsSetUpGivesAndIsBookmarkedInTheSave) {
    const std::vector<SetUpRow> all = SetUpRows();
    ASSERT_TRUE(OpenAt("StartMenu"));
    size_t chapters = 0, checked = 0;
    for (const SetUpRow& setUp : all) {
        if (setUp.file != GetParam()) continue;
        SCOPED_TRACE(setUp.file + ".txt:" + std::to_string(setUp.line) + " " + setUp.context);
        FlowContext* chapter = FlowContext::FromName(setUp.context);
        ASSERT_NE(chapter, nullptr);
        chapter->SkipTo({}, true);
        ASSERT_TRUE(Until([&] { return Reading() && FlowContext::Active() == chapter; })) << "at " << Chapter();
        Frames(2);
        ++chapters;
        const SetUpLooks row = ReadSetUpLooks(setUp, all);
        for (const std::string& phrase : row.unknown) ADD_FAILURE() << "a phrase this test does not read: " << phrase;
        for (const Look& look : row.looks) {
            const std::optional<std::string> shown = Shown(look);
            const std::optional<std::string> expected = Expected(look);
            if (!shown || !expected) continue;
            EXPECT_EQ(*shown, *expected) << look.subject << " " << look.kind;
            ++checked;
        }
        const std::string field = Bookmark(setUp.context);
        if (!row.bookmarked || field.empty()) continue;
        Game()->Save();
        const auto path = host::Storage::FullPath("Books.save");
        ASSERT_TRUE(path);
        std::ifstream save(*path);
        std::stringstream text;
        text << save.rdbuf();
        EXPECT_NE(text.str().find("<" + field + ">" + setUp.context + "<"), std::string::npos) << field;
    }
    EXPECT_GT(chapters, 0u);
    EXPECT_GT(checked, chapters);
}

INSTANTIATE_TEST_SUITE_P(Tables, BookSetUps,
                         ::testing::Values("Garden", "School", "Forest", "Circus", "Bear", "Library"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace booktest
