#pragma once
// The device as the parents' area sees it: which platform the app runs on, its product name, version and
// identifier, whether it may write to the photo library, and opening links. The identity is configurable
// (defaults: Android, "Orbel", the build's version). Links go to the opener the app installs (on the
// desktop the system's handler); every link asked for is also recorded (Opened()). Without an opener the
// link buttons hide themselves (CanOpenLinks), and a link asked for anyway is one warning; tests install
// an opener of their own, so none ever reaches a browser.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace OrbelSystem {

enum class PlatformKind { Android, IOS, Standalone, WebGL };

struct PlatformIdentity {
    PlatformKind kind = PlatformKind::Android;
    std::string productName = "Orbel";
    std::string version = "1.0.0";
    std::string identifier = "org.orbel.books";
    bool photoLibraryAccess = true;
};

class Platform {
public:
    static PlatformIdentity& Identity();
    static std::string_view KindName(PlatformKind kind);
    // The opener answers false (having logged why) when it could not open the link.
    using LinkOpener = std::function<bool(std::string_view url)>;
    static void SetLinkOpener(LinkOpener opener);
    static bool CanOpenLinks();
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
    // UTF-8 bytes as %XX (upper-case hex) but letters, digits and "-_.*"; spaces as "+".
    static std::string EscapeURL(std::string_view text);
    // The links' escaping: EscapeURL, then every "+" as "%20".
    static std::string EscapeForLink(std::string_view text);
};

// The running activity as the host's bridge hands it out; on the desktop a stand-in that names the
// platform and answers permission checks from the identity.
struct NativeActivity {
    PlatformKind platform = PlatformKind::Android;
    std::string name;  // "<identifier> on <platform>"
    // 0 for granted, -1 for denied, as the platform answers.
    int checkSelfPermission(std::string_view permission) const;
};

// The class-wide platform queries.
struct NativeFunctionality {
    static NativeActivity GetCurrentActivity();
    // "package:" + the application identifier.
    static std::string GetSettingsURL();
    // The activity grants "android.permission.WRITE_EXTERNAL_STORAGE".
    static bool HasPhotoLibraryAccess();
    static void RequestRating() {}
};

}  // namespace OrbelSystem
