#pragma once
// A headless screen with an interface canvas at the 1080-unit reference width, a fresh
// preference store, an empty event channel and the engine's log recorded.

#include <gtest/gtest.h>

#include "platform/engine/canvas.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/event_channel.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/transform.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/store/preference_store.hpp"
#include "play/level_manager.hpp"
#include "support/scene_globals.hpp"

namespace aq::test {

class ScreensTest : public ::testing::Test {
  protected:
    explicit ScreensTest(int width = 1080, int height = 1920) : app_(width, height) {}

    void SetUp() override { scene_globals::Begin(&prefs_); }
    void TearDown() override {
        engine().Clear();
        scene_globals::End();
    }

    Engine& engine() { return app_.engine(); }

    // A canvas whose interface unit is screen width / 1080 pixels.
    Transform* Canvas() {
        if (!canvas_) {
            GameObject* object = engine().CreateObject("Canvas");
            object->AddComponent<RectTransform>();
            auto* canvas = object->AddComponent<aq::Canvas>();
            canvas->scaleFactor = static_cast<float>(Screen::Instance().width()) / 1080.0f;
            canvas->Refresh();
            canvas_ = object->transform();
        }
        return canvas_;
    }

    // The screen pixel at the centre of an interface rectangle.
    static Vector2 CentreOf(const RectTransform* rect) {
        const auto corners = rect->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    HeadlessBackend app_;
    MemoryPreferenceStore prefs_;
    Transform* canvas_ = nullptr;
};

}  // namespace aq::test
