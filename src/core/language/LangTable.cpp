/*
 * Keeps the numbered interface texts in a vector indexed by text number and fills it in two
 * passes. Load_Default_Table first writes the built-in English text at every number below
 * Text_Number_End. Then a language file read from disk overwrites the entries it sets.
 * Load_Language runs both passes in that order and, when no folder yields the named language,
 * retries with Default_Language. The defaults must come first, because size() is the bound the
 * parser gets for entry numbers.
 */
#include "core/language/LangTable.h"

#include "core/language/LanguageFile.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/PathText.h"
#include "core/shell/ShellState.h"

namespace cx {

const std::string& LangTable::text(int n) const {
    static const std::string none;
    // Every out-of-range number gets the same static empty string, so the returned reference stays
    // valid after the call.
    if (n < 0 || n >= size()) return none;
    return entries_[static_cast<size_t>(n)];
}

void LangTable::Load_Default_Table() {
    entries_.clear();
    entries_.reserve(Text_Number_End);
    for (int n = 0; n < Text_Number_End; ++n) entries_.emplace_back(default_text(n));
}

bool LangTable::Parse_Language_File(const std::filesystem::path& file) {
    std::string bytes;
    try {
        bytes = read_file(file);
    } catch (const Error&) {
        // The exception is turned into false and the table is left as it was, so apply_language
        // can move on to the next folder.
        return false;
    }
    apply(parse_language_file(bytes, size()));
    return true;
}

void LangTable::apply(const LanguageFileContent& content) {
    for (const LanguageSetting& s : content.settings) set(s.entry, s.text);
}

void LangTable::apply(LanguageFileContent&& content) {
    for (LanguageSetting& s : content.settings) set(s.entry, std::move(s.text));
}

void LangTable::set(int n, std::string text) {
    // Numbers 1200..1999 fall inside size() after Load_Default_Table but are still refused by
    // is_text_number.
    if (n < 0 || n >= size() || !is_text_number(n)) return;
    entries_[static_cast<size_t>(n)] = std::move(text);
}

namespace {

std::filesystem::path file_in(const std::filesystem::path& folder, const std::string& language_name) {
    return folder / path_from_text(language_name + ".lng");
}

// The user's file first; an unreadable one is passed over like a missing one.
bool apply_language(LangTable& table, const ShellState& state, const std::string& language_name) {
    for (const std::filesystem::path& folder : state.language_folders())
        if (table.Parse_Language_File(file_in(folder, language_name))) return true;
    return false;
}

}  // namespace

std::filesystem::path language_file(const ShellState& state, const std::string& language_name) {
    for (const std::filesystem::path& folder : state.language_folders()) {
        std::filesystem::path file = file_in(folder, language_name);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return file_in(state.Language_Folder, language_name);
}

void Load_Language(LangTable& table, ShellState& state) {
    table.Load_Default_Table();
    if (apply_language(table, state, state.Language_Name)) return;
    state.Language_Name = Default_Language;
    apply_language(table, state, state.Language_Name);
}

}  // namespace cx
