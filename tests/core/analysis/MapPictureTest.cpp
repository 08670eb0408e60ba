/*
 * Renders the memory map of the analysis fixture as SVG with map_svg and parses the text back with
 * pugixml. It checks that the result is well-formed, carries the SVG namespace, and keeps a title
 * whose <, >, & and quotes survive escaping. It also checks that every legend colour appears as a
 * rect fill with its legend text, and that colour_of gives sample positions the colour their rows
 * call for.
 */
#include "core/analysis/MapPicture.h"
#include "core/analysis/MemoryUseReader.h"
#include "core/language/LangTable.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <set>

namespace fs = std::filesystem;
using namespace cx;

namespace {

const fs::path Fixtures = fs::path(CX_FIXTURES_DIR) / "analysis";

TEST(MapPicture, IsAnSvgWithEveryColourInUseTheEscapedTitleAndTheLegend) {
    LangTable lang;
    lang.Load_Default_Table();
    const MemoryMap map(read_memory_use(Fixtures / "small"));
    const std::string svg = map_svg(map, lang, "Plant <A> & \"B\"");

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(svg.c_str())) << svg.substr(0, 200);
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(root.name(), "svg");
    EXPECT_STREQ(root.attribute("xmlns").value(), "http://www.w3.org/2000/svg");
    EXPECT_STREQ(root.child("text").text().get(), "Plant <A> & \"B\"");

    std::set<std::string> fills, texts;
    for (const pugi::xpath_node& n : doc.select_nodes("//rect")) fills.insert(n.node().attribute("fill").value());
    for (const pugi::xpath_node& n : doc.select_nodes("//text")) texts.insert(n.node().text().get());
    for (MapColour c : Map_Legend) {
        EXPECT_TRUE(fills.count(css_colour(c))) << css_colour(c);
        EXPECT_TRUE(texts.count(lang.text(legend_text(c)))) << lang.text(legend_text(c));
    }
    EXPECT_TRUE(texts.count("5900"));

    // These are the same fixture rows seen in the text form of map: 10 carries a data path, 20
    // holds KNX bits alone, and 3000 is a PDO byte out of reach.
    EXPECT_EQ(colour_of(map, 10), MapColour::Path);
    EXPECT_EQ(colour_of(map, 30), MapColour::Conflict);
    EXPECT_EQ(colour_of(map, 20), MapColour::KNX);
    EXPECT_EQ(colour_of(map, 12), MapColour::CANopen);
    EXPECT_EQ(colour_of(map, 3000), MapColour::Unreachable);
    EXPECT_EQ(colour_of(map, 13), MapColour::Free);
}

}  // namespace
