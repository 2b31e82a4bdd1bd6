#pragma once

#include <memory>

namespace game {

/// The slot behind a link's current() and install(): it holds the implementation the upper side
/// installed for the rest of the run, and hands out one `Fallback` (the link's behaviour with nothing
/// installed) until then or after nullptr is installed.
template <class Link, class Fallback>
class InstalledLink {
public:
    static Link& current() {
        static Fallback s_none;
        Link* link = slot().get();
        return link != nullptr ? *link : s_none;
    }
    static void install(std::unique_ptr<Link> link) { slot() = std::move(link); }

private:
    static std::unique_ptr<Link>& slot() {
        static std::unique_ptr<Link> s_installed;
        return s_installed;
    }
};

}  // namespace game
