/*
 * Checks the DPT size lookup and the reader of DPT texts against fixed expectations. The first
 * test compares the whole table from dpt_size_table with Verified. It then looks each main number
 * up through dpt_size_bits and lists main numbers that must have no size at all. The second test
 * feeds read_dpt the spellings found in exports and hand-edited files, and checks the main number
 * read, the disagreement flag and the text kept.
 */
#include "core/interchange/DptSize.h"

#include <gtest/gtest.h>

#include <map>

using namespace cx;

namespace {

// Every main number of the research table whose size two or more open implementations give
// alike, with that size in bits.
const std::map<int, int> Verified = {
    {1, 1},    {2, 2},    {3, 4},    {4, 8},    {5, 8},    {6, 8},    {7, 16},   {8, 16},
    {9, 16},   {10, 24},  {11, 24},  {12, 32},  {13, 32},  {14, 32},  {15, 32},  {16, 112},
    {17, 8},   {18, 8},   {19, 64},  {20, 8},   {21, 8},   {22, 16},  {29, 64},  {222, 48},
    {229, 48}, {232, 24}, {235, 48}, {237, 16}, {238, 8},  {242, 48}, {243, 64}, {249, 48},
    {250, 24}, {251, 48}, {252, 40}, {253, 32}, {254, 24},
};

TEST(DptSize, HoldsExactlyTheSizesTwoSourcesAgreeOn) {
    std::map<int, int> table;
    // Rebuilding the table as a map keyed by main number makes the comparison independent of the
    // table's order.
    for (const DptSize& d : dpt_size_table()) table[d.main] = d.bits;
    // Whole-map equality fails on an extra entry as well as on a missing one, so the table must
    // hold exactly the Verified numbers.
    EXPECT_EQ(table, Verified);
    // Streaming main into the failure names the number whose size differed.
    for (const auto& [main, bits] : Verified) EXPECT_EQ(dpt_size_bits(main), bits) << main;
    // One source only, or variable length: never a size.
    for (int main : {0, 23, 25, 26, 27, 28, 30, 206, 217, 219, 230, 234, 255, 999})
        EXPECT_EQ(dpt_size_bits(main), std::nullopt) << main;
}

TEST(DptSize, ReadsTheFormsExportsAndHandEditedFilesUse) {
    struct Case {
        const char* text;
        std::optional<int> main;
        bool disagree;
    };
    // Several tokens read as the first token's main number. tokens_disagree is set only when a
    // later token names another main number, as DPST-1-1 then DPST-5-1 does; a repeated identical
    // token is no disagreement. Empty, cut-off, non-numeric and overlong numbers read no main
    // number.
    const Case cases[] = {
        {"DPST-9-1", 9, false},       {"DPT-5", 5, false},          {"9.001", 9, false},
        {"9", 9, false},              {"DPT9.001", 9, false},       {"DPT 9.001", 9, false},
        {"dpt-5.001", 5, false},      {" DPST-20-1000 ", 20, false}, {"DPST-1-1 DPST-1-1", 1, false},
        {"DPST-1-1 DPST-5-1", 1, true}, {"DPST-1-1,DPT-9", 1, true}, {"", std::nullopt, false},
        {"DPST-", std::nullopt, false}, {"DPST-9-x", std::nullopt, false}, {"abc", std::nullopt, false},
        {"9.", std::nullopt, false},  {"99999999", std::nullopt, false},
    };
    for (const Case& c : cases) {
        const DptReading r = read_dpt(c.text);
        EXPECT_EQ(r.main, c.main) << c.text;
        EXPECT_EQ(r.tokens_disagree, c.disagree) << c.text;
    }
    // Leading blanks are dropped and the kept text holds DPST-9-1 once.
    EXPECT_EQ(read_dpt("  DPST-9-1 DPST-9-1").text, "DPST-9-1");
    // Input of blanks only keeps an empty text.
    EXPECT_EQ(read_dpt("   ").text, "");
}

}  // namespace
