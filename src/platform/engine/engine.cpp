#include "platform/engine/engine.hpp"

#include <algorithm>
#include <cmath>

#include "platform/draw/hidden_commands.hpp"
#include "platform/engine/camera.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/draw_builder.hpp"
#include "platform/engine/gesture_control.hpp"
#include "platform/engine/graphic.hpp"
#include "platform/engine/main_thread_dispatcher.hpp"
#include "platform/engine/physics2d.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/renderer.hpp"
#include "platform/engine/safe_call.hpp"
#include "platform/engine/screen.hpp"
#include "platform/engine/selectable.hpp"
#include "platform/engine/tap_control.hpp"
#include "platform/engine/time.hpp"

namespace aq {

namespace {
// A routine within this of its time resumes (as the scheduler counts it).
constexpr double kDueTolerance = 1e-6;
}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
    // Bodies leave the physics in their OnDestroy, so the objects go before it.
    Clear();
    physics_.reset();
}

void Engine::SetPhysics(std::unique_ptr<Physics2D> physics) {
    physics_ = std::move(physics);
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextId_++));
    GameObject* o = objects_.back().get();
    if (parent) {
        o->transform()->SetParent(parent, false);
    }
    return o;
}

Engine::SceneLoad::SceneLoad(Engine& engine) : engine_(engine) {
    ++engine_.buildDepth_;
}

Engine::SceneLoad::~SceneLoad() {
    if (--engine_.buildDepth_ == 0) {
        std::vector<Component*> pending;
        pending.swap(engine_.pendingAwake_);
        for (Component* c : pending) {
            engine_.Awaken(c);
        }
    }
}

GameObject* Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) {
        return nullptr;
    }
    // Awakening waits for the outermost factory, so that nested templates and the factory's
    // own configuration are all in place before any Awake runs.
    SceneLoad scope(*this);
    GameObject* root = prefab(*this);
    if (root && parent) {
        root->transform()->SetParent(parent, false);
    }
    return root;
}

void Engine::OnComponentAttached(Component* c) {
    components_.push_back(c);
    frameRequested_ = true;
    if (c->gameObject()->destroyed_) {
        // Added to an object already destroyed: it never lives.
        c->destroyed_ = true;
        anyDestroyed_ = true;
        return;
    }
    if (auto* cam = dynamic_cast<Camera*>(c)) {
        cameras_.push_back(cam);
    }
    if (auto* r = dynamic_cast<Renderer*>(c)) {
        renderers_.push_back(r);
    }
    if (auto* canvas = dynamic_cast<Canvas*>(c)) {
        canvases_.push_back(canvas);
    }
    if (auto* tap = dynamic_cast<TapControl*>(c)) {
        taps_.push_back(tap);
    }
    if (auto* rect = dynamic_cast<RectTransform*>(c)) {
        Transform* t = c->transform();
        if (!t->rect_) {
            // A new rectangle sits at its anchors (anchored position zero).
            t->rect_ = rect;
            rect->PlaceFromAnchoredPosition();
        }
    }
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
    } else {
        Awaken(c);
    }
}

void Engine::Awaken(Component* c) {
    if (c->awoken_ || c->destroyed_) {
        return;
    }
    c->awoken_ = true;
    SafeCall("Awake", c->gameObject(), [c] { c->Awake(); });
    if (!c->destroyed_) {
        c->RefreshEnabledState();
    }
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->destroyed_) {
        return;
    }
    anyDestroyed_ = true;
    frameRequested_ = true;
    DestroyTree(object);
}

void Engine::DestroyTree(GameObject* o) {
    if (o->destroyed_) {
        return;
    }
    // Marked first, so that queries made by the handlers below no longer see it.
    o->destroyed_ = true;
    o->activeInHierarchy_ = false;
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        routines_.StopAll(c);
        c->destroyed_ = true;
        c->RefreshEnabledState();  // OnDisable when it was enabled
        if (c->awoken_) {
            SafeCall("OnDestroy", o, [c] { c->OnDestroy(); });
        }
        routines_.StopAll(c);  // anything OnDisable or OnDestroy tried to start
    }
    tweens_.Cancel(o);
    const std::vector<Transform*> children = o->transform_.children();
    for (Transform* child : children) {
        DestroyTree(child->gameObject());
    }
}

