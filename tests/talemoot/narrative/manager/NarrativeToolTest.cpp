/*
 * Checks how codes in square brackets are replaced by values of the narrative record. ReplaceCodes
 * is given only the text, so the fixture first makes a record with NewGame and fills it, and the
 * two meet through the shared current record. A separate test covers the defaults when no record
 * was made.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "talemoot/narrative/manager/NarrativeTool.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "tests/talemoot/narrative/fixtures/NarrativeFolder.h"

namespace Talemoot {
namespace {

struct CodeCase {
    const char* text;
    const char* shown;
    // GoogleTest calls this to show the input text in a failure instead of the struct's raw bytes.
    friend void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.text; }
};

class TextCodes : public ::testing::TestWithParam<CodeCase> {
protected:
    fixtures::NarrativeFolder folder;
    TextCodes() {
        NarrativeData* record = NarrativeData::NewGame("player");
        record->SetCustomInt("gold", 5);
        record->SetCustomFloat("speed", 1.5f);
        record->SetCustomString("name", "Wren");
        // In "[s:echo] [i:gold]" the echo goes in first and its own "[i:gold]" is then replaced
        // too. In the other order gold is already done, so the inserted code stays as text.
        record->SetCustomString("echo", "[i:gold]");
    }
};

TEST_P(TextCodes, ShowTheSavedValues) { EXPECT_EQ(NarrativeTool::ReplaceCodes(GetParam().text), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(
    Codes, TextCodes,
    ::testing::Values(CodeCase{"You have [i:gold] coins", "You have 5 coins"},
                      CodeCase{"You have [i:silver] coins", "You have 0 coins"},
                      CodeCase{"[I:gold] and [i:gold]", "5 and 5"},
                      CodeCase{"Speed [f:speed], [f:none]", "Speed 1.5, 0"},
                      CodeCase{"Hi [s:name][s:none]!", "Hi Wren!"},
                      CodeCase{"[x:gold] gone", " gone"},
                      CodeCase{"[ab:gold] [i:] [i gold] stay", "[ab:gold] [i:] [i gold] stay"},
                      CodeCase{"No codes", "No codes"},
                      CodeCase{"x[[i:gold]] and [i:gold", "x[5] and [i:gold"},
                      // A saved string holding a later code is replaced as well.
                      CodeCase{"[s:echo] [i:gold]", "5 5"},
                      CodeCase{"[i:gold] [s:echo]", "5 [i:gold]"}));

TEST(TextCodesWithoutRecord, ShowTheDefaults) {
    fixtures::NarrativeFolder folder;
    EXPECT_EQ(NarrativeTool::ReplaceCodes("[i:a] [f:b] [s:c]."), "0 0 .");
    // A fragment with no colon and no id gives an empty string, not the 0 of a number code.
    EXPECT_EQ(NarrativeTool::GetCodeValue("[i"), "");
}

}  // namespace
}  // namespace Talemoot
