// A list of listeners that interface controls call back (click, value changed, drag begin/end).
#pragma once
#include <functional>
#include <vector>

namespace engine {

/// Listeners run in the order they were added. Invoke works on a copy, so a listener may add or
/// remove listeners (or destroy the control) while it runs.
template <class... Args> class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    /// Returns an id for RemoveListener.
    int AddListener(Listener l) {
        listeners_.push_back({++nextId_, std::move(l)});
        return nextId_;
    }
    /// Unknown ids are ignored.
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

} // namespace engine