void Engine::FreeDestroyed() {
    if (!anyDestroyed_) {
        return;
    }
    anyDestroyed_ = false;
    // An object placed under a destroyed parent after the Destroy call goes with its parent,
    // so that no live transform is left pointing at a freed one.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->destroyed_) {
            continue;
        }
        const std::vector<Transform*> children = o->transform_.children();
        for (Transform* child : children) {
            DestroyTree(child->gameObject());
        }
    }
    auto dead = [](const Component* c) { return c->gameObject()->destroyed(); };
    std::erase_if(components_, dead);
    std::erase_if(cameras_, dead);
    std::erase_if(renderers_, dead);
    std::erase_if(canvases_, dead);
    std::erase_if(taps_, dead);
    std::erase_if(pendingAwake_, dead);
    // One pass over the live parents rather than one erase per child: a field of hundreds
    // of tiles under one container is cleared at every level start.
    for (auto& o : objects_) {
        if (!o->destroyed_ && !o->transform_.children_.empty()) {
            std::erase_if(o->transform_.children_,
                          [](const Transform* c) { return c->gameObject_->destroyed_; });
        }
    }
    // A live object whose parent was destroyed was destroyed with it, so every child list
    // left holds live transforms only.
    std::erase_if(objects_, [](const auto& o) { return o->destroyed_; });
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroyed_ && o->activeInHierarchy_ && o->name_ == name) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::Objects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyed_) {
            out.push_back(o.get());
        }
    }
    return out;
}

std::size_t Engine::objectCount() const {
    return static_cast<std::size_t>(std::count_if(objects_.begin(), objects_.end(),
                                                  [](const auto& o) { return !o->destroyed_; }));
}

void Engine::StartCoroutine(Coroutine routine, std::string name) {
    routines_.Start(nullptr, std::move(name), std::move(routine), frame_, time_);
}

void Engine::Tick(float dt) {
    if (!(dt >= 0.0f)) {
        dt = 0.0f;
    }
    ++frame_;
    MainThreadDispatcher::Instance().TakeFrameRequest();
    frameRequested_ = false;
    deltaTime_ = dt;
    time_ += static_cast<double>(dt);
    Time::Set(deltaTime_, time_, frame_);
    std::erase_if(wakeTimes_, [this](double at) { return at <= time_ + kDueTolerance; });

    RefreshInterfaceLayout();

    std::vector<PointerEvent> events;
    events.swap(pointerQueue_);
    for (const PointerEvent& e : events) {
        SafeCall("Pointer input", nullptr, [this, &e] { DeliverPointer(e); });
    }
    SafeCall("Pointer input", nullptr, [this] { CheckHold(); });

    RunStarts();
    RunUpdates(dt);
    // Routines, tween endings and main-thread work run after Update; what they change, an
    // Update may only show at the next frame, so that frame runs.
    std::size_t lateWork = routines_.Step(frame_, time_);
    lateWork += tweens_.Step(dt);
    if (physics_) {
        SafeCall("Physics", nullptr, [this, dt] { physics_->Simulate(dt); });
    }
    SafeCall("Main-thread work", nullptr,
             [&lateWork] { lateWork += MainThreadDispatcher::Instance().Drain(); });
    frameRequested_ = frameRequested_ || lateWork > 0;
    FreeDestroyed();
    BuildDrawList();
}

bool Engine::NeedsFrame() const {
    return frameRequested_ || pictureChanged_ || !pointerQueue_.empty() ||
           SecondsUntilDue() <= kDueTolerance || MainThreadDispatcher::Instance().Pending() > 0 ||
           MainThreadDispatcher::Instance().frameRequested();
}

