#pragma once
// A hook: a public list of handlers that the scene assembly binds to an outcome. Invoking it
// calls them in the order they were bound. A handler bound while the hook runs is called from
// the next invocation on.

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace aq {

template <typename... Args>
class Hook {
  public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        // Index-based so that handlers added during the call do not invalidate the walk.
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count && i < handlers_.size(); ++i) {
            Handler h = handlers_[i];
            h(args...);
        }
    }

  private:
    std::vector<Handler> handlers_;
};

}  // namespace aq
