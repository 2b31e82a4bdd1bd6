#pragma once

#include <string>

#include <CLI/CLI.hpp>

/// The help of `stillshot` and its commands. A command's help lists, after its own options, the options
/// every command accepts (they belong to the top level, so CLI11 alone would leave them out).
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_footer(const CLI::App* app) const override;
};
