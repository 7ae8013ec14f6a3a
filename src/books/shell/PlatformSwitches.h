#pragma once
// Objects that depend on the device (Platform.h):
// - EnableWhenHasPhotoPermissions: every frame its Target is active exactly while the app may write to the
//   photo library.
// - DisableOnPlatforms: at creation its object switches itself off on a platform whose switch is set
//   (there is no editor here, so DontDisableInEditor changes nothing).
#include "host/Component.h"
#include "host/Object.h"

namespace OrbelSystem {

class EnableWhenHasPhotoPermissions : public host::Component {
public:
    host::Weak<host::Object> Target;
    template <class V>
    void VisitFields(V& v) {
        v("Target", Target);
    }

protected:
    void OnFrame() override;
};

class DisableOnPlatforms : public host::Component {
public:
    bool DontDisableInEditor = false;
    bool DisableOnAndroid = false;
    bool DisableOnIOS = false;
    bool DisableOnStandalone = false;
    bool DisableOnWebGL = false;
    template <class V>
    void VisitFields(V& v) {
        v("DontDisableInEditor", DontDisableInEditor);
        v("DisableOnAndroid", DisableOnAndroid);
        v("DisableOnIOS", DisableOnIOS);
        v("DisableOnStandalone", DisableOnStandalone);
        v("DisableOnWebGL", DisableOnWebGL);
    }

protected:
    void OnCreate() override;
};

}  // namespace OrbelSystem
