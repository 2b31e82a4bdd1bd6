#pragma once

#include <memory>

namespace game {

/// The current() and install() of a link a lower subsystem owns and an upper one implements: the
/// installed implementation serves for the rest of the run, and until one is installed (or after
/// nullptr is) the link's own `Link::none()` answers.
template <class Link>
class InstalledLink {
public:
    /// The installed implementation, or the one without the upper side.
    static Link& current() {
        Link* link = slot().get();
        return link != nullptr ? *link : Link::none();
    }
    /// Installs an implementation for the rest of the run (nullptr goes back to none).
    static void install(std::unique_ptr<Link> link) { slot() = std::move(link); }

private:
    static std::unique_ptr<Link>& slot() {
        static std::unique_ptr<Link> s_installed;
        return s_installed;
    }
};

}  // namespace game
