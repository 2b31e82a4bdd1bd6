/*
 * Settles which data folder a run uses and keeps `m_paths` empty if it could not be made.
 */
#include "app/run_folders.h"

#include <filesystem>

#include "engine/core/log.h"

RunFolders::RunFolders(const CommonOptions& options, const std::string& prefix, Save save) {
    std::filesystem::path dataDir = options.dataDir;
    // A folder named on the command line wins even for a fresh run, so no temporary one is made.
    if (dataDir.empty() && save == Save::Fresh) {
        m_temporary = std::make_unique<TemporaryDataDir>(prefix);
        if (m_temporary->path().empty()) {
            engine::Log::error("Cannot create a temporary data folder");
            return;
        }
        dataDir = m_temporary->path();
    }
    engine::io::Paths paths(options.assetDir, dataDir);
    if (paths.ensureDataDir()) {
        m_paths = std::move(paths);
    }
}