void Engine::WakeAt(double time) {
    if (time > time_ + kDueTolerance) {
        // Asked again each frame by some; one entry per moment.
        if (std::none_of(wakeTimes_.begin(), wakeTimes_.end(),
                         [time](double at) { return std::abs(at - time) <= kDueTolerance; })) {
            wakeTimes_.push_back(time);
        }
    } else {
        frameRequested_ = true;
    }
}

double Engine::SecondsUntilDue() const {
    double next = std::min(routines_.NextResumeAt(), time_ + tweens_.SecondsUntilMoving());
    for (double at : wakeTimes_) {
        next = std::min(next, at);
    }
    // A press becomes a hold at its time; past it, the frame that was due has looked.
    const double holdAt = pressed_.since + static_cast<double>(TapControl::kHoldSeconds);
    if (pressed_.tap && !pressed_.held && holdAt > time_ + kDueTolerance) {
        next = std::min(next, holdAt);
    }
    return std::max(next - time_, 0.0);
}

void Engine::Idle(double seconds) {
    if (seconds > 0.0) {
        time_ += seconds;
        tweens_.Idle(seconds);
        Time::Set(deltaTime_, time_, frame_);
    }
}

void Engine::RunStarts() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            SafeCall("Start", c->gameObject(), [c] { c->Start(); });
        }
    }
}

void Engine::RunUpdates(float dt) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) {
            SafeCall("Update", c->gameObject(), [c, dt] { c->Update(dt); });
        }
    }
}

void Engine::RefreshInterfaceLayout() {
    for (Canvas* canvas : canvases_) {
        if (canvas->destroyed_) {
            continue;
        }
        canvas->Refresh();
        if (RectTransform* r = canvas->rectTransform()) {
            r->ApplyLayout();
        }
    }
}

// --- input ---------------------------------------------------------------------------------

void Engine::PointerDown(Vector2 screen) {
    pointerQueue_.push_back({PointerPhase::Down, screen, 1.0f, {}});
}

void Engine::PointerMove(Vector2 screen) {
    pointerQueue_.push_back({PointerPhase::Move, screen, 1.0f, {}});
}

void Engine::PointerUp(Vector2 screen) {
    pointerQueue_.push_back({PointerPhase::Up, screen, 1.0f, {}});
}

void Engine::PointerSecondary(Vector2 screen) {
    pointerQueue_.push_back({PointerPhase::Secondary, screen, 1.0f, {}});
}

void Engine::PointerZoom(Vector2 screen, float factor, Vector2 pan) {
    pointerQueue_.push_back({PointerPhase::Zoom, screen, factor, pan});
}

void Engine::Tap(Vector2 screen) {
    PointerDown(screen);
    PointerUp(screen);
}

namespace {

// Interface objects that can catch the pointer, in draw order (last is on top).
void CollectInterfaceTargets(const Transform* t, std::vector<const GameObject*>& out) {
    const GameObject* o = t->gameObject();
    if (o->destroyed() || !o->activeInHierarchy()) {
        return;
    }
    if (t->rectTransform()) {
        bool catches = false;
        for (const auto& c : o->components()) {
            if (dynamic_cast<const Selectable*>(c.get())) {
                catches = true;
            } else if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
                catches = catches || (g->raycastTarget && g->enabled());
            }
        }
        if (catches) {
            out.push_back(o);
        }
    }
    for (const Transform* child : t->children()) {
        CollectInterfaceTargets(child, out);
    }
}

}  // namespace

