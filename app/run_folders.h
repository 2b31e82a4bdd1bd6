#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/common_options.h"
#include "app/temporary_data_dir.h"
#include "engine/io/paths.h"

/// The asset and data folders of one run of a command. The data folder is the one the command line
/// names; without one, a run that must repeat exactly (`Save::Fresh`) plays on a new save in a temporary
/// folder that goes when the run ends, and any other run uses the per-user folder.
class RunFolders {
public:
    enum class Save { Fresh, PerUser };

    /// `prefix` names the temporary folder, as "stillshot-run".
    RunFolders(const CommonOptions& options, const std::string& prefix, Save save);

    /// The run's folders; nothing when its data folder could not be made (the log says why).
    const std::optional<engine::io::Paths>& paths() const { return m_paths; }

private:
    std::unique_ptr<TemporaryDataDir> m_temporary;
    std::optional<engine::io::Paths> m_paths;
};
