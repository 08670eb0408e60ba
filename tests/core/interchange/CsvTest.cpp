/*
 * Tests the CSV reader, writer, separator detection and byte decoding. Each next call on CsvReader
 * fills a CsvRecord with fields, its start line and any problems, and reading goes on after a
 * problem. CsvWriter builds text field by field, and end_record closes each record. The round-trip
 * test chains writer, decode_csv_bytes, detect_separator and reader.
 */
#include "core/interchange/Csv.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cx;
using ::testing::ElementsAre;

namespace {

using Fields = std::vector<std::string>;

struct Read {
    int line;
    Fields fields;
    bool operator==(const Read&) const = default;
};

// Lets gtest print a failing Read as its line and bracketed fields, which makes blanks and empty
// fields visible.
void PrintTo(const Read& r, std::ostream* os) {
    *os << "line " << r.line << ":";
    for (const std::string& f : r.fields) *os << " [" << f << "]";
}

std::vector<Read> read_all(std::string_view text, CsvSeparator sep = CsvSeparator::Comma,
                           CsvLimits limits = {}) {
    std::vector<Read> out;
    CsvReader reader(text, sep, limits);
    CsvRecord r;
    // The same record is reused for each call, so next must replace its fields and problems; every
    // record here must read without problems.
    while (reader.next(r)) {
        EXPECT_TRUE(r.problems.empty()) << "line " << r.line;
        out.push_back({r.line, r.fields});
    }
    return out;
}

struct ReaderCase {
    const char* name;
    std::string text;
    CsvSeparator sep;
    std::vector<Read> expected;
};

class CsvReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(CsvReaderCases, ReadsRecordsWithTheLineTheyStartOn) {
    const ReaderCase& c = GetParam();
    EXPECT_EQ(read_all(c.text, c.sep), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Csv, CsvReaderCases,
    ::testing::Values(
        ReaderCase{"plain_lf", "a,b,c\n1,2,3\n", CsvSeparator::Comma,
                   {{1, {"a", "b", "c"}}, {2, {"1", "2", "3"}}}},
        ReaderCase{"crlf_and_lone_cr_and_no_final_end", "a;b\r\n1;2\r3;4", CsvSeparator::Semicolon,
                   {{1, {"a", "b"}}, {2, {"1", "2"}}, {3, {"3", "4"}}}},
        ReaderCase{"quoted_separator_quote_and_line_breaks",
                   "\"x,y\",\"say \"\"hi\"\"\",\"one\r\ntwo\nthree\"\nnext,row,here\n",
                   CsvSeparator::Comma,
                   {{1, {"x,y", "say \"hi\"", "one\r\ntwo\nthree"}}, {4, {"next", "row", "here"}}}},
        ReaderCase{"empty_lines_skipped_but_counted", "\n\r\na\tb\n\n\nc\td\n", CsvSeparator::Tab,
                   {{3, {"a", "b"}}, {6, {"c", "d"}}}},
        ReaderCase{"empty_fields_and_trailing_separator", ";;\n\"\";x;\n", CsvSeparator::Semicolon,
                   {{1, {"", "", ""}}, {2, {"", "x", ""}}}},
        ReaderCase{"blanks_are_data_except_around_quotes", " a , \"b\" ,c \n", CsvSeparator::Comma,
                   {{1, {" a ", "b", "c "}}}},
        ReaderCase{"stray_quote_inside_plain_field_kept", "ab\"c,d\n", CsvSeparator::Comma,
                   {{1, {"ab\"c", "d"}}}},
        ReaderCase{"other_separators_are_text", "a,b;c\td\n", CsvSeparator::Semicolon,
                   {{1, {"a,b", "c\td"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, ReportsProblemsWithLineAndFieldAndGoesOn) {
    {   // The quote opened on line 2 is never closed: the rest of the text is that field.
        // The open quote swallows the rest of the text, so no third record follows.
        CsvReader reader("a,b\n1,\"open\nmore\n", CsvSeparator::Comma);
        CsvRecord r;
        ASSERT_TRUE(reader.next(r));
        ASSERT_TRUE(reader.next(r));
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems[0].kind, CsvProblem::Unterminated_Quote);
        EXPECT_EQ(r.problems[0].line, 2);
        EXPECT_EQ(r.problems[0].field, 2);
        EXPECT_FALSE(reader.next(r));
    }
    {   // Text after a closing quote: reported, the record keeps all its fields, the next one reads.
        CsvReader reader("\"a\"x;b\nc;d\n", CsvSeparator::Semicolon);
        CsvRecord r;
        ASSERT_TRUE(reader.next(r));
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_EQ(r.problems[0].kind, CsvProblem::Text_After_Quote);
        EXPECT_EQ(r.problems[0].field, 1);
        // Text after the closing quote is appended to the field.
        EXPECT_THAT(r.fields, ElementsAre("ax", "b"));
        ASSERT_TRUE(reader.next(r));
        EXPECT_TRUE(r.problems.empty());
        EXPECT_EQ(r.line, 2);
    }
}

TEST(CsvReader, BoundsFieldsAndFieldCountOfHugeLines) {
    // A 10 MB line, once as one field and once as millions of fields.
    const std::string huge_field = "h1,h2\nok," + std::string(10'000'000, 'x') + "\nlast,one\n";
    CsvReader reader(huge_field, CsvSeparator::Comma);
    CsvRecord r;
    ASSERT_TRUE(reader.next(r));
    ASSERT_TRUE(reader.next(r));
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].kind, CsvProblem::Field_Too_Long);
    EXPECT_EQ(r.problems[0].line, 2);
    EXPECT_EQ(r.problems[0].field, 2);
    // The field is cut to the limit, and reading resumes on the next line.
    EXPECT_EQ(r.fields[1].size(), CsvLimits{}.max_field_bytes);
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.line, 3);

    std::string many = "a\n";
    // This builds five million fields on one line; the reader keeps max_fields of them and names
    // the next field number.
    for (int i = 0; i < 5'000'000; ++i) many += "x,";
    CsvReader wide(many, CsvSeparator::Comma);
    ASSERT_TRUE(wide.next(r));
    ASSERT_TRUE(wide.next(r));
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].kind, CsvProblem::Too_Many_Fields);
    EXPECT_EQ(r.problems[0].field, static_cast<int>(CsvLimits{}.max_fields) + 1);
    EXPECT_EQ(r.fields.size(), CsvLimits{}.max_fields);
}

TEST(CsvReader, CutFieldStaysValidUtf8) {
    CsvLimits limits;
    limits.max_field_bytes = 4;
    // A 4-byte cut would end inside the multi-byte sequence starting at byte 4, so that sequence
    // is dropped and three bytes remain.
    CsvReader reader("abc\xC3\xA4\xC3\xA4\n", CsvSeparator::Comma, limits);
    CsvRecord r;
    ASSERT_TRUE(reader.next(r));
    EXPECT_EQ(r.fields[0], "abc");
}

TEST(CsvWriter, QuotesOnlyWhatNeedsItAndEndsRecordsWithCrLf) {
    CsvWriter w(CsvSeparator::Semicolon);
    // Quoting applies to the separator, a quote, a line break and leading or trailing blanks; a
    // comma is plain with semicolons, and an empty field is written as nothing.
    for (const char* f : {"plain", "a;b", "say \"hi\"", "two\nlines", " lead", "trail ", "a,b", ""})
        w.field(f);
    w.end_record();
    // A record of one empty field becomes a quoted empty string, since an empty line would be
    // skipped on reading.
    w.field("");
    w.end_record();
    EXPECT_EQ(w.text(),
              "\xEF\xBB\xBFplain;\"a;b\";\"say \"\"hi\"\"\";\"two\nlines\";\" lead\";\"trail \";a,b;\r\n"
              "\"\"\r\n");
}

TEST(CsvWriter, WhatItWritesReadsBackUnchanged) {
    const std::vector<Fields> records = {
        {"=1+1", "x;y,z\tw", "\"", "\r\n", "Grüße €", ""},
        {"", "", "", "", "", ""},
        {" ", "\t", "'", "a\rb", "\"\"", "end"},
    };
    for (CsvSeparator sep : {CsvSeparator::Comma, CsvSeparator::Semicolon, CsvSeparator::Tab}) {
        CsvWriter w(sep);
        for (const Fields& rec : records) {
            for (const std::string& f : rec) w.field(f);
            w.end_record();
        }
        const DecodedText text = decode_csv_bytes(w.text());
        EXPECT_EQ(detect_separator(text.text), sep);
        const std::vector<Read> back = read_all(text.text, sep);
        ASSERT_EQ(back.size(), records.size()) << separator_name(sep);
        for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(back[i].fields, records[i]);
    }
}

TEST(CsvSeparators, DetectedFromTheFirstRecordsOutsideQuotes) {
    struct Case {
        const char* text;
        CsvSeparator expected;
    };
    // Only separators outside quotes in the first records count, and a steady count wins:
    // semicolon appears once per line, commas 0 then 2 times. With no separator, detection falls
    // back to Comma.
    const Case cases[] = {
        {"a;b;c\n1;2;3\n", CsvSeparator::Semicolon},
        {"a\tb\tc\n", CsvSeparator::Tab},
        {"a,b\n", CsvSeparator::Comma},
        {"\"x;y;z\",b\n", CsvSeparator::Comma},                  // inside quotes does not count
        {"Name;Comment\nKitchen;hot, cold, warm\n", CsvSeparator::Semicolon},   // steady wins
        {"one column\n", CsvSeparator::Comma},
        {"", CsvSeparator::Comma},
    };
    for (const Case& c : cases) EXPECT_EQ(detect_separator(c.text), c.expected) << c.text;
    EXPECT_EQ(separator_from_name("Semicolon"), CsvSeparator::Semicolon);
    EXPECT_EQ(separator_from_name("TAB"), CsvSeparator::Tab);
    EXPECT_EQ(separator_from_name("pipe"), std::nullopt);
}

TEST(CsvDecoding, ByteOrderMarkThenValidUtf8ThenWindows1252) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        std::string text;
    };
    // A byte order mark selects UTF-8, which drops the mark, or a UTF-16 order. Without a mark,
    // valid UTF-8 is kept and other bytes are read as Windows-1252, and each result is given as
    // UTF-8.
    const Case cases[] = {
        {"\xEF\xBB\xBF" "K\xC3\xBC" "che", TextEncoding::Utf8, "K\xC3\xBC" "che"},
        {std::string("\xFF\xFEK\0\xFC\0", 6), TextEncoding::Utf16Le, "K\xC3\xBC"},
        {std::string("\xFE\xFF\0K\0\xFC", 6), TextEncoding::Utf16Be, "K\xC3\xBC"},
        {"K\xC3\xBC" "che \xE2\x82\xAC", TextEncoding::Utf8, "K\xC3\xBC" "che \xE2\x82\xAC"},
        {"K\xFC" "che \x80", TextEncoding::Windows1252, "K\xC3\xBC" "che \xE2\x82\xAC"},
        {"plain", TextEncoding::Utf8, "plain"},
    };
    for (const Case& c : cases) {
        const DecodedText d = decode_csv_bytes(c.bytes);
        EXPECT_EQ(d.encoding, c.encoding) << c.text;
        EXPECT_EQ(d.text, c.text);
    }
}

}  // namespace
