/*
 * Converts between bytes and CSV records. It decodes the bytes to UTF-8 text, guesses the
 * separator from the first records, splits records into fields within limits while collecting
 * problems, and writes fields with quoting where needed. CsvReader keeps its position and line
 * number between next() calls, so each call gives one record with the line it starts on. CsvWriter
 * builds its output in one string and tracks where the current record starts, so that a record of
 * a single empty field is not written as a blank line.
 */
#include "core/interchange/Csv.h"

#include "core/interchange/CsvTexts.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"
#include "core/shell/TextHelpers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace cx {

namespace {

// The order matters in detect_separator: on equal counts the earlier candidate is kept, because
// only a strictly greater count replaces it.
constexpr std::array<CsvSeparator, 3> Candidates = {CsvSeparator::Tab, CsvSeparator::Semicolon,
                                                    CsvSeparator::Comma};

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// Removes a partial UTF-8 sequence left at the end by a cut.
void trim_partial_sequence(std::string& s) {
    size_t end = s.size();
    size_t back = 0;
    // Counts the continuation bytes (10xxxxxx) at the end, at most four.
    while (back < 4 && end > back &&
           (static_cast<unsigned char>(s[end - 1 - back]) & 0xC0) == 0x80)
        ++back;
    // A string made only of continuation bytes is left as it is.
    if (end == back) return;
    const auto lead = static_cast<unsigned char>(s[end - 1 - back]);
    // The sequence length follows from the lead byte; a stray byte gets length 1.
    size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // Example: "\xC3" cut from "é" has back 0 and len 2, so the lead byte is removed. A whole
    // "\xC3\xA9" has back 1 and len 2, so it is kept.
    if (back + 1 < len) s.resize(end - 1 - back);
}

}  // namespace

char separator_char(CsvSeparator separator) {
    switch (separator) {
        case CsvSeparator::Comma: return ',';
        case CsvSeparator::Semicolon: return ';';
        case CsvSeparator::Tab: return '\t';
    }
    return ',';
}

const char* separator_name(CsvSeparator separator) {
    switch (separator) {
        case CsvSeparator::Comma: return "comma";
        case CsvSeparator::Semicolon: return "semicolon";
        case CsvSeparator::Tab: return "tab";
    }
    return "comma";
}

std::optional<CsvSeparator> separator_from_name(std::string_view name) {
    for (CsvSeparator s : Candidates)
        if (same_ignoring_case(name, separator_name(s))) return s;
    return std::nullopt;
}

DecodedText decode_csv_bytes(std::string_view bytes) {
    // Texts that begin with a UTF-8 or UTF-16 byte order mark go to decode_text_file.
    if (bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
        bytes.starts_with("\xFE\xFF"))
        return decode_text_file(bytes);
    DecodedText d;
    std::string utf8 = decode_utf8(bytes);
    // When decode_utf8 gives back the bytes unchanged, the text is taken as UTF-8; otherwise the
    // bytes are decoded as Windows-1252.
    if (utf8 == bytes) {
        d.encoding = TextEncoding::Utf8;
        d.text = std::move(utf8);
    } else {
        d.encoding = TextEncoding::Windows1252;
        d.text = decode_windows1252(bytes);
    }
    return d;
}