HitResult Engine::HitTest(Vector2 screen) const {
    HitResult result;

    // The interface first: canvases with the highest sorting order on top.
    std::vector<const Canvas*> canvases;
    for (const Canvas* c : canvases_) {
        if (c->isActiveAndEnabled()) {
            canvases.push_back(c);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder > b->sortingOrder;
    });
    std::vector<const GameObject*> targets;
    for (const Canvas* canvas : canvases) {
        targets.clear();
        CollectInterfaceTargets(canvas->transform(), targets);
        for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
            const GameObject* o = *it;
            if (!o->transform()->rectTransform()->ContainsWorldPoint(screen)) {
                continue;
            }
            // The control on the object or the nearest one above it takes the pointer, so a
            // picture or label inside a button presses the button.
            Selectable* control = o->GetComponentInParent<Selectable>();
            if (control) {
                if (control->IsUsable()) {
                    result.control = control;
                    return result;
                }
                continue;  // an unusable control swallows nothing
            }
            result.blocked = true;
            return result;
        }
    }

    // Then the world and the field, through their cameras, the highest depth on top.
    std::vector<Camera*> cams = cameras();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* cam = *it;
        if (!cam->isActiveAndEnabled()) {
            continue;
        }
        const PixelRect r = cam->pixelRect();
        if (screen.x < r.x || screen.x > r.x + r.width || screen.y < r.y ||
            screen.y > r.y + r.height) {
            continue;
        }
        const Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        TapControl* best = nullptr;
        float bestZ = 0.0f;
        for (TapControl* tap : taps_) {
            if (!tap->IsUsable() || !cam->DrawsLayer(tap->gameObject()->layer()) ||
                !tap->ContainsWorldPoint(world)) {
                continue;
            }
            // Nearest to the camera wins; among equals the one made last (drawn on top).
            const float z = tap->transform()->position().z;
            if (!best || z <= bestZ) {
                best = tap;
                bestZ = z;
            }
        }
        if (best) {
            result.tap = best;
            result.camera = cam;
            return result;
        }
    }
    return result;
}

bool Engine::IsAlive(const Pressed& p) const {
    const Component* c =
        p.control ? static_cast<const Component*>(p.control) : static_cast<const Component*>(p.tap);
    if (!c) {
        return false;
    }
    // The pointer may name a component freed since the press; look it up before using it.
    const bool known = std::find(components_.begin(), components_.end(), c) != components_.end();
    return known && !c->gameObject()->destroyed() && c->gameObject()->id() == p.objectId;
}

void Engine::DeliverPointer(const PointerEvent& e) {
    switch (e.phase) {
        case PointerPhase::Down: {
            const HitResult hit = HitTest(e.position);
            pressed_ = {};
            pressed_.since = time_;
            pressed_.at = e.position;
            if (hit.control) {
                pressed_.control = hit.control;
                pressed_.objectId = hit.control->gameObject()->id();
                hit.control->OnPointerDown(e.position);
            } else if (hit.tap) {
                pressed_.tap = hit.tap;
                pressed_.objectId = hit.tap->gameObject()->id();
            }
            if (GestureControl* g = GestureAt(e.position, hit)) {
                pressed_.gesture = g;
                pressed_.gestureId = g->gameObject()->id();
                pressed_.start = e.position;
            }
            break;
        }
        case PointerPhase::Move:
            MovePressed(e.position);
            break;
        case PointerPhase::Secondary: {
            const HitResult hit = HitTest(e.position);
            if (!hit.control && hit.tap && hit.tap->IsUsable()) {
                hit.tap->onHold.Invoke();
            }
            break;
        }
        case PointerPhase::Up: {
            const Pressed p = pressed_;
            pressed_ = {};
            if (p.dragging) {
                break;
            }
            const HitResult hit = HitTest(e.position);
            ReleaseGesture(p, hit, e.position);
            if (!IsAlive(p)) {
                break;
            }
            if (p.control) {
                if (p.control->IsUsable()) {
                    p.control->OnPointerUp(e.position, hit.control == p.control);
                }
            } else if (p.tap && !p.held && hit.tap == p.tap && p.tap->IsUsable()) {
                p.tap->onClick.Invoke();
            }
            break;
        }
        case PointerPhase::Zoom:
            DeliverZoom(e);
            break;
    }
}

