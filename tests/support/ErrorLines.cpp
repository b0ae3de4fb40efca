#include "tests/support/ErrorLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"

namespace test_support {

namespace {

struct CheckState {
    std::string test;
    std::vector<std::string> expected;
    size_t checked = 0;
};

CheckState& State() {
    static CheckState state;
    return state;
}

std::string RunningTest() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

// Forgets what an earlier test expected; true when the running test is new to the check.
bool Follow() {
    CheckState& s = State();
    const std::string test = RunningTest();
    if (s.test == test) return false;
    s = CheckState{test, {}, 0};
    return true;
}

bool Expected(const std::string& text) {
    const auto& expected = State().expected;
    return std::any_of(expected.begin(), expected.end(),
                       [&text](const std::string& fragment) { return text.find(fragment) != std::string::npos; });
}

}  // namespace

void ExpectErrorLine(std::string fragment) {
    Follow();
    State().expected.push_back(std::move(fragment));
}

bool BeginErrorLineCheck() {
    if (RunningTest().empty()) return false;
    const bool startCapture = !engine::Log::IsCapturing();
    if (startCapture) {
        engine::Log::ClearCaptured();
        engine::Log::StartCapture();
    }
    if (Follow() || startCapture) State().checked = engine::Log::Captured().size();
    return startCapture;
}

void FailOnUnexpectedErrorLines() {
    if (RunningTest().empty()) return;
    Follow();
    CheckState& s = State();
    const std::vector<engine::LogLine> lines = engine::Log::Captured();
    // The captured lines were cleared since the last check.
    if (lines.size() < s.checked) s.checked = 0;
    for (size_t i = s.checked; i < lines.size(); ++i) {
        if (lines[i].level == engine::LogLevel::Error && !Expected(lines[i].text))
            ADD_FAILURE() << "Unexpected error line: " << lines[i].text;
    }
    s.checked = lines.size();
}

}  // namespace test_support
