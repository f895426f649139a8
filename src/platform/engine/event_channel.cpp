/*
 * Keeps a list of listeners per event name and calls them synchronously from a copy of that list.
 * An entry shares its alive flag with its copies, so a subscription dropped in the middle of a
 * broadcast is also silenced in the copy being walked. Both Subscribe forms go through Add, which
 * issues the token that Unsubscribe later searches for.
 */
#include "platform/engine/event_channel.hpp"

namespace aq {

EventChannel& EventChannel::Instance() {
    static EventChannel channel;
    return channel;
}

EventChannel::Token EventChannel::Add(std::string_view eventName, Entry entry) {
    entry.token = nextToken_++;
    // Held by pointer so that copies made by Snapshot see it turn false even after this entry is
    // erased.
    entry.alive = std::make_shared<bool>(true);
    const Token t = entry.token;
    listeners_[std::string(eventName)].push_back(std::move(entry));
    return t;
}

EventChannel::Token EventChannel::Subscribe(std::string_view eventName, Listener0 listener) {
    Entry e;
    e.noArgument = std::move(listener);
    return Add(eventName, std::move(e));
}

EventChannel::Token EventChannel::Subscribe(std::string_view eventName, Listener1 listener) {
    Entry e;
    e.withArgument = std::move(listener);
    return Add(eventName, std::move(e));
}

void EventChannel::Unsubscribe(Token token) {
    // Tokens are unique across event names, so the search may stop at the first match; an unknown
    // token changes nothing.
    for (auto& [name, entries] : listeners_) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->token == token) {
                *it->alive = false;
                entries.erase(it);
                return;
            }
        }
    }
}

std::vector<EventChannel::Entry> EventChannel::Snapshot(std::string_view eventName) const {
    auto it = listeners_.find(eventName);
    if (it == listeners_.end()) {
        return {};
    }
    return it->second;
}

void EventChannel::Broadcast(std::string_view eventName) {
    // A copy: handlers may subscribe or unsubscribe while we walk.
    for (const Entry& e : Snapshot(eventName)) {
        if (*e.alive && e.noArgument) {
            e.noArgument();
        }
    }
}

void EventChannel::Broadcast(std::string_view eventName, const std::string& argument) {
    for (const Entry& e : Snapshot(eventName)) {
        if (*e.alive && e.withArgument) {
            e.withArgument(argument);
        }
    }
}

std::size_t EventChannel::ListenerCount(std::string_view eventName) const {
    auto it = listeners_.find(eventName);
    return it == listeners_.end() ? 0 : it->second.size();
}

void EventChannel::Clear() {
    for (auto& [name, entries] : listeners_) {
        for (Entry& e : entries) {
            *e.alive = false;
        }
    }
    // nextToken_ keeps counting, so a token from before Clear does not match a later subscription.
    listeners_.clear();
}

}  // namespace aq
