/*
 * Draws a temporary outline by hooking the room camera's post-render event. StartHighlight runs
 * Fade, which raises the highlight flag and lowers the colour's alpha frame by frame; OnRendered
 * checks that flag for each picture, has EnsureResources create what is missing, renders the mask
 * and paints the ring. Both meet in the shared material: Fade writes its colour, OnRendered reads
 * it. When the fade ends, highlight(false) releases everything again.
 */
#include "world/SystemCameraOutline.h"

#include <algorithm>

#include "core/content/Content.h"
#include "host/Layers.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/World.h"
#include "host/render/Camera.h"
#include "world/SystemCamera.h"

namespace OrbelSystem {

namespace {
// Without a Content instance the outline falls back to opaque red.
host::Color OutlineColor() {
    const Content* facade = Content::Instance();
    return facade ? facade->outlineColor : host::Color{1, 0, 0, 1};
}
int OutlineThickness() {
    const Content* facade = Content::Instance();
    return facade ? facade->outlineThickness : 2;
}
}  // namespace

// The weak reference is filled on first use and looked up again if the camera has gone; the result
// can be null.
host::Camera* SystemCameraOutline::cam() {
    if (!cam_)
        if (SystemCamera* system = GetObject()->GetComponent<SystemCamera>()) cam_ = system->cam();
    return cam_.Get();
}

host::Camera* SystemCameraOutline::outlineCamera() const {
    host::Object* object = outlineCamera_.Get();
    return object ? object->GetComponent<host::Camera>() : nullptr;
}

void SystemCameraOutline::OnCreate() {
    if (SystemCamera* system = GetObject()->GetComponent<SystemCamera>()) system->outlineComponent = this;
    if (host::Camera* view = cam()) {
        // Removing first keeps a single hook, so the ring is not painted twice per picture if this
        // runs again.
        view->postRender.Remove(*this);
        view->postRender.Add(*this, [this](host::Camera&, host::RenderTexture& picture) { OnRendered(picture); });
    }
}

void SystemCameraOutline::OnDestroy() {
    if (host::Camera* view = cam()) view->postRender.Remove(*this);
    Release();
}

void SystemCameraOutline::highlight(bool value) {
    if (value == _highlight) return;
    _highlight = value;
    if (!value) Release();
}

void SystemCameraOutline::Release() {
    if (host::Object* object = outlineCamera_.Get()) object->Destroy();
    outlineCamera_ = {};
    mask_.reset();
    material_.reset();
}

void SystemCameraOutline::StartHighlight() {
    // Two fades at once would both write the colour, and the older one would release the resources
    // under the newer.
    if (fade_.IsRunning()) StopRoutine(fade_);
    fade_ = StartRoutine(Fade());
}

host::Routine SystemCameraOutline::Fade() {
    host::Log::Info("Outline highlight started");
    _highlight = true;
    const host::Color start = OutlineColor();
    host::Color end = start;
    end.a = 0;
    // Each highlight starts at full colour, whether or not the previous one had ended.
    if (material_) material_->SetColor("_Color", start);
    float t = 0;
    while (t < 1) {
        co_await host::NextFrame{};
        // Progress is a fraction of fadeSpeed: at 2 seconds, a 0.1 second frame adds 0.05. The
        // lower bound prevents a division by zero.
        t += host::Time::DeltaTime() / std::max(fadeSpeed, 1e-4f);
        if (material_) material_->SetColor("_Color", host::Color::Lerp(start, end, std::clamp(t, 0.0f, 1.0f)));
    }
    if (material_) material_->SetColor("_Color", end);
    highlight(false);
    host::Log::Info("Outline highlight finished");
}

void SystemCameraOutline::EnsureResources(const host::RenderTexture& picture) {
    host::Camera* view = cam();
    // A picture of another size during a highlight also gets a new mask.
    if (!mask_ || mask_->Width() != picture.Width() || mask_->Height() != picture.Height())
        mask_ = std::make_shared<host::RenderTexture>(picture.Width(), picture.Height());
    if (!material_) {
        material_ = std::make_unique<host::Material>(std::string(host::effects::kSpriteOutline));
        material_->SetColor("_Color", OutlineColor());
        material_->SetInt("_Outline", OutlineThickness());
    }
    if (!outlineCamera_ && view) {
        host::Object* object = GetWorld().CreateObject("Outline Camera", GetObject());
        object->SetLocalPosition({0, 0, 0});
        auto* silhouette = object->AddComponent<host::Camera>();
        // The copy comes first, since the settings below must replace the copied ones.
        silhouette->CopyFrom(*view);
        silhouette->clearFlags = host::Camera::ClearFlags::SolidColor;
        // Clear, so only the cut-outs count as the mask.
        silhouette->backgroundColor = {0, 0, 0, 0};
        silhouette->cullingMask = 1u << host::Layers::NameToLayer(kLayer);
        // Disabled because OnRendered draws it explicitly, once the room camera's picture exists.
        silhouette->SetEnabled(false);
        outlineCamera_ = object;
    }
    // Assigned on each call, so an existing silhouette camera follows a replaced mask.
    if (host::Camera* silhouette = outlineCamera()) silhouette->targetTexture = mask_;
}

void SystemCameraOutline::OnRendered(host::RenderTexture& picture) {
    if (!_highlight) return;
    const int layer = host::Layers::NameToLayer(kLayer);
    // A missing layer must stop here: EnsureResources shifts by this number, and a negative shift
    // is undefined.
    if (layer < 0) return;
    EnsureResources(picture);
    host::Camera* silhouette = outlineCamera();
    if (!silhouette) return;
    // The cut-out pass clears the mask to the silhouette camera's clear colour first.
    silhouette->RenderWithReplacement(std::string(host::effects::kPlainWhiteCutout), layer);
    material_->SetTexture("_OutlineTex", mask_);
    // The outline effect over the picture in place: the picture is its own source.
    host::PaintOutline(*mask_, picture, material_->GetInt("_Outline", 2), material_->GetColor("_Color"));
}

}  // namespace OrbelSystem
