#include "scenery/vehicle.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/base/random.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/base/log.hpp"
#include "platform/engine/transform.hpp"
#include "scenery/scenery_prefabs.hpp"

namespace aq {
namespace {

// A vehicle where the road puts it on a 1080-pixel-wide safe area, started with the engine's
// generator seeded so that its waits and durations can be told in advance.
class VehicleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EngineRandom().InitState(20261223);
        expected_.InitState(20261223);
        vehicle_ = app_.engine().Instantiate<Vehicle>(MakeVehiclePrefab({}));
        vehicle_->transform()->SetPosition({11.4f, 0.0f, 0.0f});
        vehicle_->endPosition = {-11.4f, 0.0f, 0.0f};
    }

    float X() const { return vehicle_->transform()->position().x; }
    int Count(const char* line) {
        int n = 0;
        for (const auto& l : app_.log().lines()) {
            n += l == line ? 1 : 0;
        }
        return n;
    }

    HeadlessBackend app_{1080, 2160};
    Random expected_;
    Vehicle* vehicle_ = nullptr;
};

TEST_F(VehicleTest, ShuttlesLeftThenRightMirroredWithDrawnWaitsAndDurations) {
    const int d1 = expected_.Range(5, 30);
    const int t1 = expected_.Range(5, 10);
    const int d2 = expected_.Range(5, 30);
    const int t2 = expected_.Range(5, 10);

    app_.Step();  // Start: the first run, to the left and unturned
    EXPECT_TRUE(Tween::IsRunning(vehicle_->gameObject(), vehicle_->currentMove()));
    EXPECT_EQ(vehicle_->startPosition, Vector3(11.4f, 0.0f, 0.0f));
    EXPECT_EQ(Count("left"), 1);
    EXPECT_EQ(Count("right"), 0);
    EXPECT_FALSE(vehicle_->transform()->rotation().yHalfTurn);
    EXPECT_FLOAT_EQ(vehicle_->transform()->rotation().z, 0.0f);

    app_.Advance(static_cast<float>(d1) - 0.1f);
    EXPECT_FLOAT_EQ(X(), 11.4f);  // still waiting

    // Half way through the run the sine ease-in has covered 1 - cos(pi / 4) of the way.
    app_.Advance(0.1f + static_cast<float>(t1) * 0.5f);
    const float eased = 1.0f - std::cos(std::numbers::pi_v<float> / 4.0f);
    EXPECT_NEAR(X(), 11.4f - 22.8f * eased, 0.3f);  // a frame or two of slack
    EXPECT_EQ(vehicle_->transform()->position().y, 0.0f);

    app_.Advance(static_cast<float>(t1) * 0.5f + 0.1f);
    EXPECT_FLOAT_EQ(X(), -11.4f);
    // The ends have swapped and the second run goes right, mirrored.
    EXPECT_EQ(vehicle_->startPosition, Vector3(-11.4f, 0.0f, 0.0f));
    EXPECT_EQ(vehicle_->endPosition, Vector3(11.4f, 0.0f, 0.0f));
    EXPECT_EQ(Count("right"), 1);
    EXPECT_TRUE(vehicle_->transform()->rotation().yHalfTurn);
    EXPECT_FLOAT_EQ(vehicle_->transform()->rotation().z, 0.0f);

    app_.Advance(static_cast<float>(d2) - 0.2f);
    EXPECT_FLOAT_EQ(X(), -11.4f);
    app_.Advance(0.2f + static_cast<float>(t2) + 0.1f);
    EXPECT_FLOAT_EQ(X(), 11.4f);
    EXPECT_EQ(Count("left"), 2);
    EXPECT_FALSE(vehicle_->transform()->rotation().yHalfTurn);
}

TEST_F(VehicleTest, StopsWithItsObject) {
    app_.Step();
    app_.engine().Destroy(vehicle_->gameObject());
    app_.Advance(40.0f);  // the run would have ended: no callback into a destroyed vehicle
    EXPECT_EQ(Count("right"), 0);
}

}  // namespace
}  // namespace aq
