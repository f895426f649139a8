#pragma once
// The scene and its clock. The engine owns every object; one call, Tick(dt), runs a frame:
//   1. time advances by dt
//   2. interface layout follows the screen and canvas scale
//   3. queued pointer input is delivered (taps, slider drags)
//   4. Start for components that are active and not started yet
//   5. Update(dt) for every active, enabled, started component
//   6. waiting routines whose wait is over resume
//   7. tweens advance, those started earlier in this frame included (a tap's turn shows in
//      the frame that handled the tap)
//   8. the 2D physics advances at its fixed step and moves its bodies' objects
//   9. the main-thread dispatcher is drained
//  10. objects destroyed during the frame are freed
//  11. the frame's draw list is built, without what an opaque full-screen picture hides, and
//      compared with the last one (pictureChanged)
// Start and Update run in the order the components were created, so a scene assembly that
// creates one object before another also starts it first. An exception thrown by game code in
// a life moment, a click or a tween callback is logged and the frame goes on.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/draw/draw_list.hpp"
#include "platform/engine/coroutine.hpp"
#include "platform/engine/coroutine_scheduler.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/prefab.hpp"
#include "platform/engine/tween_runner.hpp"

namespace aq {

class AudioSink;
class Camera;
class Canvas;
class Component;
class DrawBuilder;
class GestureControl;
class Physics2D;
class Renderer;
class Selectable;
class TapControl;

// What a screen point would reach: an interface control, or else a tap control of the world
// or field (and the camera it was hit through). Both null when nothing usable is there;
// `blocked` when an interface picture covers the point without a usable control.
struct HitResult {
    Selectable* control = nullptr;
    TapControl* tap = nullptr;
    Camera* camera = nullptr;
    bool blocked = false;
    bool empty() const { return !control && !tap; }
};

class Engine {
  public:
    // While one lives, new components are awakened only when the last one ends, in creation
    // order, as when a scene is loaded: the scene assembly creates and configures every
    // object first, then Awake (and OnEnable) run with the configuration in place.
    // Instantiate opens one around every prefab factory.
    class SceneLoad {
      public:
        explicit SceneLoad(Engine& engine);
        ~SceneLoad();
        SceneLoad(const SceneLoad&) = delete;
        SceneLoad& operator=(const SceneLoad&) = delete;

      private:
        Engine& engine_;
    };

    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // A new, empty, active object (at the local origin of `parent`, or a root).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a fresh copy of the prefab and places it under `parent` keeping its local
    // placement. Awake (and OnEnable, when active) run for the whole tree after the factory
    // returned, in creation order. Null when the factory builds nothing.
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // The same, answering the component T of the copy's root.
    template <typename T>
    T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
        GameObject* root = Instantiate(prefab, parent);
        return root ? root->GetComponent<T>() : nullptr;
    }
    // Destroys the object and its subtree: OnDisable (where enabled) and OnDestroy run now,
    // its routines and tweens stop silently, and it is freed at the end of the frame (at the
    // next Tick when called between frames). Null and repeated calls are ignored.
    void Destroy(GameObject* object);
    // The first live, active object with this name, in creation order.
    GameObject* Find(std::string_view name) const;
    // Live objects (not destroyed), in creation order.
    std::vector<GameObject*> Objects() const;
    std::size_t objectCount() const;

    void Tick(float dt);

    // Lazy frames. A backend runs a frame only when NeedsFrame says it may show something
    // new, and presents only when pictureChanged; between frames it lets time pass by Idle,
    // so waits and tweens keep real time and a waking frame steps by a normal dt.
    //
    // Whether the last frame's picture differs from the one before.
    bool pictureChanged() const { return pictureChanged_; }
    // True when the next frame may differ: the last one changed the picture, input is queued,
    // a tween moves, a routine is due, main-thread work waits, an object was made, destroyed,
    // shown or hidden, or something asked for a frame.
    bool NeedsFrame() const;
    // For what moves without a tween or a routine (an emitting effect, a countdown polled in
    // Update): the next frame runs. Asked during a frame, it is for the frame after.
    void RequestFrame() { frameRequested_ = true; }
    // For what changes at a known moment without a routine (a button shown after a while, a
    // notice hidden): a frame runs once game time reaches `time`, however few frames ran
    // before. Read the clock in that frame rather than counting frame steps.
    void WakeAt(double time);
    // Game seconds until a waiting routine, a wake-up or a press turning into a hold is due or
    // a tween ends its delay (0 when one is due now or a tween runs); infinity when nothing
    // waits on time.
    double SecondsUntilDue() const;
    // Time passing without a frame, while nothing needs one.
    void Idle(double seconds);

    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    uint64_t frameCount() const { return frame_; }