GestureControl* Engine::GestureAt(Vector2 screen, const HitResult& hit) const {
    if (hit.control || hit.blocked) {
        return nullptr;
    }
    // The camera the tap was hit through has the say; else the highest that covers the point.
    std::vector<Camera*> cams = cameras();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        if (hit.camera && *it != hit.camera) {
            continue;
        }
        auto* g = (*it)->gameObject()->GetComponent<GestureControl>();
        if (g && g->Covers(screen)) {
            return g;
        }
    }
    return nullptr;
}

bool Engine::GestureAlive(const GestureControl* g, uint64_t objectId) const {
    if (!g) {
        return false;
    }
    const bool known = std::find(components_.begin(), components_.end(), g) != components_.end();
    return known && !g->gameObject()->destroyed() && g->gameObject()->id() == objectId &&
           g->UsableCamera() != nullptr;
}

void Engine::MovePressed(Vector2 screen) {
    const Vector2 last = pressed_.at;
    pressed_.at = screen;
    if (pressed_.control && IsAlive(pressed_) && pressed_.control->IsUsable()) {
        pressed_.control->OnDrag(screen);
        return;
    }
    GestureControl* g = pressed_.gesture;
    if (!GestureAlive(g, pressed_.gestureId)) {
        return;
    }
    if (!pressed_.dragging) {
        // A hold already acted on the press; a wobble stays a tap.
        const float slop = GestureControl::kDragPoints * Screen::Instance().pixelsPerPoint();
        if (pressed_.held || !g->dragEnabled || Vector2::Distance(screen, pressed_.start) <= slop) {
            return;
        }
        pressed_.dragging = true;
        pressed_.tap = nullptr;
        g->onDrag.Invoke(screen - pressed_.start);
        return;
    }
    g->onDrag.Invoke(screen - last);
}

void Engine::ReleaseGesture(const Pressed& p, const HitResult& hit, Vector2 screen) {
    if (!GestureAlive(p.gesture, p.gestureId) || p.held || hit.tap || hit.control) {
        lastTap_ = {};
        return;
    }
    const float near = GestureControl::kDoubleTapPoints * Screen::Instance().pixelsPerPoint();
    const bool second = lastTap_.gesture == p.gesture &&
                        time_ - lastTap_.time <= GestureControl::kDoubleTapSeconds &&
                        Vector2::Distance(screen, lastTap_.at) <= near;
    if (second) {
        lastTap_ = {};
        p.gesture->onDoubleTap.Invoke(screen);
    } else {
        lastTap_ = {p.gesture, time_, screen};
    }
}

void Engine::DeliverZoom(const PointerEvent& e) {
    // A pinch lifts no tap: the press it interrupts ends as a press released elsewhere.
    const Pressed p = pressed_;
    pressed_ = {};
    lastTap_ = {};
    if (p.control && IsAlive(p) && p.control->IsUsable()) {
        p.control->OnPointerUp(e.position, false);
    }
    GestureControl* g = GestureAt(e.position, HitTest(e.position));
    if (!g) {
        return;
    }
    if (e.factor >= 0.0f && e.factor != 1.0f) {
        g->onZoom.Invoke(e.position, e.factor);
    }
    if (e.pan.x != 0.0f || e.pan.y != 0.0f) {
        g->onDrag.Invoke(e.pan);
    }
}

// A tap control pressed long enough, with the pointer still on it, holds once.
void Engine::CheckHold() {
    if (!pressed_.tap || pressed_.held || time_ - pressed_.since < TapControl::kHoldSeconds ||
        !IsAlive(pressed_)) {
        return;
    }
    TapControl* tap = pressed_.tap;
    if (HitTest(pressed_.at).tap != tap || !tap->IsUsable()) {
        return;
    }
    pressed_.held = true;
    tap->onHold.Invoke();
}

// --- drawing -------------------------------------------------------------------------------

