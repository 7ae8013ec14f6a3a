/*
 * Keeps the app's one platform identity, its link opener and the list of requested links, and
 * escapes text for links. The state sits in function-local statics that are created on first use
 * and shared by all callers. The native queries at the end read the same identity, so a change to
 * it shows in their next answer.
 */
#include "books/shell/Platform.h"

#include <cctype>
#include <utility>

#include "host/Log.h"

namespace OrbelSystem {

namespace {
std::vector<std::string>& OpenedList() {
    static std::vector<std::string> opened;
    return opened;
}
Platform::LinkOpener& Opener() {
    static Platform::LinkOpener opener;
    return opener;
}
}  // namespace

void Platform::SetLinkOpener(LinkOpener opener) { Opener() = std::move(opener); }
bool Platform::CanOpenLinks() { return static_cast<bool>(Opener()); }

PlatformIdentity& Platform::Identity() {
    static PlatformIdentity identity;
    return identity;
}

std::string_view Platform::KindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Android: return "Android";
        case PlatformKind::IOS: return "IPhonePlayer";
        case PlatformKind::Standalone: return "LinuxPlayer";
        case PlatformKind::WebGL: return "WebGLPlayer";
    }
    // Reached only by a value outside the enumeration, which gets an empty name.
    return {};
}

void Platform::OpenURL(std::string_view url) {
    // Recorded before the opener is checked, so a link that nothing could open is listed too.
    OpenedList().emplace_back(url);
    if (!Opener()) {
        host::Log::Warning("There is nothing to open the link " + std::string(url) + " with");
        return;
    }
    Opener()(url);
}

const std::vector<std::string>& Platform::Opened() { return OpenedList(); }
void Platform::ClearOpened() { OpenedList().clear(); }

std::string Platform::EscapeURL(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned because isalnum is undefined for negative values and the hex
    // lookup needs 0 to 255.
    for (unsigned char c : text) {
        // The limit of 0x80 keeps out bytes that some locales count as letters: "ü" in UTF-8 is C3
        // BC and becomes %C3%BC.
        if (std::isalnum(c) && c < 0x80) out += static_cast<char>(c);
        else if (c == '-' || c == '_' || c == '.' || c == '*') out += static_cast<char>(c);
        else if (c == ' ') out += '+';
        else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string Platform::EscapeForLink(std::string_view text) {
    std::string out;
    for (char c : EscapeURL(text)) {
        // A plus in the source text has already become %2B, so a plus found here stands for a
        // space.
        if (c == '+') out += "%20";
        else out += c;
    }
    return out;
}

std::string NativeFunctionality::GetSettingsURL() { return "package:" + Platform::Identity().identifier; }

int NativeActivity::checkSelfPermission(std::string_view permission) const {
    const bool granted = permission == "android.permission.WRITE_EXTERNAL_STORAGE" && Platform::Identity().photoLibraryAccess;
    return granted ? 0 : -1;
}

NativeActivity NativeFunctionality::GetCurrentActivity() {
    const PlatformIdentity& identity = Platform::Identity();
    return {identity.kind, identity.identifier + " on " + std::string(Platform::KindName(identity.kind))};
}

bool NativeFunctionality::HasPhotoLibraryAccess() {
    return GetCurrentActivity().checkSelfPermission("android.permission.WRITE_EXTERNAL_STORAGE") == 0;
}

}  // namespace OrbelSystem
