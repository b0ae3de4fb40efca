// Outside JSON nested deeper than anything the game writes is refused before it is walked.
#include <gtest/gtest.h>

#include <string>

#include "core/JsonRead.h"
#include "core/localization/LocalizationTable.h"
#include "core/remote/RcRecords.h"
#include "gameplay/data/CircleData.h"
#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"
#include "platform/services/ServiceScript.h"
#include "platform/services/firebase/RemoteConfig.h"

using engine::Log;
namespace JsonInput = engine::JsonInput;

namespace {

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JsonInput, DepthCountsBracketsOutsideStringsOnly) {
    struct Case {
        std::string text;
        bool within;
    };
    const Case cases[] = {
        {Nested(JsonInput::kMaxDepth), true},
        {Nested(JsonInput::kMaxDepth + 1), false},
        {R"({"a": ")" + std::string(500, '[') + R"("})", true},
        {R"({"a": "\"" )" + std::string(500, '{'), false},  // an escaped quote does not end the string
        {R"(["\\")" + std::string(500, '['), false},         // an escaped backslash does
        {std::string(1000, ']') + Nested(10), true},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonInput::WithinDepth(c.text), c.within) << c.text.substr(0, 40);
}

// A deep value, as a hostile server, cache or script would send it: every reader refuses it
// with a line and none walks it (a walk of this depth overflows the stack).
TEST(JsonInput, EveryReaderRefusesADeepDocument) {
    const std::string deep = Nested(150000);
    const std::string deepValue = R"({"torvane_apple_data": )" + deep + "}";
    Log::StartCapture();
    Log::ClearCaptured();
    EXPECT_FALSE(engine::services::RemoteConfig::ParseServerValues(deepValue));
    EXPECT_TRUE(Log::Contains("nested deeper than 64 levels"));

    std::string error;
    EXPECT_FALSE(engine::services::ServiceScript::Parse(R"({"admob": {"load": {"outcome": )" + deep + "}}}", &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);

    EXPECT_FALSE(CircleData::Parse(R"({"easy": )" + deep + "}"));
    EXPECT_TRUE(LocalizationTable::Parse(R"({"allText": )" + deep + "}").allText.empty());
    EXPECT_THROW(JsonRead::Parse<ItemUnlock>(deep), std::invalid_argument);
    Log::StopCapture();
}

}  // namespace
