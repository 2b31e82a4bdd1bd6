#pragma once

#include <CLI/CLI.hpp>

/// Accepts a whole number of at least `lowest` that fits an int, and says so in words otherwise
/// ("must be a whole number of 1 or more").
CLI::Validator countAtLeast(int lowest);