    // Pointer input at screen pixels (bottom-left origin), delivered at the next Tick. A tap
    // is a press and a release at the same point.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    // A secondary press (the right mouse button): a hold on the tap control there at once.
    void PointerSecondary(Vector2 screen);
    // A zoom by `factor` (above 1 nearer) kept at a screen point, its centre moved by `pan`
    // pixels: a step of a two-finger pinch, or Ctrl + wheel (no pan); 0 for all the way out
    // (a two-finger tap). It reaches the gesture
    // control of the camera there (GestureControl) and ends the press it interrupts unclicked.
    void PointerZoom(Vector2 screen, float factor, Vector2 pan = {});
    void Tap(Vector2 screen);
    HitResult HitTest(Vector2 screen) const;

    // Cameras of live objects, by depth (lowest first, then creation order).
    std::vector<Camera*> cameras() const;
    // The draw list of the last frame.
    const DrawList& drawList() const { return drawList_; }
    // Rebuilds the draw list from the current state without running a frame.
    void BuildDrawList();

    // Where sounds go; null plays nothing. Not owned.
    void SetAudioSink(AudioSink* sink) { audioSink_ = sink; }
    AudioSink* audioSink() const { return audioSink_; }

    // The 2D physics the frame advances (step 8), owned by the engine and freed after every
    // object; null (the default) for none. Set it before the scene's bodies are made.
    void SetPhysics(std::unique_ptr<Physics2D> physics);
    Physics2D* physics() const { return physics_.get(); }

    // A routine that belongs to no component (stopped only by its own end or Clear).
    void StartCoroutine(Coroutine routine, std::string name = {});
    CoroutineScheduler& routines() { return routines_; }
    TweenRunner& tweens() { return tweens_; }

    // Destroys and frees every object at once; for tearing a scene down.
    void Clear();

  private:
    friend class Component;
    friend class GameObject;

    enum class PointerPhase { Down, Move, Up, Secondary, Zoom };
    struct PointerEvent {
        PointerPhase phase;
        Vector2 position;
        float factor = 1.0f;
        Vector2 pan;
    };
    // A pointer target kept from press to release.
    struct Pressed {
        Selectable* control = nullptr;
        TapControl* tap = nullptr;
        uint64_t objectId = 0;
        // For a tap control: when it was pressed, where the pointer is now, whether it held.
        double since = 0.0;
        Vector2 at;
        bool held = false;
        // A press off the interface over a camera with a gesture control: where it began, the
        // last point a drag reached, and whether it drags.
        GestureControl* gesture = nullptr;
        uint64_t gestureId = 0;
        Vector2 start;
        bool dragging = false;
    };
    // The last tap a gesture control saw, for its double tap.
    struct LastTap {
        GestureControl* gesture = nullptr;
        double time = -1.0;
        Vector2 at;
    };

    void OnComponentAttached(Component* c);
    void Awaken(Component* c);
    void DestroyTree(GameObject* object);
    void FreeDestroyed();
    void RunStarts();
    void RunUpdates(float dt);
    void RefreshInterfaceLayout();
    void DeliverPointer(const PointerEvent& e);
    void CheckHold();
    bool IsAlive(const Pressed& p) const;
    // The gesture control over the screen point, off the interface; null when none.
    GestureControl* GestureAt(Vector2 screen, const HitResult& hit) const;
    bool GestureAlive(const GestureControl* g, uint64_t objectId) const;
    void MovePressed(Vector2 screen);
    void ReleaseGesture(const Pressed& p, const HitResult& hit, Vector2 screen);
    void DeliverZoom(const PointerEvent& e);
    void BuildInterfaceDraw(DrawBuilder& out);
    void BuildSceneDraw(DrawBuilder& out);
    void ObjectActivityChanged() { frameRequested_ = true; }

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Canvas*> canvases_;
    std::vector<TapControl*> taps_;
    std::vector<Component*> pendingAwake_;
    int buildDepth_ = 0;
    bool anyDestroyed_ = false;
    uint64_t nextId_ = 1;

    uint64_t frame_ = 0;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;

    // Times asked for by WakeAt and not reached yet.
    std::vector<double> wakeTimes_;

    std::vector<PointerEvent> pointerQueue_;
    Pressed pressed_;
    LastTap lastTap_;

    CoroutineScheduler routines_;
    TweenRunner tweens_;
    DrawList drawList_;
    // The commands of the frame before, kept to tell whether the picture changed.
    std::vector<DrawCommand> previousCommands_;
    bool pictureChanged_ = true;
    bool frameRequested_ = true;
    AudioSink* audioSink_ = nullptr;
    std::unique_ptr<Physics2D> physics_;

    // Scratch space for ordering renderers, kept between frames.
    struct SortItem {
        float z;
        int order;
        uint32_t index;
        const Renderer* renderer;
    };
    std::vector<SortItem> sortScratch_;
};

}  // namespace aq