CsvSeparator detect_separator(std::string_view text) {
    // Looks at no more than 5 records within the first 64 KiB.
    constexpr int Records = 5;
    constexpr size_t Scan_Limit = 1 << 16;
    std::array<std::array<int, 3>, Records> counts{};
    int records = 0;
    bool quoted = false, in_record = false;
    const size_t n = std::min(text.size(), Scan_Limit);
    for (size_t i = 0; i < n && records < Records; ++i) {
        const char c = text[i];
        // A doubled quote toggles twice and so stays inside. Separators inside quotes are not
        // counted, and line ends inside quotes do not end a record.
        if (c == '"') {
            quoted = !quoted;
            in_record = true;
        } else if (is_line_end(c) && !quoted) {
            // Blank lines are not counted as records.
            if (in_record) ++records;
            in_record = false;
        } else {
            in_record = true;
            if (quoted) continue;
            for (size_t k = 0; k < Candidates.size(); ++k)
                if (c == separator_char(Candidates[k])) ++counts[static_cast<size_t>(records)][k];
        }
    }
    // A last record without a line end still counts.
    if (in_record && records < Records) ++records;
    if (records == 0) return CsvSeparator::Comma;

    // A separator that splits every record into the same number of fields is the one; among
    // several, the one that splits most.
    int best = -1, best_count = 0;
    // Example: semicolon counts 3, 3, 3 and comma counts 1, 2, 0 over three records; only the
    // semicolon is steady, so it wins.
    for (size_t k = 0; k < Candidates.size(); ++k) {
        const int first = counts[0][k];
        if (first == 0) continue;
        bool steady = true;
        for (int r = 1; r < records; ++r) steady = steady && counts[static_cast<size_t>(r)][k] == first;
        if (steady && first > best_count) {
            best = static_cast<int>(k);
            best_count = first;
        }
    }
    // No separator is steady: the one seen most often in the first record is taken.
    if (best < 0) {
        for (size_t k = 0; k < Candidates.size(); ++k) {
            if (counts[0][k] > best_count) {
                best = static_cast<int>(k);
                best_count = counts[0][k];
            }
        }
    }
    // No candidate appears at all: comma.
    return best < 0 ? CsvSeparator::Comma : Candidates[static_cast<size_t>(best)];
}

std::string describe(const CsvProblem& problem, const LangTable& lang) {
    switch (problem.kind) {
        case CsvProblem::Unterminated_Quote: return lang.text(Text_Csv_Unterminated_Quote);
        case CsvProblem::Text_After_Quote: return lang.text(Text_Csv_Text_After_Quote);
        case CsvProblem::Field_Too_Long:
            // The limit is filled into the language text.
            return fill_in(lang.text(Text_Csv_Field_Too_Long), {std::to_string(problem.limit)});
        case CsvProblem::Too_Many_Fields:
            return fill_in(lang.text(Text_Csv_Too_Many_Fields), {std::to_string(problem.limit)});
    }
    return {};
}

CsvReader::CsvReader(std::string_view text, CsvSeparator separator, CsvLimits limits)
    : text_(text), separator_(separator_char(separator)), limits_(limits) {}