std::vector<Camera*> Engine::cameras() const {
    std::vector<Camera*> out;
    for (Camera* c : cameras_) {
        if (!c->gameObject()->destroyed()) {
            out.push_back(c);
        }
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

namespace {

void EmitInterface(const Transform* t, DrawBuilder& out) {
    const GameObject* o = t->gameObject();
    if (o->destroyed() || !o->activeInHierarchy()) {
        return;
    }
    for (const auto& c : o->components()) {
        if (auto* g = dynamic_cast<const Graphic*>(c.get())) {
            if (g->enabled()) {
                g->Emit(out);
            }
        }
    }
    for (const Transform* child : t->children()) {
        EmitInterface(child, out);
    }
}

}  // namespace

void Engine::BuildInterfaceDraw(DrawBuilder& out) {
    std::vector<const Canvas*> canvases;
    for (const Canvas* c : canvases_) {
        if (c->isActiveAndEnabled()) {
            canvases.push_back(c);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    out.layer = -1;
    out.cutAtScreen = false;
    for (const Canvas* canvas : canvases) {
        out.cameraDepth = static_cast<float>(canvas->sortingOrder);
        EmitInterface(canvas->transform(), out);
    }
}

void Engine::BuildSceneDraw(DrawBuilder& out) {
    for (const Camera* cam : cameras()) {
        if (!cam->isActiveAndEnabled()) {
            continue;
        }
        sortScratch_.clear();
        for (uint32_t i = 0; i < renderers_.size(); ++i) {
            const Renderer* r = renderers_[i];
            if (!r->visible() || !cam->DrawsLayer(r->gameObject()->layer())) {
                continue;
            }
            sortScratch_.push_back({r->transform()->position().z, r->sortingOrder, i, r});
        }
        // Sorting order first, then far to near (the camera looks along +z), then creation.
        std::sort(sortScratch_.begin(), sortScratch_.end(),
                  [](const SortItem& a, const SortItem& b) {
                      if (a.order != b.order) {
                          return a.order < b.order;
                      }
                      if (a.z != b.z) {
                          return a.z > b.z;
                      }
                      return a.index < b.index;
                  });
        out.cameraDepth = cam->depth;
        out.projection = cam->projection();
        for (const SortItem& item : sortScratch_) {
            out.layer = item.renderer->gameObject()->layer();
            out.cutAtScreen = !item.renderer->pastScreen;
            item.renderer->Emit(out, *cam);
        }
    }
}

void Engine::BuildDrawList() {
    // The last picture is kept for the comparison; its buffer is reused for the new one.
    previousCommands_.swap(drawList_.commands);
    drawList_.frame = frame_;
    drawList_.time = time_;
    const Screen& screen = Screen::Instance();
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    drawList_.screenWidth = width;
    drawList_.screenHeight = height;
    // The interface is built first: when it covers the screen, the scenes of the cameras below
    // it are not built at all. It is drawn after them.
    DrawBuilder out(drawList_);
    BuildInterfaceDraw(out);
    const auto interfaceEnd = static_cast<std::ptrdiff_t>(out.size());
    auto& commands = drawList_.commands;
    const bool covered =
        std::any_of(commands.begin(), commands.begin() + interfaceEnd,
                    [&](const DrawCommand& c) { return CoversScreen(c, width, height); });
    if (!covered) {
        BuildSceneDraw(out);
    }
    out.Finish();
    std::rotate(commands.begin(), commands.begin() + interfaceEnd, commands.end());
    DropHidden(drawList_, width, height);
    pictureChanged_ = commands != previousCommands_;
}

void Engine::Clear() {
    for (auto& o : objects_) {
        if (!o->destroyed_ && !o->transform_.parent()) {
            DestroyTree(o.get());
        }
    }
    anyDestroyed_ = true;
    FreeDestroyed();
    routines_.Clear();
    tweens_.Clear();
    pointerQueue_.clear();
    pressed_ = {};
    lastTap_ = {};
    wakeTimes_.clear();
    drawList_.commands.clear();
}

}  // namespace aq
