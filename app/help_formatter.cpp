#include "app/help_formatter.h"

#include <vector>

std::string HelpFormatter::make_footer(const CLI::App* app) const {
    const CLI::App* top = app;
    while (top->get_parent() != nullptr) {
        top = top->get_parent();
    }
    std::string common;
    if (top != app) {
        // Each command has a --help of its own; the rest of the top level's options are common to all.
        const CLI::Option* help = top->get_help_ptr();
        std::vector<const CLI::Option*> options = top->get_options(
            [help](const CLI::Option* option) { return option->nonpositional() && option != help; });
        common = make_group("Options every command accepts", false, options);
        // The group opens with an empty line, and one already follows the command's own options.
        if (!common.empty() && common.front() == '\n') {
            common.erase(0, 1);
        }
        common += "\n";
    }
    return common + CLI::Formatter::make_footer(app);
}
