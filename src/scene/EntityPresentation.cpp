// How the entity looks: its state animator and skeleton (skins, clothes, facing), the renderers whose
// sorting it controls and its shadow one below, fades, walk-to markers and placeholder talking sounds.
#include "core/AbstractEntityContent.h"
#include "core/AnimationCallback.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "host/Random.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimatorController.h"
#include "host/anim/Skeleton.h"
#include "host/audio/AudioSource.h"
#include "host/render/SpriteRenderer.h"
#include "host/Time.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/GazeDirection.h"
#include "scene/Marker.h"
#include "scene/SceneLog.h"

namespace OrbelSystem {

// ---- animators

host::Animator* Entity::stateAnimator() {
    // A body goes first, and one without an animator gives null: the entity's own object is
    // searched only when there is no body. While nothing is found, each call searches again.
    if (!_stateAnimator) {
        host::Object* b = body();
        _stateAnimator = b ? b->GetComponent<host::Animator>() : GetObject()->GetComponent<host::Animator>();
    }
    return _stateAnimator.Get();
}

// The other way round from stateAnimator: the entity's own object first, then the body.
host::Skeleton* Entity::skeletonAnimator() {
    if (!_skeletonAnimator) {
        // Through the list of skeletons: most entities have none, and a search by type would cast every component.
        host::Skeleton* found = host::ListedOn<host::Skeleton>(*GetObject());
        if (!found)
            if (host::Object* b = body()) found = host::ListedOn<host::Skeleton>(*b);
        _skeletonAnimator = found;
    }
    return _skeletonAnimator.Get();
}

// Searches the children too, where skeletonAnimator looks only at the object and the body, so the
// two can return different skeletons.
host::Skeleton* Entity::skeletonUtitlity() {
    if (!_skeletonUtility) {
        host::Skeleton* found = GetObject()->GetComponentInChildren<host::Skeleton>();
        if (!found)
            if (host::Object* b = body()) found = b->GetComponent<host::Skeleton>();
        _skeletonUtility = found;
    }
    return _skeletonUtility.Get();
}

// doAfter is honoured on every path: at once when nothing can play, else when the animator leaves
// the state. Waiting tasks depend on that.
void Entity::PlayAnimation(std::string_view name, DoAfter doAfter) {
    AbstractEntityContent* record = contentEntity();
    host::Animator* animator = stateAnimator();
    if (Content::InSkipMode() || (record && !record->IsEnabled()) || !animator) {
        if (doAfter) doAfter();
        return;
    }
    // A name the animator does not know would never be left: the waiting task would hang for ever.
    if (!animator->Controller() || animator->Controller()->FindState(name) < 0) {
        SceneWarning(*GetObject(), "Entity: the animator has no state '" + std::string(name) + "'");
        if (doAfter) doAfter();
        return;
    }
    animator->CrossFade(name, 0.1f);
    AnimationCallback::AddOnExit(*animator, name, std::move(doAfter));
}

// Pause and resume have to come in pairs: a second pause would store the speed 0, and resuming
// would bring back that 0.
void Entity::PauseAnimation() {
    if (host::Animator* animator = stateAnimator()) {
        animationSpeedBackup_ = animator->speed;
        animator->speed = 0;
    }
}

void Entity::ResumeAnimation() {
    if (host::Animator* animator = stateAnimator()) animator->speed = animationSpeedBackup_;
}

void Entity::AnimationTrigger(std::string_view name) {
    if (host::Animator* animator = stateAnimator()) animator->SetTrigger(name);
}

void Entity::AnimationBool(std::string_view name, bool value) {
    if (host::Animator* animator = stateAnimator()) animator->SetBool(name, value);
}

// ---- skeleton and facing

std::string Entity::Skin() const {
    // The lookup fills a cache, hence the const_cast. A missing or invalid skeleton reads as an
    // empty name.
    host::Skeleton* skeleton = const_cast<Entity*>(this)->skeletonAnimator();
    return skeleton && skeleton->IsValid() ? skeleton->SkinName() : std::string();
}

void Entity::Skin(std::string_view skin) {
    // An empty name leaves the present skin on.
    if (host::Skeleton* skeleton = skeletonAnimator(); skeleton && !skin.empty()) skeleton->SetSkin(skin);
}

void Entity::SetCloth(std::string_view slot, std::string_view attachment) {
    if (host::Skeleton* skeleton = skeletonAnimator()) skeleton->SetAttachment(slot, attachment);
}

void Entity::SetGaze(GazeDirectionKind direction) {
    if (auto* gaze = host::ListedInTree<GazeDirection>(*GetObject())) gaze->SetGaze(direction);
}

// Logs at each call, with a different text for a missing and for an invalid skeleton.
bool Entity::ValidateAnimator() {
    host::Skeleton* skeleton = skeletonAnimator();
    if (!skeleton) host::Log::Warning("No skeletonAnimator on " + GetObject()->Name());
    else if (!skeleton->IsValid()) host::Log::Warning("No skeletonAnimator.skeleton on " + GetObject()->Name());
    return skeleton && skeleton->IsValid();
}

// With _CharacterLooksLeft the unflipped drawing faces -x, so LookLeft turns the character to +x.
void Entity::LookLeft() {
    if (ValidateAnimator()) skeletonAnimator()->SetFlipX(_CharacterLooksLeft);
    lookingRight = _CharacterLooksLeft;
}

// With _CharacterLooksLeft set, the flip goes off and lookingRight becomes false. As in LookLeft,
// the field changes even when there is no valid skeleton to turn.
void Entity::LookRight() {
    if (ValidateAnimator()) skeletonAnimator()->SetFlipX(!_CharacterLooksLeft);
    lookingRight = !_CharacterLooksLeft;
}

void Entity::LookAtPoint(host::Vec3 point) {
    // Returns early so that an entity without a skeleton logs no warning and keeps lookingRight.
    if (!skeletonAnimator()) return;
    // With the entity at x 2 and the point at x 5 the difference is 3, so LookLeft is called,
    // which turns a _CharacterLooksLeft drawing to +x. Equal x counts as LookRight.
    if (point.x - GetObject()->Position().x > 0) LookLeft();
    else LookRight();
}

// ---- sorting and shadow

const std::vector<host::Weak<host::Renderer>>& Entity::renderers() {
    // Only dead entries go. The search below runs again when none is left, so a renderer added
    // while others live is not picked up.
    std::erase_if(renderers_, [](const host::Weak<host::Renderer>& r) { return !r; });
    if (!renderers_.empty()) return renderers_;
    if (host::Object* b = body()) {
        for (host::Renderer* r : b->GetComponentsInChildren<host::Renderer>(true)) renderers_.emplace_back(r);
        // The entity's own renderer joins behind those of the body, so sortingOrder() reads the
        // body first. With an empty body the search below finds it.
        if (!renderers_.empty())
            if (host::Renderer* own = GetObject()->GetComponent<host::Renderer>()) renderers_.emplace_back(own);
        if (!renderers_.empty()) return renderers_;
    }
    for (host::Renderer* r : GetObject()->GetComponentsInChildren<host::Renderer>(true)) {
        // A state can keep its renderer out of the entity's sorting. Only the renderer's own
        // object is asked, and only in this search, not for a body.
        EntityState* state = r->GetObject()->GetComponent<EntityState>();
        if (state && !state->EntityConrolsSortingOrder) continue;
        renderers_.emplace_back(r);
    }
    return renderers_;
}

// The first live renderer decides; an entity without one takes the order of its nearest parent
// entity that has one, else 0.
int Entity::sortingOrder() {
    for (Entity* e = this; e; e = e->ParentEntity())
        for (const host::Weak<host::Renderer>& r : e->renderers())
            if (r) return r->sortingOrder;
    return 0;
}

void Entity::sortingOrder(int order) {
    for (const host::Weak<host::Renderer>& r : renderers())
        if (r) r->sortingOrder = order;
    // Comes last on purpose of order: the child search can list the shadow's renderer too. For
    // order 10 it may first get 10 and then ends at 9.
    if (host::Renderer* s = shadowRenderer()) s->sortingOrder = order - 1;
}

// Searched for once, found or not: a "Shadow" child added after the first call stays unknown.
host::Object* Entity::shadow() {
    if (!checkedForShadow_) {
        checkedForShadow_ = true;
        shadow_ = host::Weak<host::Object>(GetObject()->FindChild("Shadow"));
    }
    return shadow_.Get();
}

host::Renderer* Entity::shadowRenderer() {
    if (!shadowRenderer_)
        if (host::Object* s = shadow()) shadowRenderer_ = s->GetComponent<host::Renderer>();
    return shadowRenderer_.Get();
}

// False also when a parent is hidden, even if the shadow itself was switched on.
bool Entity::shadowVisible() {
    host::Object* s = shadow();
    return s && s->ActiveInHierarchy();
}

void Entity::shadowVisible(bool visible) {
    if (host::Object* s = shadow()) s->SetActive(visible);
}

// ---- fades

void Entity::FadeIn(float seconds) {
    if (currentFadeRoutine_) StopRoutine(currentFadeRoutine_);
    // The record shows the object first: a routine cannot start on a hidden one.
    if (AbstractEntityContent* record = contentEntity()) record->IsEnabled(true);
    // A duration of zero or less selects fadeInOutDuration.
    currentFadeRoutine_ = StartRoutine(FadeRoutine(seconds > 0 ? seconds : fadeInOutDuration, true));
}

void Entity::FadeOut(float seconds) {
    if (currentFadeRoutine_) StopRoutine(currentFadeRoutine_);
    currentFadeRoutine_ = StartRoutine(FadeRoutine(seconds > 0 ? seconds : fadeInOutDuration, false));
}

host::Routine Entity::FadeRoutine(float seconds, bool fadeIn) {
    struct Remembered {
        // Held weakly, as sprites can be destroyed between frames. The colour is the one at the
        // start, so a change of colour during the fade is overwritten.
        host::Weak<host::SpriteRenderer> renderer;
        host::Color colour;
    };
    std::vector<Remembered> sprites;
    for (host::SpriteRenderer* r : GetObject()->GetComponentsInChildren<host::SpriteRenderer>())
        sprites.push_back({host::Weak<host::SpriteRenderer>(r), r->color});
    auto tint = [&](float alpha) {
        for (Remembered& s : sprites)
            if (s.renderer) s.renderer->color = {s.colour.r, s.colour.g, s.colour.b, alpha};
    };
    float t = 0;
    // Skip mode leaves the loop at once, yet the end state below is still applied. A duration of 0
    // never reaches the division.
    while (t < seconds && !Content::InSkipMode()) {
        tint(fadeIn ? t / seconds : 1 - t / seconds);
        co_await host::NextFrame{};
        t += host::Time::DeltaTime();
    }
    // Hidden before the alpha goes back to 1, or the sprites would flash up. They are then opaque
    // for the next showing.
    if (!fadeIn)
        if (AbstractEntityContent* record = contentEntity()) record->IsEnabled(false);
    tint(1);
    // The finished routine drops its own handle, so a later fade does not try to stop it.
    currentFadeRoutine_ = {};
}

// ---- markers

Marker* Entity::marker() {
    // A single marker counts under any name. Among several, only one called "Marker" does, the
    // last if there are more; two named "Left" and "Door" give null.
    if (_marker) return _marker.Get();
    std::vector<Marker*> found = GetObject()->GetComponentsInChildren<Marker>();
    if (found.size() == 1) _marker = found.front();
    else
        for (Marker* m : found)
            if (m->GetObject()->Name() == "Marker") _marker = m;
    return _marker.Get();
}

// The last marker of that name wins; an unknown name falls back to the default marker.
Marker* Entity::MarkerByName(std::string_view name) {
    Marker* named = nullptr;
    for (Marker* m : GetObject()->GetComponentsInChildren<Marker>())
        if (m->GetObject()->Name() == name) named = m;
    return named ? named : marker();
}

std::optional<host::Vec3> Entity::MarkerPosition(std::string_view markerName) const {
    Marker* m = const_cast<Entity*>(this)->MarkerByName(markerName);
    return m ? std::optional<host::Vec3>(m->GetObject()->Position()) : std::nullopt;
}

// ---- sounds

host::AudioClipPtr Entity::TalkSoundPlaceholder() {
    AbstractEntityContent* record = contentEntity();
    if (!record) return nullptr;
    const std::string skin = record->Skin();
    // The first matching entry decides. One without BoundToSkin fits every skin, so entries for a
    // certain skin have to stand before it.
    for (const PlaceholderTalkingSound& entry : PlaceholderTalkingSounds) {
        if (!entry.BoundToSkin.empty() && entry.BoundToSkin != skin) continue;
        // A matching entry without clips means silence; later entries are not tried.
        if (entry.clips.empty()) return nullptr;
        const int pick = host::Random::Default().Range(0, static_cast<int>(entry.clips.size()));
        return host::AudioClip::Load(entry.clips[static_cast<size_t>(pick)]);
    }
    return nullptr;
}

void Entity::PlaySound() {
    if (host::AudioSource* source = audioSource()) {
        // Rewound first, so a sound already under way starts over.
        source->SetTime(0);
        source->Play();
    }
}

}  // namespace OrbelSystem
