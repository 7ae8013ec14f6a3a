/*
 * Shows the software-rendered frame in an SDL window and turns SDL events into input and window
 * state. Open creates the window, the SDL renderer and the device in that order, hands the device
 * to the render system and registers Impl as the input feed. From then on Pump drains the event
 * queue and Present uploads the frame. Close takes all of this down again and also serves Open, a
 * failed Open and the destructor. The device borrows the render system's frame and the SDL
 * renderer, so both must outlive it.
 */
#include "host/render/WindowSdl.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "host/Log.h"
#include "host/input/Input.h"
#include "host/input/InputSdl.h"
#include "host/render/RenderDevice.h"
#include "host/render/RenderSystem.h"
#include "host/render/Screen.h"
#include "host/render/SoftwareRenderer.h"

namespace host {

// Draws like the software renderer into the render system's frame; Present uploads it to the window.
class SdlWindowDevice : public RenderDevice {
public:
    SdlWindowDevice(RenderTexture& frame, SDL_Renderer* renderer) : frame_(frame), software_(frame), renderer_(renderer) {}
    ~SdlWindowDevice() override { if (texture_) SDL_DestroyTexture(texture_); }

    RenderTexture& Target() override { return software_.Target(); }
    void SetClip(Rect pixels) override { software_.SetClip(pixels); }
    void ResetClip() override { software_.ResetClip(); }
    void Clear(Color color) override { software_.Clear(color); }
    void DrawQuad(const TexturedQuad& quad) override { software_.DrawQuad(quad); }
    void FillPolygon(const Vec2* points, int count, Color color) override { software_.FillPolygon(points, count, color); }
    void DrawMask(const std::uint8_t* mask, int w, int h, int stride, int left, int top, Color color) override {
        software_.DrawMask(mask, w, h, stride, left, top, color);
    }
    void BeginBatch() override { software_.BeginBatch(); }
    void EndBatch() override { software_.EndBatch(); }

    void Present() override {
        software_.Target();  // finishes pending drawing
        int w = frame_.Width(), h = frame_.Height();
        // An empty frame has nothing to upload, and SDL refuses to create a texture of zero width
        // or height.
        if (w == 0 || h == 0) return;
        // The texture is kept between frames and remade only when the frame's size changes, for
        // example from 800x600 to 1024x600.
        if (!texture_ || w != texW_ || h != texH_) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
            // The size is stored even when creation failed; the null texture_ alone makes the next
            // Present try again.
            texW_ = w;
            texH_ = h;
            if (!texture_) {
                Log::Error(std::string("Cannot create the window texture: ") + SDL_GetError());
                return;
            }
        }
        // The last argument is the length of a row in bytes: at four bytes per pixel, a frame 800
        // pixels wide has rows of 3200 bytes.
        SDL_UpdateTexture(texture_, nullptr, frame_.Pixels().data(), w * 4);
        SDL_RenderClear(renderer_);
        // Our rows run bottom up, the window's top down.
        SDL_RenderCopyEx(renderer_, texture_, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
        SDL_RenderPresent(renderer_);
    }

private:
    RenderTexture& frame_;
    // Draws into the same texture as frame_, which is why Present can read the finished pixels
    // from there.
    SoftwareRenderer software_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
};

// Input holds a plain pointer to this object while the window is open, so Close must withdraw it
// before the object goes away.
struct WindowSdl::Impl : InputFeed {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlWindowDevice> device;
    RenderSystem* renderSystem = nullptr;
    bool videoStarted = false;
    bool closeRequested = false;
    // Keeps just the latest change: focus lost and regained between two calls of TakeFocusChange
    // reads as true.
    std::optional<bool> focusChange;

    // Empties the whole queue on each call. An event that FeedSdlInput reports as taken does not
    // reach the window handling.
    void Pump() override {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (!FeedSdlInput(e)) HandleWindowEvent(e);
    }

    void HandleWindowEvent(const SDL_Event& e) {
        if (!window) return;
        if (e.type == SDL_QUIT) closeRequested = true;
        // SDL_QUIT carries no window id, so it is handled above this test, which drops the events
        // of other windows.
        if (e.type != SDL_WINDOWEVENT || e.window.windowID != SDL_GetWindowID(window)) return;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested = true;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusChange = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusChange = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            int pw = 0, ph = 0;
            // Asks the renderer for pixels because the window's own size may be in larger units:
            // on a high-DPI display an 800x600 window can have a 1600x1200 output.
            SDL_GetRendererOutputSize(renderer, &pw, &ph);
            Screen::SetSize(pw, ph);
        }
    }
};

WindowSdl::WindowSdl() : impl_(std::make_unique<Impl>()) {}
WindowSdl::~WindowSdl() { Close(); }

bool WindowSdl::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (wl && *wl);
}

bool WindowSdl::Open(RenderSystem& rs, const std::string& title, int width, int height) {
    // Lets Open be called again on an open window; the old one is taken down first.
    Close();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start the display: ") + SDL_GetError());
        return false;
    }
    // Set as soon as SDL video runs, so that Close balances this start even when a later step
    // fails.
    impl_->videoStarted = true;
    impl_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl_->window) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!impl_->window || !impl_->renderer) {
        // The error is read before Close, whose SDL calls could replace the message.
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        Close();
        return false;
    }
    int pw = width, ph = height;
    SDL_GetRendererOutputSize(impl_->renderer, &pw, &ph);
    Screen::SetSize(pw, ph);
    float ddpi = 0;
    // The density is passed on only when SDL reports a positive one; otherwise Screen keeps the
    // value it has.
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) Screen::SetDpi(ddpi);
    impl_->device = std::make_unique<SdlWindowDevice>(rs.FrameBuffer(), impl_->renderer);
    impl_->renderSystem = &rs;
    rs.SetScreenDevice(impl_->device.get());
    // A close request left from an earlier window must not end the new one.
    impl_->closeRequested = false;
    Input::SetFeed(impl_.get());
    return true;
}

bool WindowSdl::IsOpen() const { return impl_->window != nullptr; }
bool WindowSdl::CloseRequested() const { return impl_->closeRequested; }
// Reads and clears in one step, so a change is reported once.
std::optional<bool> WindowSdl::TakeFocusChange() { return std::exchange(impl_->focusChange, std::nullopt); }

// Each step tests its own pointer or flag, so this works on a half-opened window and when called
// twice. The feed is withdrawn only if it is still this one, which leaves a feed installed later
// in place.
void WindowSdl::Close() {
    if (Input::Feed() == impl_.get()) Input::SetFeed(nullptr);
    if (impl_->renderSystem) impl_->renderSystem->SetScreenDevice(nullptr);
    impl_->renderSystem = nullptr;
    // The device goes before the renderer: its destructor destroys its texture, and
    // SDL_DestroyRenderer would already have freed that.
    impl_->device.reset();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    impl_->renderer = nullptr;
    impl_->window = nullptr;
    if (impl_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    impl_->videoStarted = false;
}

}  // namespace host
