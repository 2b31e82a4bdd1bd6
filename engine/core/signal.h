#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// An ordered list of callbacks. Callbacks run in the order they were added; one may add or remove
/// callbacks (itself included) while the signal is being emitted.
template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    /// Adds a callback and returns its id for remove.
    int add(Callback callback) {
        int id = m_nextId++;
        m_entries.push_back({id, std::move(callback)});
        return id;
    }

    /// Removes a callback; returns false when no callback has this id.
    bool remove(int id) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->id == id) {
                m_entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }

    void emit(Args... args) const {
        // Work on a copy so a callback that changes the list does not invalidate the walk; a callback
        // removed during the walk still runs this time, as in most engines' event lists.
        std::vector<Entry> entries = m_entries;
        for (const Entry& entry : entries) {
            entry.callback(args...);
        }
    }
    void operator()(Args... args) const { emit(std::forward<Args>(args)...); }

private:
    struct Entry {
        int id;
        Callback callback;
    };
    std::vector<Entry> m_entries;
    int m_nextId = 1;
};

}  // namespace engine
