/*
 * Tests Conv_Version on texts answered by the update service, where -1 marks a text that holds no
 * usable version, and the enabling rules that tie the update check boxes to the update timer. Both
 * parts are table-driven.
 */
#include "core/shell/Version.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// name labels the generated test; text is the input; expected is Conv_Version's result, or -1 for
// a rejected text.
struct ConvCase {
    const char* name;
    std::string text;
    int expected;
};

// Makes gtest print the case as its quoted text instead of as raw bytes.
void PrintTo(const ConvCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ConvVersionTest : public testing::TestWithParam<ConvCase> {};

TEST_P(ConvVersionTest, ReadsTheVersionPart) {
    EXPECT_EQ(cx::Conv_Version(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// The cases fix the format: after the word and its blanks comes a digit, any one character, then
// three digits, and the value is the first digit times 1000 plus the three digits. So "VER. 1.234"
// gives 1234, while "10.000" fails because its third character is the point rather than a digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConvVersionTest,
    testing::Values(ConvCase{"ServiceAnswer", "VER. 1.234", 1234},
                    ConvCase{"BareVersion", "1.000", 1000},
                    ConvCase{"NoUpdateAnswer", "VER. 0.000", 0},
                    ConvCase{"BlanksAndControlsAroundPart", "VER.  \t2.500\r\n", 2500},
                    ConvCase{"TextAfterVersionIgnored", "VER. 1.234 beta", 1234},
                    ConvCase{"ThreeCharacters", "VER. 2.1", -1},
                    ConvCase{"TwoDigitsBeforePoint", "VER. 10.000", -1},
                    ConvCase{"PointNotChecked", "VER. 1,250", 1250},
                    ConvCase{"LetterAmongDigits", "VER. 1.2a4", -1},
                    ConvCase{"SignIsNoDigit", "VER. -.123", -1},
                    ConvCase{"Empty", "", -1},
                    ConvCase{"WordOnly", "VER.", -1}),
    [](const testing::TestParamInfo<ConvCase>& info) { return std::string(info.param.name); });

// The immediate check is offered only with both boxes ticked; unticking the internet box
// disables "check at start" without touching its own tick.
TEST(UpdateCheckBoxTest, EnablingFollowsBothBoxes) {
    // The two inputs followed by the two expected enable states.
    struct Row {
        bool internet, update, update_enabled, check_enabled;
    };
    // All four combinations of the two boxes.
    for (const Row& r : {Row{true, true, true, true}, Row{true, false, true, false},
                         Row{false, true, false, false}, Row{false, false, false, false}}) {
        const cx::ConnectionControls c = cx::Update_CheckBox(r.internet, r.update);
        EXPECT_EQ(c.update_enabled, r.update_enabled) << r.internet << r.update;
        EXPECT_EQ(c.check_enabled, r.check_enabled) << r.internet << r.update;
        // The update timer runs on the same condition as the immediate check.
        EXPECT_EQ(cx::update_timer_enabled(r.internet, r.update), r.check_enabled) << r.internet << r.update;
    }
}

}  // namespace
