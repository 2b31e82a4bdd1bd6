/*
 * Opens a desktop session that runs without a person: it turns the caller's UnattendedSession into
 * session options, opens the window, installs the custom missions, then loads the scene and plays
 * the script. The order matters, since the scene and the script both run on an engine that already
 * has the missions. Each failure is a null return with a non-zero exit code.
 */
#include "app/unattended_session.h"

#include <fmt/format.h>

#include "app/custom_mission_setup.h"
#include "hosts/desktop/session_script.h"

CLI::Validator windowSizeValidator() {
    // A CLI11 validator accepts the value by returning an empty string; other text is the error
    // shown.
    return CLI::Validator(
        [](std::string& text) {
            return hosts::desktop::parseWindowSize(text) ? std::string()
                                                         : "must be WIDTHxHEIGHT, as 1280x720";
        },
        "WxH");
}

std::unique_ptr<hosts::desktop::DesktopSession> openUnattendedSession(const CommonOptions& options,
                                                                      const engine::io::Paths& paths,
                                                                      const UnattendedSession& run,
                                                                      int& exitCode) {
    hosts::desktop::SessionOptions session(paths);
    session.seed = options.seed.value_or(0);
    session.window.size = run.size;
    session.window.hidden = run.hidden;
    // Frames follow one another as fast as they are drawn: no waiting for the display.
    session.window.vsync = false;
    session.sound = false;
    session.settings = false;
    session.services = false;
    session.readablePixels = run.readablePixels;
    // Failure is assumed until the end, so the early returns give 1 unless the script supplies its
    // own code.
    exitCode = 1;
    std::string problem;
    std::unique_ptr<hosts::desktop::DesktopSession> desktop =
        hosts::desktop::DesktopSession::open(session, problem);
    if (desktop != nullptr) {
        installCustomMissions(desktop->engine(), paths, customMissionFolders(options, paths));
    }
    // The null test comes first, so loadScene is not reached without a session. Whichever step
    // failed has filled `problem`.
    if (desktop == nullptr || (!run.scene.empty() && !desktop->loadScene(run.scene, problem))) {
        fmt::print(stderr, "{}\n", problem);
        return nullptr;
    }
    if (!run.script.empty()) {
        if (int code = hosts::desktop::runSessionScriptFile(desktop->engine(), paths, options.frameSeconds(),
                                                            run.script);
            code != 0) {
            exitCode = code;
            return nullptr;
        }
    }
    exitCode = 0;
    return desktop;
}
