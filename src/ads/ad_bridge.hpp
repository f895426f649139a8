#pragma once
// What the three ad placement bridges share: handing a service callback over to the main
// thread. The service calls back on its own thread; the bridge makes the waiting routine for
// the outcome there and queues it with the main-thread dispatcher, which starts it at its next
// per-frame step, so every hook runs on the main thread in the order the callbacks came.

#include <memory>

#include "platform/engine/component.hpp"
#include "platform/engine/coroutine.hpp"

namespace aq {

class AdService;

class AdBridge : public Component {
  public:
    AdBridge();
    ~AdBridge() override;

  protected:
    // Callback thread: queues the routine for the main thread, where the engine runs it as a
    // routine of its own, so that a hidden bridge still delivers its outcome (a reward must
    // not be lost because its panel closed). A routine that reaches the main thread after this
    // bridge was destroyed is dropped unstarted. `name` labels it in the engine's log.
    void HandOver(const char* name, Coroutine routine);
    // The installed ad service; null (and a log line) when none is.
    static AdService* Service();
    // Stops hand-overs reaching this bridge; main thread, when the bridge goes away.
    void Retire();

  private:
    // Points at this bridge until it is retired. Written and read on the main thread only;
    // callback threads merely copy the pointer that owns it.
    std::shared_ptr<AdBridge*> self_;
};

}  // namespace aq
