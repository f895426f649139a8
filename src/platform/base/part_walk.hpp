#pragma once
// The parts of a parts struct (the pointers a builder hands over), listed once beside its
// fields: `void Parts(PartWalk& walk) const` calls walk("name", field) for each field in turn,
// walk.Optional(...) for one that may stay unset, and walk("name", nested) for a nested parts
// struct. UnsetParts names the parts not set; ListedPartsSize adds up the fields the list
// names, so a test comparing it with sizeof notices a field left off the list.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace aq {

class PartWalk {
  public:
    template <typename P>
    void operator()(const char* name, P* const& part) {
        Add(name, part != nullptr, sizeof part);
    }
    template <typename P>
    void operator()(const char* name, const std::shared_ptr<P>& part) {
        Add(name, part != nullptr, sizeof part);
    }
    template <typename S>
    requires requires(const S& s, PartWalk& w) { s.Parts(w); }
    void operator()(const char* name, const S& parts) {
        const std::size_t outer = prefix_.size();
        prefix_ += name;
        prefix_ += '.';
        parts.Parts(*this);
        prefix_.resize(outer);
    }
    template <typename P>
    void Optional(const char*, P* const& part) {
        listedBytes_ += sizeof part;
    }

    const std::vector<std::string>& unset() const { return unset_; }
    std::size_t listedBytes() const { return listedBytes_; }

  private:
    void Add(const char* name, bool set, std::size_t bytes) {
        listedBytes_ += bytes;
        if (!set) {
            unset_.push_back(prefix_ + name);
        }
    }

    std::string prefix_;
    std::vector<std::string> unset_;
    std::size_t listedBytes_ = 0;
};

// The names of the parts of `parts` not set, nested ones as "outer.inner", in list order.
template <typename S>
std::vector<std::string> UnsetParts(const S& parts) {
    PartWalk walk;
    parts.Parts(walk);
    return walk.unset();
}

// The bytes of the fields `parts` lists: sizeof(S) when the list names every field.
template <typename S>
std::size_t ListedPartsSize(const S& parts) {
    PartWalk walk;
    parts.Parts(walk);
    return walk.listedBytes();
}

}  // namespace aq
