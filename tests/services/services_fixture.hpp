#pragma once
// A headless scene with the services the outreach objects reach: app services that record
// links and read a fixed list of network interfaces, an in-memory preference store and an
// analytics recorder. Objects are built through prefabs, so their fields are set before the
// engine wakes them, as scene data sets them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/app_services.hpp"
#include "platform/device/desktop_app_services.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/store/memory_preference_store.hpp"
#include "platform/device/network_reachability.hpp"
#include "platform/store/preference_store.hpp"
#include "platform/sim/analytics_recorder.hpp"
#include "platform/services/analytics_service.hpp"

namespace aq {

class ServicesFixture : public ::testing::Test {
  protected:
    ServicesFixture() {
        auto interfaces = std::make_unique<FixedNetworkInterfaces>();
        interfaces_ = interfaces.get();
        services_.SetInterfaceSource(std::move(interfaces));
        services_.UseUrlOpener(app_->urls());
        services_.SetProductName("Water Works");
        services_.SetBundleIdentifier("org.example.pipes");
        SetOnline(true);
        SetApp(&services_);
        SetPlayerPrefs(&prefs_);
        AnalyticsService::SetInstance(&analytics_);
    }
    ~ServicesFixture() override {
        app_.reset();
        AnalyticsService::SetInstance(nullptr);
        SetPlayerPrefs(nullptr);
        SetApp(nullptr);
    }

    Engine& engine() { return app_->engine(); }
    HeadlessBackend& app() { return *app_; }
    std::vector<std::string> urls() const { return app_->urls().urls(); }

    // Ends the run and starts a new one; the preference store keeps what was stored.
    void Restart() {
        app_.reset();
        app_ = std::make_unique<HeadlessBackend>();
        services_.UseUrlOpener(app_->urls());
    }

    void SetOnline(bool online) {
        std::vector<NetworkInterface> list = {{"lo", true, true, true, true, true}};
        if (online) {
            list.push_back({"eth0", true, true, false, true, false});
        }
        interfaces_->Set(std::move(list));
    }

    // A new object holding a T configured by `configure` before it wakes.
    template <typename T>
    T* Make(const std::function<void(T&, GameObject&)>& configure = {},
            Transform* parent = nullptr) {
        return engine().Instantiate<T>(
            [&](Engine& e) {
                GameObject* object = e.CreateObject("object", parent);
                T* component = object->AddComponent<T>();
                if (configure) {
                    configure(*component, *object);
                }
                return object;
            },
            parent);
    }

    // Declared first so that it outlives the scene, which may still reach it while torn down.
    DesktopAppServices services_;
    FixedNetworkInterfaces* interfaces_ = nullptr;
    MemoryPreferenceStore prefs_;
    AnalyticsRecorder analytics_;
    std::unique_ptr<HeadlessBackend> app_ = std::make_unique<HeadlessBackend>();
};

}  // namespace aq
