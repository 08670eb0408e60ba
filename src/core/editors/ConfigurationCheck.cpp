/*
 * Runs the editors' checks over one configuration folder and gathers one DocumentCheck per file.
 * ParGen.xml is checked first, then each document from access_documents(), in that order. An
 * access document is loaded with the editor's load rules. Its findings become messages, and its
 * load report becomes notes about rows the editor would leave out or stop before. A cx::Error
 * thrown while one document is checked is caught in run and stored in that document's entry, so
 * the documents after it are still checked.
 */
#include "core/editors/ConfigurationCheck.h"

#include "core/editors/AccessTable.h"
#include "core/editors/ConfigurationTables.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/ParGenDocument.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"

namespace cx {

namespace {

// table indexes the document's editable tables through table_sections(). The page text is used
// when the section has one and it is non-empty; otherwise the section name is used.
std::string table_name(const DocumentSchema& s, int table, const LangTable& lang) {
    const TableSchema& t = s.sections[s.table_sections()[table]];
    std::string page = t.page_text ? lang.text(t.page_text) : std::string();
    return page.empty() ? t.section : page;
}

void check_access_document(const DocumentSchema& schema, const std::filesystem::path& file,
                           const LangTable& lang, DocumentCheck& out) {
    AccessDocument doc(schema);
    LoadReport report = doc.load(file);
    for (const Finding& f : doc.check()) out.failures.push_back(doc.message(f, lang));
    for (int t = 0; t < doc.table_count(); ++t) {
        const AccessTable& table = doc.table(t);
        const std::string name = table_name(schema, t, lang);
        // A note is added only for a table whose load left rows out.
        if (report.rows_left_out[t] > 0)
            out.notes.push_back(name + ": " + std::to_string(report.rows_left_out[t]) +
                                " rows beyond the table's " + std::to_string(table.row_count()) +
                                " rows are not loaded by the editor");
        // When the table end stops short of the loaded rows, the rows after it are reported. For
        // example, an end of 4 with 10 rows loaded names rows 5 to 10. key_column is counted from
        // 1, hence the - 1.
        if (table.table_end() < report.rows_loaded[t]) {
            const int end = table.table_end() + 1;
            const std::string key = table.schema().columns[table.schema().key_column - 1].name();
            out.notes.push_back(name + ": row " + std::to_string(end) + " has a blank " + key +
                                ", so rows " + std::to_string(end) + " to " +
                                std::to_string(report.rows_loaded[t]) +
                                " are neither checked nor saved by the editor");
        }
    }
}

}  // namespace

std::vector<DocumentCheck> check_configuration(const std::filesystem::path& folder,
                                               const LangTable& lang) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw Error("\"" + path_text(folder) + "\" is not a configuration folder");

    std::vector<DocumentCheck> out;
    // ec keeps exists() from throwing. A missing file leaves present false, and check is never
    // called.
    auto run = [&](const char* file_name, auto&& check) {
        DocumentCheck c;
        c.file_name = file_name;
        const std::filesystem::path file = folder / file_name;
        c.present = std::filesystem::exists(file, ec);
        if (c.present) {
            try {
                check(file, c);
            } catch (const Error& e) {
                c.error = e.what();
                // A document that throws keeps only its error: any failures or notes gathered
                // before the throw are dropped.
                c.failures.clear();
                c.notes.clear();
            }
        }
        out.push_back(std::move(c));
    };
    run(ParGen_File_Name, [&](const std::filesystem::path& file, DocumentCheck& c) {
        for (const ParGenFailure& f : check_pargen(load_pargen(file), lang))
            c.failures.push_back(f.message);
    });
    // s is captured by reference in the check lambda, which is safe only because run calls it
    // before the loop moves on.
    for (const DocumentSchema* s : access_documents())
        run(s->file_name.c_str(), [&](const std::filesystem::path& file, DocumentCheck& c) {
            check_access_document(*s, file, lang, c);
        });
    return out;
}

}  // namespace cx
