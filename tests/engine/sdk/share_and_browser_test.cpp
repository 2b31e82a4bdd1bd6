/*
 * Checks how shared texts and web addresses are handed on to callbacks that the host supplies. The
 * callbacks here record what they receive and report success, so a test can compare what was
 * passed on with what was logged. The log capture has to exist before the call whose message it
 * should hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/sdk/browser.h"
#include "engine/sdk/local_share_sheet.h"
#include "tests/engine/sdk/sdk_fixture.h"
#include "tests/support/temp_folder.h"

namespace engine::sdk {
namespace {

TEST(LocalShareSheet, puts_the_text_on_the_clipboard_when_there_is_one_and_logs_the_share) {
    LocalShareSheet sheet;
    LogCapture log;
    sheet.share({"Hi", "Hi", "Come and play", {}});
    EXPECT_TRUE(log.has(LogLevel::Info, "Shared \"Hi\": Come and play"));

    std::vector<std::string> clipboard;
    // Set after the first share, so the recorded list holds the second text alone and the log line
    // gains its clipboard suffix.
    sheet.setClipboard([&](const std::string& text) {
        clipboard.push_back(text);
        return true;
    });
    sheet.share({"Hi", "Hi", "Come again", {}});
    EXPECT_EQ(clipboard, std::vector<std::string>{"Come again"});
    EXPECT_TRUE(log.has(LogLevel::Info, "Shared \"Hi\": Come again (copied to the clipboard)"));
    ASSERT_EQ(sheet.shared().size(), 2u);
    EXPECT_EQ(sheet.shared()[1].subject, "Hi");
}

TEST(LocalShareSheet, a_missing_attachment_is_left_out_and_an_existing_one_kept) {
    test_support::TempFolder folder;
    const auto picture = folder.path() / "shot.png";
    ASSERT_TRUE(io::writeText(picture, "png"));
    LocalShareSheet sheet;
    LogCapture log;
    sheet.share({"A", "A", "text", folder.path() / "nothing.png"});
    sheet.share({"B", "B", "text", picture});
    // The share itself still goes through without its file: both entries are recorded, the first
    // with an empty path.
    EXPECT_TRUE(sheet.shared()[0].attachment.empty());
    EXPECT_EQ(sheet.shared()[1].attachment, picture);
    EXPECT_TRUE(
        log.contains("the attachment " + (folder.path() / "nothing.png").string() + " does not exist"));
}

TEST(Browser, opens_only_web_addresses) {
    Browser browser;
    std::vector<std::string> opened;
    browser.setOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    LogCapture log;
    EXPECT_TRUE(browser.open("https://stillshot.example/privacy"));
    // Refused are another scheme, a script, a quote and a space after a valid beginning, and a
    // scheme with no host. The opener's list below shows that none of them got through.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "https://a.example/\" --x", "https://"}) {
        EXPECT_FALSE(browser.open(bad)) << bad;
    }
    EXPECT_EQ(opened, std::vector<std::string>{"https://stillshot.example/privacy"});
    EXPECT_TRUE(
        log.has(LogLevel::Error, "Browser: \"file:///etc/passwd\" is not a web address and was not opened"));
}

}  // namespace
}  // namespace engine::sdk
