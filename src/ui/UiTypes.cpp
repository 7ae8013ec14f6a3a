#include "ui/UiTypes.h"

#include "host/TypeRegistry.h"
#include "ui/HandleMixerGroupVolume.h"
#include "ui/ScreenFader.h"
#include "ui/UserInterface.h"

namespace OrbelSystem {

void RegisterUiTypes() {
    host::TypeRegistry<host::Component>::Register<ScreenFader>("ScreenFader");
    host::TypeRegistry<host::Component>::Register<HandleMixerGroupVolume>("HandleMixerGroupVolume");
    ScreenFader::InstallSeams();
    HandleMixerGroupVolume::InstallSeams();
    UserInterface::InstallSeams();
}

}  // namespace OrbelSystem
