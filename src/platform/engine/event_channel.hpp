#pragma once
// String-keyed publish/subscribe bus for the game's few notifications to interface widgets.
//
// Contract:
// - Listeners take no argument or one text argument; a broadcast reaches only listeners of
//   its own shape (a broadcast of the other shape is ignored by them).
// - A broadcast is delivered to every listener subscribed when the broadcast starts, in
//   subscription order, inside the broadcasting call. Nothing is stored or replayed.
// - During a broadcast a handler may subscribe (the new listener hears the next broadcast,
//   not this one), unsubscribe (an unsubscribed listener that has not been reached yet is
//   skipped), and broadcast again (nested broadcasts are delivered at once, depth first).
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace aq {

class EventChannel {
  public:
    using Listener0 = std::function<void()>;
    using Listener1 = std::function<void(const std::string&)>;
    using Token = uint64_t;

    // The process-wide channel the game uses.
    static EventChannel& Instance();

    Token Subscribe(std::string_view eventName, Listener0 listener);
    Token Subscribe(std::string_view eventName, Listener1 listener);
    void Unsubscribe(Token token);

    void Broadcast(std::string_view eventName);
    void Broadcast(std::string_view eventName, const std::string& argument);

    std::size_t ListenerCount(std::string_view eventName) const;
    // Drops every subscription; for tests and for tearing a scene down.
    void Clear();

  private:
    struct Entry {
        Token token = 0;
        Listener0 noArgument;
        Listener1 withArgument;
        std::shared_ptr<bool> alive;
    };
    Token Add(std::string_view eventName, Entry entry);
    std::vector<Entry> Snapshot(std::string_view eventName) const;

    std::map<std::string, std::vector<Entry>, std::less<>> listeners_;
    Token nextToken_ = 1;
};

}  // namespace aq