bool CsvReader::next(CsvRecord& record) {
    const size_t n = text_.size();
    // Skip lines without any character.
    while (pos_ < n && is_line_end(text_[pos_])) {
        if (text_[pos_] == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }
    if (pos_ >= n) return false;

    record.line = line_;
    record.fields.clear();
    record.problems.clear();
    const char sep = separator_;
    // A space or tab that is itself the separator is not a blank: with Tab only spaces are
    // skipped.
    auto is_blank = [sep](char c) { return (c == ' ' || c == '\t') && c != sep; };

    std::string field;
    bool too_long = false;
    auto append = [&](std::string_view part) {
        if (too_long) return;
        // room is what is left below max_field_bytes. Text past it is dropped, but parsing goes
        // on, so the position stays right. Example: limit 10, field 8 and part 5 give room 2; 2
        // bytes are appended, a cut UTF-8 sequence is removed, and the field is marked too long.
        const size_t room = limits_.max_field_bytes - std::min(field.size(), limits_.max_field_bytes);
        if (part.size() > room) {
            field.append(part.substr(0, room));
            trim_partial_sequence(field);
            too_long = true;
        } else {
            field.append(part);
        }
    };
    // Counts the line ends inside a quoted part, CR LF being one.
    auto count_lines = [&](std::string_view part) {
        for (size_t i = 0; i < part.size(); ++i) {
            // A lone CR counts as a line end; in CR LF only the LF counts.
            if (part[i] == '\n') ++line_;
            else if (part[i] == '\r' && (i + 1 >= part.size() || part[i + 1] != '\n')) ++line_;
        }
    };
    // Reads unquoted text up to the next separator or line end.
    auto read_plain = [&] {
        size_t stop = pos_;
        while (stop < n && text_[stop] != sep && !is_line_end(text_[stop])) ++stop;
        append(text_.substr(pos_, stop - pos_));
        pos_ = stop;
    };

    int field_number = 0;
    bool too_many = false;
    for (;;) {
        ++field_number;
        field.clear();
        too_long = false;
        // Taken before a quoted part can cross lines, so the field's problems point at the line
        // where it starts.
        const int field_line = line_;
        bool unterminated = false;

        size_t p = pos_;
        while (p < n && is_blank(text_[p])) ++p;
        if (p < n && text_[p] == '"') {
            pos_ = p + 1;
            for (;;) {
                const size_t q = text_.find('"', pos_);
                // No closing quote: the rest of the text becomes the field and the reader stops at
                // the end.
                if (q == std::string_view::npos) {
                    const std::string_view rest = text_.substr(pos_);
                    count_lines(rest);
                    append(rest);
                    pos_ = n;
                    unterminated = true;
                    break;
                }
                const std::string_view part = text_.substr(pos_, q - pos_);
                count_lines(part);
                append(part);
                // A doubled quote inside quotes gives one quote and the quoted part goes on.
                if (q + 1 < n && text_[q + 1] == '"') {
                    append("\"");
                    pos_ = q + 2;
                    continue;
                }
                pos_ = q + 1;
                break;
            }
            if (!unterminated) {
                while (pos_ < n && is_blank(text_[pos_])) ++pos_;
                if (pos_ < n && text_[pos_] != sep && !is_line_end(text_[pos_])) {
                    record.problems.push_back({CsvProblem::Text_After_Quote, line_, field_number, 0});
                    read_plain();
                }
            }
        } else {
            read_plain();
        }

        // At most one of these two is reported per field, and an unterminated quote takes
        // precedence.
        if (unterminated)
            record.problems.push_back({CsvProblem::Unterminated_Quote, field_line, field_number, 0});
        else if (too_long)
            record.problems.push_back(
                {CsvProblem::Field_Too_Long, field_line, field_number, limits_.max_field_bytes});
        // Fields past max_fields are dropped; each record reports Too_Many_Fields once.
        if (record.fields.size() < limits_.max_fields) {
            record.fields.push_back(std::move(field));
        } else if (!too_many) {
            too_many = true;
            record.problems.push_back(
                {CsvProblem::Too_Many_Fields, field_line, field_number, limits_.max_fields});
        }

        if (pos_ >= n) return true;
        const char c = text_[pos_];
        // A trailing separator gives an empty last field: "a,b," reads as a, b and "".
        if (c == sep) {
            ++pos_;
            continue;
        }
        // A line end closes the record.
        if (c == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
        return true;
    }
}

CsvWriter::CsvWriter(CsvSeparator separator, bool byte_order_mark)
    : separator_(separator_char(separator)) {
    // record_start_ is set after the byte order mark, so the first record's empty-field test does
    // not see it.
    if (byte_order_mark) out_ = "\xEF\xBB\xBF";
    record_start_ = out_.size();
}

void CsvWriter::field(std::string_view value) {
    if (!first_in_record_) out_ += separator_;
    // A field is quoted when it holds the separator, a quote, CR or LF, or begins or ends with a
    // space or tab: " a" is written as "\" a\"".
    const bool quote =
        value.find_first_of(std::string{separator_, '"', '\r', '\n'}) != std::string_view::npos ||
        (!value.empty() && (value.front() == ' ' || value.front() == '\t' ||
                            value.back() == ' ' || value.back() == '\t'));
    if (quote) {
        out_ += '"';
        for (const char c : value) {
            // Quotes inside are doubled: He said "hi" becomes "He said ""hi""".
            if (c == '"') out_ += '"';
            out_ += c;
        }
        out_ += '"';
    } else {
        out_.append(value);
    }
    first_in_record_ = false;
}

void CsvWriter::end_record() {
    // A record of one empty field would be an empty line, which readers skip.
    if (!first_in_record_ && out_.size() == record_start_) out_ += "\"\"";
    out_ += "\r\n";
    first_in_record_ = true;
    // The next record starts after the CR LF.
    record_start_ = out_.size();
}

}  // namespace cx
