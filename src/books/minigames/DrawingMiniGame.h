#pragma once
// Free drawing with the finger. The child picks a pencil (a colour button), drags inside the drawing area
// (the 2D collider on this object, if any) and leaves lines made from lineTemplate under "LinesParent", a
// child of the current room that vanishes with it. Each pencil has an ink budget in line positions: a new
// line costs 2, each further point 1, and the pencil's button slides along x by the ink spent (a whole
// budget slides it by the first button's width). The delete button switches to erase mode, where a tap
// removes the nearest line with a point closer than eraseRadius (the earlier line on a tie) and refunds its
// positions. The chosen pencil, or the delete button in erase mode, stands out at kChosenScale, the
// others at their own size. A drag that leaves the drawing area adds nothing more until it ends. Input is ignored while
// the interaction lock is held (unless RespectInteractionLock is off).
//
// The screenshot button hides "InGameUI", takes the UI layer off the room camera and asks the scene's
// PhotoAlbumCapture to store the screen; its answer (saved or failed) restores that same camera and the
// interface, even when the room has changed meanwhile.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Identity.h"
#include "host/Math.h"
#include "host/audio/AudioSource.h"
#include "host/input/PointerHandlers.h"
#include "host/physics/Collider2D.h"
#include "host/render/Camera.h"
#include "host/render/LineRenderer.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"

namespace OrbelSystem {

class DrawingMiniGame : public host::Component,
                        public host::IBeginDragHandler,
                        public host::IDragHandler,
                        public host::IEndDragHandler,
                        public host::IPointerClickHandler {
public:
    struct ColorButton {
        host::Color color = host::Color::White();
        host::Weak<host::Button> button;
        host::Weak<host::Image> _overrideImage;
        int remainingPoints = 0;

        template <class V>
        void VisitFields(V& v) {
            v("color", color);
            v("button", button);
            v("_overrideImage", _overrideImage);
        }
        host::Image* image() const;
        host::RectTransform* rect() const;
    };

    struct ColorLine {
        host::Weak<host::LineRenderer> line;
        int colorButton = -1;  // index into colorButtons
    };

    // -- designer data
    host::Weak<host::Object> lineTemplate;
    std::vector<ColorButton> colorButtons;
    host::Weak<host::Button> deleteButton;
    host::Weak<host::Button> screenshotButton;
    int maxPointsPerColor = 1000;
    float LineTolerance = 0.4f;
    bool RespectInteractionLock = true;
    float eraseRadius = 0.1f;

    template <class V>
    void VisitFields(V& v) {
        v("lineTemplate", lineTemplate);
        v("colorButtons", colorButtons);
        v("deleteButton", deleteButton);
        v("screenshotButton", screenshotButton);
        v("maxPointsPerColor", maxPointsPerColor);
        v("LineTolerance", LineTolerance);
        v("RespectInteractionLock", RespectInteractionLock);
        v("eraseRadius", eraseRadius);
    }

    host::Object* linesParent();
    host::Object* InGameUI();
    host::AudioSource* audioSource();

    // Pointer positions are screen pixels; these take world points (z = 0).
    void BeginLine(host::Vec3 point);
    void AddLinePoint(host::Vec3 point);
    void DragTo(host::Vec3 point);
    void EndLine();
    void EraseAt(host::Vec3 point);
    void DeleteLine(size_t index);
    void SelectColor(size_t index);
    void TakeScreenShot();
    void RestoreColors(const std::string& message);

    const std::vector<ColorLine>& lines() const { return lines_; }
    int selectedColor() const { return selectedColor_; }
    bool erase() const { return erase_; }
    void erase(bool value);
    static constexpr float kChosenScale = 1.25f;
    float colorConsumptionRate() const { return colorConsumptionRate_; }
    bool screenshotInProgress() const { return restoreCamera_.Get() != nullptr || hiddenUi_.Get() != nullptr; }

    void OnBeginDrag(host::PointerEventData& eventData) override;
    void OnDrag(host::PointerEventData& eventData) override;
    void OnEndDrag(host::PointerEventData& eventData) override;
    void OnPointerClick(host::PointerEventData& eventData) override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    bool InputBlocked() const;
    bool CanDraw() const;
    void MarkChoice();
    void Spend(ColorButton& pencil, int points);
    host::Vec3 WorldPoint(host::Vec2 screen) const;

    host::Weak<host::Object> _linesParent;
    host::Weak<host::Object> _InGameUI;
    host::Weak<host::AudioSource> _audioSource;
    bool audioLooked_ = false;
    std::vector<ColorLine> lines_;
    int selectedColor_ = -1;
    host::Weak<host::LineRenderer> currentLine_;
    host::Vec3 lastPosition;
    float colorConsumptionRate_ = 0;
    bool erase_ = false;
    host::Weak<host::Collider2D> drawingConstraint;
    bool draggedOutside = false;
    host::Weak<host::Camera> restoreCamera_;
    std::uint32_t oldCullingMask = 0;
    host::Weak<host::Object> hiddenUi_;
};

}  // namespace OrbelSystem
