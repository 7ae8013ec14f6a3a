/*
 * Turns pointer events into line strokes, ink bookkeeping and erasing. A drag runs through
 * BeginLine, then DragTo and AddLinePoint, then EndLine, while a click goes to EraseAt and on to
 * DeleteLine. Both paths meet in Spend, which keeps a pencil's remaining points and the position
 * of its button in step. lines_ records which pencil drew which line, so a deletion pays back the
 * right one. OnStart has to come first: until it has chosen a pencil, CanDraw refuses every
 * stroke.
 */
#include "books/minigames/DrawingMiniGame.h"

#include <algorithm>

#include "books/minigames/PhotoAlbumCapture.h"
#include "core/Semaphore.h"
#include "core/content/Content.h"
#include "host/Layers.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/audio/AudioSource.h"
#include "host/input/PointerEventData.h"
#include "host/physics/Collider2D.h"
#include "host/render/Camera.h"
#include "host/render/LineRenderer.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "world/Room.h"

namespace OrbelSystem {

namespace {

// Adds to the present position, so calls add up and a negative dx slides back. A null rect, from
// an entry without a button, is skipped.
void SlideButton(host::RectTransform* rect, float dx) {
    if (rect) rect->SetAnchoredPosition(rect->AnchoredPosition() + host::Vec2{dx, 0});
}

}  // namespace

// The override wins over the image on the button's own object; without either the result is null,
// which callers have to check.
host::Image* DrawingMiniGame::ColorButton::image() const {
    if (host::Image* own = _overrideImage.Get()) return own;
    host::Button* b = button.Get();
    return b ? b->GetComponent<host::Image>() : nullptr;
}

host::RectTransform* DrawingMiniGame::ColorButton::rect() const {
    host::Button* b = button.Get();
    return b ? b->GetComponent<host::RectTransform>() : nullptr;
}

// Made on first use and again whenever the weak reference has run empty, as after the room took
// the old parent with it. Without a current Room the lines hang under this object instead.
host::Object* DrawingMiniGame::linesParent() {
    if (host::Object* parent = _linesParent.Get()) return parent;
    Room* room = Content::Instance() ? dynamic_cast<Room*>(Content::Instance()->CurrentRoom()) : nullptr;
    host::Object* root = room ? room->GetObject() : GetObject();
    _linesParent = GetObject()->GetWorld().CreateObject("LinesParent", root);
    return _linesParent.Get();
}

host::Object* DrawingMiniGame::InGameUI() {
    if (!_InGameUI) _InGameUI = GetObject()->GetWorld().FindObject("InGameUI");
    return _InGameUI.Get();
}

host::AudioSource* DrawingMiniGame::audioSource() {
    // The flag makes this a single lookup: a missing source is remembered too, so callers get null
    // from then on without another search.
    if (!audioLooked_) _audioSource = GetComponent<host::AudioSource>();
    audioLooked_ = true;
    return _audioSource.Get();
}

void DrawingMiniGame::OnStart() {
    drawingConstraint = GetComponent<host::Collider2D>();
    if (host::Button* b = deleteButton.Get()) {
        // Removing the same owner and key first keeps one handler if this runs again. Delete uses
        // key 1, the screenshot 2, and the pencils 10 and up, so they cannot clash.
        b->onClick.Remove(*this, 1);
        b->onClick.Add(*this, [this] { erase(true); }, 1);
    }
    if (host::Button* b = screenshotButton.Get()) {
        b->onClick.Remove(*this, 2);
        b->onClick.Add(*this, [this] { TakeScreenShot(); }, 2);
    }
    for (size_t i = 0; i < colorButtons.size(); ++i) {
        ColorButton& pencil = colorButtons[i];
        host::Button* b = pencil.button.Get();
        if (!b) continue;
        if (host::Image* image = pencil.image()) image->color = pencil.color;
        b->onClick.Remove(*this, 10 + i);
        // Captures the index, not a reference into the vector, which a reallocation would leave
        // dangling; SelectColor checks the range again.
        b->onClick.Add(*this, [this, i] { SelectColor(i); }, 10 + i);
        // Reached only by entries with a button. One without keeps its initial 0 points, so
        // CanDraw refuses it.
        pencil.remainingPoints = maxPointsPerColor;
    }
    selectedColor_ = colorButtons.empty() ? -1 : 0;
    MarkChoice();
    host::RectTransform* first = colorButtons.empty() ? nullptr : colorButtons[0].rect();
    // A first button 200 wide with 1000 points gives 0.2 per point, so beginning a line slides a
    // button by 0.4. With no first button or no positive budget the rate is 0: ink is still
    // counted, but nothing slides.
    colorConsumptionRate_ = first && maxPointsPerColor > 0 ? first->Size().x / float(maxPointsPerColor) : 0;
    // These events are reached without an instance and the handlers capture this, so OnDestroy has
    // to take them off again.
    PhotoAlbumCapture::Saved().Remove(*this);
    PhotoAlbumCapture::Saved().Add(*this, [this](const std::string& m) { RestoreColors(m); });
    PhotoAlbumCapture::Failed().Remove(*this);
    PhotoAlbumCapture::Failed().Add(*this, [this](const std::string& m) { RestoreColors(m); });
}

void DrawingMiniGame::OnDestroy() {
    PhotoAlbumCapture::Saved().Remove(*this);
    PhotoAlbumCapture::Failed().Remove(*this);
}

void DrawingMiniGame::SelectColor(size_t index) {
    if (index >= colorButtons.size()) return;
    erase_ = false;
    selectedColor_ = int(index);
    MarkChoice();
}

void DrawingMiniGame::erase(bool value) {
    erase_ = value;
    MarkChoice();
}

// Sets the scale of all buttons anew, so whatever changes erase_ or selectedColor_ has to call it
// afterwards. In erase mode no pencil matches, even though selectedColor_ is kept.
void DrawingMiniGame::MarkChoice() {
    auto mark = [](host::Button* button, bool chosen) {
        const float s = chosen ? kChosenScale : 1.0f;
        if (button) button->GetObject()->SetLocalScale({s, s, 1});
    };
    for (size_t i = 0; i < colorButtons.size(); ++i)
        mark(colorButtons[i].button.Get(), !erase_ && int(i) == selectedColor_);
    mark(deleteButton.Get(), erase_);
}

bool DrawingMiniGame::InputBlocked() const { return RespectInteractionLock && Content::InteractionLock().IsLocked(); }

bool DrawingMiniGame::CanDraw() const {
    // The test for selectedColor_ >= 0 must stay ahead of the indexing, since -1 stands for no
    // pencil.
    return !InputBlocked() && !erase_ && selectedColor_ >= 0 && colorButtons[size_t(selectedColor_)].remainingPoints > 0;
}

// Negative points are a refund: at a rate of 0.2, -5 gives five points back and slides the button
// by -1.
void DrawingMiniGame::Spend(ColorButton& pencil, int points) {
    pencil.remainingPoints -= points;
    SlideButton(pencil.rect(), float(points) * colorConsumptionRate_);
}

host::Vec3 DrawingMiniGame::WorldPoint(host::Vec2 screen) const {
    host::Camera* camera = CurrentRoomCamera();
    host::Vec3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : host::Vec3{screen.x, screen.y, 0};
    // Flattened to z = 0 so that the distance checks against stored points measure only within the
    // drawing plane.
    world.z = 0;
    return world;
}

void DrawingMiniGame::BeginLine(host::Vec3 point) {
    host::Object* original = lineTemplate.Get();
    if (!CanDraw() || !original) return;
    if (host::AudioSource* audio = audioSource()) audio->Play();
    host::Object* copy = GetObject()->GetWorld().Instantiate(*original, linesParent());
    copy->SetActive(true);
    host::LineRenderer* line = copy->GetComponent<host::LineRenderer>();
    if (!line) return;
    ColorButton& pencil = colorButtons[size_t(selectedColor_)];
    line->color = pencil.color;
    // A line needs two ends, so it starts as the same point twice; that is why beginning one costs
    // 2.
    if (line->positions.size() < 2) line->positions.resize(2);
    // Room for all the ink the pencil has left, so the line grows without allocating while it is drawn.
    line->positions.reserve(line->positions.size() + size_t(std::max(0, pencil.remainingPoints)));
    line->positions.front() = point;
    line->positions.back() = point;
    currentLine_ = line;
    lastPosition = point;
    Spend(pencil, 2);
    // Stores the pencil's index with the line, because another pencil may be selected by the time
    // the line is erased.
    lines_.push_back({currentLine_, selectedColor_});
}

void DrawingMiniGame::AddLinePoint(host::Vec3 point) {
    host::LineRenderer* line = currentLine_.Get();
    // Measured from the last accepted point, so slow movement adds up until it counts. With a
    // tolerance of 0.4, a start at x = 0 ignores 0.3 and takes 0.5, leaving the positions 0, 0,
    // 0.5.
    if (!line || host::Vec3::Distance(lastPosition, point) <= LineTolerance) return;
    line->positions.push_back(point);
    const size_t n = line->positions.size();
    line->positions[n - 2] = lastPosition;
    line->positions[n - 1] = point;
    lastPosition = point;
    Spend(colorButtons[size_t(selectedColor_)], 1);
}

void DrawingMiniGame::DragTo(host::Vec3 point) {
    if (!CanDraw()) return;
    host::Collider2D* area = drawingConstraint.Get();
    // Without a collider every point is accepted. Once draggedOutside is set, coming back into the
    // area does not resume the line; EndLine clears the flag.
    if (!area || (!draggedOutside && area->OverlapPoint({point.x, point.y}))) AddLinePoint(point);
    else draggedOutside = true;
}

void DrawingMiniGame::EndLine() {
    if (InputBlocked()) return;
    draggedOutside = false;
    currentLine_ = nullptr;
    if (host::AudioSource* audio = audioSource()) audio->Stop();
}

void DrawingMiniGame::EraseAt(host::Vec3 point) {
    if (InputBlocked() || !erase_) return;
    float best = eraseRadius;
    size_t candidate = lines_.size();
    for (size_t i = 0; i < lines_.size(); ++i) {
        const host::LineRenderer* line = lines_[i].line.Get();
        if (!line) continue;
        for (const host::Vec3& p : line->positions) {
            const float d = host::Vec3::Distance(p, point);
            if (d < best) {
                best = d;
                candidate = i;
            }
        }
    }
    if (candidate < lines_.size()) DeleteLine(candidate);
}

void DrawingMiniGame::DeleteLine(size_t index) {
    if (index >= lines_.size()) return;
    // A copy, because the entry is gone from the vector before the line's object is destroyed.
    const ColorLine entry = lines_[index];
    host::LineRenderer* line = entry.line.Get();
    if (!line || entry.colorButton < 0 || size_t(entry.colorButton) >= colorButtons.size()) return;
    // One point back per position: a line begun with 2 and extended by 3 returns 5.
    Spend(colorButtons[size_t(entry.colorButton)], -int(line->positions.size()));
    lines_.erase(lines_.begin() + std::ptrdiff_t(index));
    line->GetObject()->Destroy();
}

void DrawingMiniGame::TakeScreenShot() {
    // Asks the lock directly, so RespectInteractionLock has no say here. A second shot is refused
    // while one is pending, or oldCullingMask would be overwritten with the reduced mask.
    if (Content::InteractionLock().IsLocked() || screenshotInProgress()) return;
    PhotoAlbumCapture* capture = PhotoAlbumCapture::InScene();
    host::Camera* camera = CurrentRoomCamera();
    if (!capture || !camera) return;
    // Kept for the answer, which may come after a room change.
    restoreCamera_ = camera;
    oldCullingMask = camera->cullingMask;
    // Built from all layers, not from the old mask, so layers the camera normally leaves out are
    // drawn as well.
    camera->cullingMask = host::Layers::kAll & ~host::Layers::Mask({"UI"});
    if (host::Object* ui = InGameUI()) {
        ui->SetActive(false);
        hiddenUi_ = ui;
    }
    // Comes last: everything RestoreColors needs is stored by now, even if the answer arrives
    // within this call.
    capture->CaptureScreenToAlbum();
}

// Serves success and failure alike and ignores the message. Clearing both references ends
// screenshotInProgress and so permits the next shot; with no shot pending it changes nothing.
void DrawingMiniGame::RestoreColors(const std::string&) {
    if (host::Camera* camera = restoreCamera_.Get()) camera->cullingMask = oldCullingMask;
    if (host::Object* ui = hiddenUi_.Get()) ui->SetActive(true);
    restoreCamera_ = nullptr;
    hiddenUi_ = nullptr;
}

void DrawingMiniGame::OnBeginDrag(host::PointerEventData& eventData) { BeginLine(WorldPoint(eventData.position)); }
void DrawingMiniGame::OnDrag(host::PointerEventData& eventData) { DragTo(WorldPoint(eventData.position)); }
void DrawingMiniGame::OnEndDrag(host::PointerEventData&) { EndLine(); }
void DrawingMiniGame::OnPointerClick(host::PointerEventData& eventData) { EraseAt(WorldPoint(eventData.position)); }

}  // namespace OrbelSystem
