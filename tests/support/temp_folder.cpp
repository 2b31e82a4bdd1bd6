/*
 * Makes the folder's name from the running test's suite and name plus the label, lets mkdtemp
 * create it, and deletes it in the destructor.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <cctype>
#include <cerrno>
#include <stdexcept>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace test_support {

namespace {

// Test names of parameterised suites hold '/', and labels may hold anything: the folder's name keeps
// letters, digits, '-' and '_' only.
void appendPart(std::string& name, std::string_view part) {
    if (part.empty()) {
        return;
    }
    name += '-';
    for (char c : part) {
        // isalnum is undefined for most negative values, which a plain char can hold.
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' ? c : '-';
    }
}

}  // namespace

TempFolder::TempFolder(std::string_view label) {
    std::string name = "stillshot";
    if (const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        appendPart(name, test->test_suite_name());
        appendPart(name, test->name());
    }
    appendPart(name, label);
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    // mkdtemp writes the real name over the X's, so on success `pattern` is the folder's path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace test_support
