/*
 * Checks when and in which order the engine calls a component's life methods. Probe writes each
 * call as "tag.Method" into a journal that the test owns; the test then builds objects, changes
 * their state or runs Tick, and compares the journal. Awake and OnEnable normally run as soon as a
 * component is added, while Start and Update wait for a Tick. Prefab factories and scene loads
 * hold back the first two until their objects are configured.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/base/log.hpp"

namespace aq {
namespace {

// Writes every life moment it gets into a shared journal.
class Probe : public Component {
  public:
    // The arguments after the type in AddComponent<Probe>(&j, "a") end up here. The journal is
    // kept as a bare pointer, so it has to live longer than the component.
    Probe(std::vector<std::string>* journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    // Awake writes this value into the journal, which shows whether the configuration came before
    // it: "Awake(default)" means that it did not.
    std::string setting = "default";
    int updates = 0;
    // Runs inside Update, once.
    std::function<void()> onFirstUpdate;

  protected:
    void Awake() override { Note("Awake(" + setting + ")"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        ++updates;
        Note("Update");
        if (onFirstUpdate) {
            // The callback is moved out and the member cleared before the call, so it cannot run a
            // second time. The explicit nullptr is needed because a moved-from std::function is
            // left in an unspecified state.
            auto f = std::move(onFirstUpdate);
            onFirstUpdate = nullptr;
            f();
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const std::string& what) { journal_->push_back(tag_ + "." + what); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

using Journal = std::vector<std::string>;

TEST(EngineLifecycleTest, AwakeEnableStartUpdateInThatOrder) {
    Journal j;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* o = engine.CreateObject("a");
    o->AddComponent<Probe>(&j, "a");
    // No Tick has run yet, so both calls came from AddComponent itself.
    EXPECT_EQ(j, (Journal{"a.Awake(default)", "a.OnEnable"}));
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    // Start comes once, in the same frame as the first Update and just ahead of it.
    EXPECT_EQ(j, (Journal{"a.Awake(default)", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST(EngineLifecycleTest, HidingAndShowingAParentReachesTheSubtree) {
    Journal j;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* parent = engine.CreateObject("parent");
    GameObject* child = engine.CreateObject("child", parent->transform());
    auto* probe = child->AddComponent<Probe>(&j, "c");
    engine.Tick(0.1f);
    j.clear();

    parent->SetActive(false);
    // activeInHierarchy takes the parents into account, while activeSelf keeps the object's own
    // setting. That is how the child comes back when only the parent is shown again.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    engine.Tick(0.1f);
    parent->SetActive(true);
    engine.Tick(0.1f);
    // No Update while hidden; Start is not run again.
    EXPECT_EQ(j, (Journal{"c.OnDisable", "c.OnEnable", "c.Update"}));
    // One update from the first frame and one from the last; the frame spent hidden adds none.
    EXPECT_EQ(probe->updates, 2);
}

TEST(EngineLifecycleTest, StartWaitsUntilTheObjectIsFirstActive) {
    Journal j;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* o = engine.CreateObject("a");
    o->SetActive(false);
    o->AddComponent<Probe>(&j, "a");
    engine.Tick(0.1f);
    // Awake runs even on a hidden object. OnEnable and Start are put off until it is shown.
    EXPECT_EQ(j, (Journal{"a.Awake(default)"}));
    o->SetActive(true);
    engine.Tick(0.1f);
    EXPECT_EQ(j, (Journal{"a.Awake(default)", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST(EngineLifecycleTest, PrefabIsAwakenedAfterItsFactoryConfiguredIt) {
    Journal j;  // outlives the engine, whose teardown still reports
    Engine engine;
    Prefab prefab = [&j](Engine& e) {
        GameObject* root = e.CreateObject("root");
        auto* p = root->AddComponent<Probe>(&j, "root");
        // Takes effect before Awake only because Instantiate holds Awake back until the factory
        // has returned.
        p->setting = "configured";
        GameObject* child = e.CreateObject("child", root->transform());
        child->AddComponent<Probe>(&j, "child")->setting = "child-configured";
        EXPECT_TRUE(j.empty()) << "Awake ran inside the factory";
        return root;
    };
    GameObject* parent = engine.CreateObject("parent");
    parent->transform()->SetLocalPosition({5, 0, 0});
    GameObject* copy = engine.Instantiate(prefab, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
    EXPECT_EQ(copy->transform()->position(), (Vector3{5, 0, 0}));  // local placement kept
    // The parent's object comes before the child's, and each gets its Awake and OnEnable together
    // instead of all Awakes first.
    EXPECT_EQ(j, (Journal{"root.Awake(configured)", "root.OnEnable",
                          "child.Awake(child-configured)", "child.OnEnable"}));
    // Every copy is fresh.
    j.clear();
    GameObject* second = engine.Instantiate(prefab);
    EXPECT_NE(second, copy);
    // Two probes with two calls each, Awake and OnEnable.
    EXPECT_EQ(j.size(), 4u);
    // The parent plus two copies of a root and its child: 1 + 2 * 2.
    EXPECT_EQ(engine.objectCount(), 5u);
}

TEST(EngineLifecycleTest, ASceneLoadAwakensEverythingAfterItIsConfigured) {
    Journal j;
    Engine engine;
    {
        // Holds back Awake and OnEnable while it is in scope. The closing brace destroys it, so
        // the journal must still be empty inside the block and is filled right after.
        Engine::SceneLoad load(engine);
        auto* a = engine.CreateObject("a")->AddComponent<Probe>(&j, "a");
        auto* b = engine.CreateObject("b")->AddComponent<Probe>(&j, "b");
        a->setting = "bound";
        b->setting = "bound";
        EXPECT_TRUE(j.empty());
    }
    // Objects wake in the order they were created, each one completely before the next.
    EXPECT_EQ(j, (Journal{"a.Awake(bound)", "a.OnEnable", "b.Awake(bound)", "b.OnEnable"}));
}

TEST(EngineLifecycleTest, DestroyMidFrameStopsUpdatesAndFreesAtTheEndOfTheFrame) {
    Journal j;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* a = engine.CreateObject("a");
    GameObject* b = engine.CreateObject("b");
    GameObject* bChild = engine.CreateObject("bChild", b->transform());
    auto* pa = a->AddComponent<Probe>(&j, "a");
    b->AddComponent<Probe>(&j, "b");
    bChild->AddComponent<Probe>(&j, "bc");
    engine.Tick(0.1f);
    j.clear();

    // a destroys b (and so its child) during the Update walk, before b's turn.
    pa->onFirstUpdate = [&] {
        // OnDisable and OnDestroy run inside this call, for b first and then for its child. The
        // objects themselves stay allocated until the frame ends, so b may be read in this
        // callback but not after the Tick.
        engine.Destroy(b);
        EXPECT_TRUE(b->destroyed());  // still readable until the frame ends
        EXPECT_EQ(engine.Find("b"), nullptr);
        engine.Destroy(b);  // a second call is ignored
    };
    engine.Tick(0.1f);
    // Neither b nor bc has an Update entry, since the walk passes over objects destroyed before
    // their turn. The second Destroy has left no entries of its own.
    EXPECT_EQ(j,
              (Journal{"a.Update", "b.OnDisable", "b.OnDestroy", "bc.OnDisable", "bc.OnDestroy"}));
    EXPECT_EQ(engine.objectCount(), 1u);
    EXPECT_EQ(engine.Objects(), (std::vector<GameObject*>{a}));
}

TEST(EngineLifecycleTest, ReparentingUnderAHiddenParentHidesTheObject) {
    Journal j;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* hidden = engine.CreateObject("hidden");
    hidden->SetActive(false);
    GameObject* o = engine.CreateObject("o");
    o->AddComponent<Probe>(&j, "o");
    j.clear();
    // The object's own state is unchanged; the hidden parent alone makes it inactive, and
    // OnDisable runs within this call without a Tick.
    o->transform()->SetParent(hidden->transform(), true);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(j, (Journal{"o.OnDisable"}));
}

TEST(EngineLifecycleTest, DisabledComponentGetsNoUpdateButItsObjectStaysActive) {
    Journal j;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* o = engine.CreateObject("o");
    auto* p = o->AddComponent<Probe>(&j, "o");
    engine.Tick(0.1f);
    p->SetEnabled(false);
    engine.Tick(0.1f);
    EXPECT_EQ(p->updates, 1);
    EXPECT_TRUE(o->activeInHierarchy());
    // Still the last entry after a further Tick, which shows that the disabled component got no
    // Update.
    EXPECT_EQ(j.back(), "o.OnDisable");
}

TEST(EngineLifecycleTest, FindAndComponentQueriesSkipHiddenAndDestroyed) {
    Journal j;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject* root = engine.CreateObject("root");
    GameObject* a = engine.CreateObject("a", root->transform());
    GameObject* b = engine.CreateObject("b", root->transform());
    a->AddComponent<Probe>(&j, "a");
    auto* pb = b->AddComponent<Probe>(&j, "b");
    a->SetActive(false);
    EXPECT_EQ(engine.Find("a"), nullptr);
    EXPECT_EQ(root->transform()->Find("a"), a->transform());  // direct children: any state
    // The search passes over a, which comes first but is hidden, and returns the probe on b.
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), pb);
    // Passing true includes components on inactive objects, so both are counted.
    EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
    engine.Destroy(b);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    // The upward search starts at the object itself and works even on a destroyed one. The pointer
    // b is still valid because no Tick has run since Destroy.
    EXPECT_EQ(b->GetComponentInParent<Probe>(), pb);
}

TEST(EngineLifecycleTest, WhatIsAddedToADestroyedObjectGoesWithIt) {
    Journal j;
    Engine engine;
    GameObject* doomed = engine.CreateObject("doomed");
    engine.Destroy(doomed);
    // This probe gets no life calls at all: nothing tagged "late" appears in either journal check.
    doomed->AddComponent<Probe>(&j, "late");
    GameObject* orphan = engine.CreateObject("orphan");
    orphan->AddComponent<Probe>(&j, "orphan");
    // Joining a destroyed parent disables the orphan at once, but its OnDestroy comes only with
    // the next Tick, which also frees both objects.
    orphan->transform()->SetParent(doomed->transform(), false);
    EXPECT_EQ(j, (Journal{"orphan.Awake(default)", "orphan.OnEnable", "orphan.OnDisable"}));
    j.clear();
    engine.Tick(0.1f);
    EXPECT_EQ(j, (Journal{"orphan.OnDestroy"}));
    EXPECT_EQ(engine.objectCount(), 0u);
}

// Throws in every Update, so a test can see whether the engine goes on calling a component that
// has failed.
class Faulty : public Component {
  protected:
    void Update(float) override { throw std::runtime_error("bad index"); }
};

TEST(EngineLifecycleTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    RecordingLogSink log;
    Journal j;
    Engine engine;
    engine.CreateObject("faulty")->AddComponent<Faulty>();
    // Created after the faulty object, so its updates show that the walk carries on past the
    // exception within the same frame.
    auto* after = engine.CreateObject("after")->AddComponent<Probe>(&j, "after");
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    EXPECT_EQ(after->updates, 2);
    // One line for each of the two frames: the failing component is neither disabled nor removed,
    // and the message names its object.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Update of faulty failed: bad index",
                                                     "Update of faulty failed: bad index"}));
}

}  // namespace
}  // namespace aq
