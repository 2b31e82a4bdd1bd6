#pragma once

#include "app/common_options.h"
#include "engine/io/paths.h"

/// What `stillshot run` and `stillshot bot` set up before their engine exists: the stored preferences
/// of the data folder, the seed (fixed, so a run repeats exactly, unless the command line sets one) and
/// every engine and game component type in the registry.
void prepareHeadlessRun(const CommonOptions& options, const engine::io::Paths& paths);
