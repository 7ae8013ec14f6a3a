/*
 * Brings the system up through twelve registration calls in a row, with no guard flag and no
 * result to check. A second call runs all twelve again, so each of them has to make its own
 * repetition harmless.
 */
#include "books/Start.h"

#include "books/content/BooksContentTypes.h"
#include "books/minigames/MiniGameTypes.h"
#include "books/rooms/RecordLabel.h"
#include "books/sample/SampleTypes.h"
#include "books/shell/ShellTypes.h"
#include "core/input/OrbelInputTypes.h"
#include "dialogue/DialogueTypes.h"
#include "host/HostTypes.h"
#include "scene/SceneTypes.h"
#include "story/flow/Flow.h"
#include "ui/UiTypes.h"
#include "world/WorldTypes.h"

namespace OrbelSystem {

// Folder by folder, in build order.
void StartOrbelSystem() {
    host::RegisterHostTypes();
    RegisterOrbelInputTypes();
    RegisterFlowTypes();
    RegisterSceneTypes();
    RegisterWorldTypes();
    RegisterDialogueTypes();
    RegisterUiTypes();
    RegisterSampleTypes();
    RegisterBooksContentTypes();
    RegisterShellTypes();
    RegisterMiniGameTypes();
    RegisterBookRoomTypes();
}

}  // namespace OrbelSystem
