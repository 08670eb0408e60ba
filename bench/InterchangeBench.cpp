// Spreadsheet round trip of full tables, the cx4410-cli import process beside cat, and reading
// and mapping a group-address export of 10 000 addresses.
#include "core/editors/AccessTable.h"
#include "../tests/support/EnglishTexts.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/interchange/EtsImport.h"
#include "core/interchange/TableTransfer.h"
#include "core/language/LangTable.h"
#include "core/shell/FileSave.h"

#include "../tests/core/interchange/FullTables.h"
#include "../tests/support/TempDir.h"

#include <benchmark/benchmark.h>

#include "RunProcess.h"

namespace {

using cx::test::english;

// Export of a full table, then import of that text into the same document and writing the rows
// back, all in memory.
void round_trip(benchmark::State& state, const cx::DocumentSchema& schema, int table) {
    // The table is filled once before the loop, and each pass replaces it with its own exported
    // rows.
    cx::AccessDocument doc(schema);
    cx::test::fill_to_capacity(doc.table(table));
    for (auto _ : state) {
        // Semicolon separation here, while the export-only benchmark uses commas.
        const std::string csv = cx::export_table_csv(doc.table(table), cx::CsvSeparator::Semicolon);
        const cx::TableImport import =
            cx::read_table_csv(csv, doc, table, cx::ImportMode::Replace, english());
        // A failed read marks the run as failed, but the apply below still runs on the same pass.
        if (!import.ok()) state.SkipWithError("the table did not come back");
        cx::apply_table_import(import, doc.table(table), cx::ImportMode::Replace);
        // Reading cell (1, 1) after the apply keeps the round trip from being treated as unused.
        benchmark::DoNotOptimize(doc.table(table).text(1, 1).data());
    }
}

void BM_CsvRoundTripKnx512(benchmark::State& state) { round_trip(state, cx::knx_access_schema(), 0); }
BENCHMARK(BM_CsvRoundTripKnx512)->Unit(benchmark::kMillisecond);

void BM_CsvRoundTripSdoServer500(benchmark::State& state) { round_trip(state, cx::sdo_server_schema(), 0); }
BENCHMARK(BM_CsvRoundTripSdoServer500)->Unit(benchmark::kMillisecond);

void BM_CsvExportKnx512(benchmark::State& state) {
    cx::AccessDocument doc(cx::knx_access_schema());
    cx::test::fill_to_capacity(doc.table(0));
    for (auto _ : state) benchmark::DoNotOptimize(cx::export_table_csv(doc.table(0), cx::CsvSeparator::Comma));
}
BENCHMARK(BM_CsvExportKnx512)->Unit(benchmark::kMillisecond);

// A configuration with an empty KNX document and the CSV of a full KNX table beside it.
struct FullCsv {
    // dir is declared first, so it already exists when conf and csv are initialised from its path;
    // members are initialised in declaration order.
    cx::test::TempDir dir;
    std::filesystem::path conf = dir.path() / "conf";
    std::filesystem::path csv = dir.path() / "knx.csv";
    FullCsv() {
        // This creates conf and its bin folder.
        std::filesystem::create_directories(conf / "bin");
        cx::AccessDocument doc(cx::knx_access_schema());
        cx::test::fill_to_capacity(doc.table(0));
        // The CSV sits beside conf, not in it.
        cx::save_file_atomically(csv, cx::export_table_csv(doc.table(0), cx::CsvSeparator::Comma));
        // The empty KNX document is what the import writes into.
        cx::AccessDocument empty(cx::knx_access_schema());
        empty.save(conf / "KNX_SetAccess.xml");
    }
};

using cx::bench::run_process;

// The whole cx4410-cli import of a full KNX table, written atomically ...
void BM_CliImportFullKnxProcess(benchmark::State& state) {
    // Every pass imports into the same folder, so from the second pass on it replaces a full
    // document.
    FullCsv f;
    for (auto _ : state)
        run_process(state, {CX_CLI_PATH, "import", f.conf.string(), "knx", f.csv.string()},
                    f.dir.path() / "cli.out");
}
BENCHMARK(BM_CliImportFullKnxProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same without writing the document: reading, checking and building it.
void BM_CliImportFullKnxDryRunProcess(benchmark::State& state) {
    FullCsv f;
    for (auto _ : state)
        run_process(state, {CX_CLI_PATH, "import", f.conf.string(), "knx", f.csv.string(), "--dry-run"},
                    f.dir.path() / "cli.out");
}
BENCHMARK(BM_CliImportFullKnxDryRunProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// ... beside cat of the CSV file and the document it gives.
void BM_CatCsvAndDocumentProcess(benchmark::State& state) {
    FullCsv f;
    // One untimed import before the loop leaves a full KNX document in conf, so cat reads both the
    // CSV and the XML it produced.
    run_process(state, {CX_CLI_PATH, "import", f.conf.string(), "knx", f.csv.string()}, f.dir.path() / "cli.out");
    for (auto _ : state)
        run_process(state, {"cat", f.csv.string(), (f.conf / "KNX_SetAccess.xml").string()},
                    f.dir.path() / "cat.out");
}
BENCHMARK(BM_CatCsvAndDocumentProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// An export of 10 000 group addresses in 32 main and 256 middle groups, with common types.
std::string export_csv(int count) {
    // Eight types chosen by n % 8, one of them empty.
    const char* dpts[] = {"DPST-1-1", "DPST-5-1", "DPST-9-1", "DPT-14", "DPST-3-7", "DPST-16-0", "", "DPST-232-600"};
    // Quoted, semicolon-separated fields with CR LF line ends.
    std::string out = "\"Group name\";\"Address\";\"Central\";\"Unfiltered\";\"Description\";\"DatapointType\";\"Security\"\r\n";
    int n = 0;
    // The loops allow 32 × 8 × 256 addresses and stop at count. For 10 000: four full main groups
    // give 8192, seven middle groups of main 4 give 1792 more, and 16 in middle 7 end it at
    // 4/7/15.
    for (int main = 0; main < 32 && n < count; ++main) {
        // Range rows use "-" for the levels below and have no type. Names carry multi-byte UTF-8
        // characters.
        out += "\"Geb\xC3\xA4ude " + std::to_string(main) + "\";\"" + std::to_string(main) + "/-/-\";\"\";\"\";\"\";\"\";\"Auto\"\r\n";
        for (int middle = 0; middle < 8 && n < count; ++middle) {
            out += "\"Etage " + std::to_string(middle) + "\";\"" + std::to_string(main) + "/" + std::to_string(middle) +
                   "/-\";\"\";\"\";\"\";\"\";\"Auto\"\r\n";
            for (int sub = 0; sub < 256 && n < count; ++sub, ++n) {
                const std::string a = std::to_string(main) + "/" + std::to_string(middle) + "/" + std::to_string(sub);
                // The literal is split after the escape because a hex escape would otherwise
                // absorb the following hex letters c and e. The description holds a semicolon
                // inside quotes.
                out += "\"Licht K\xC3\xBC" "che " + a + "\";\"" + a + "\";\"\";\"\";\"Schalten; Status\";\"" +
                       dpts[n % 8] + "\";\"Auto\"\r\n";
            }
        }
    }
    return out;
}

// The same addresses and types as XML, with main and middle groups nested as GroupRange elements.
std::string export_xml(int count) {
    const char* dpts[] = {"DPST-1-1", "DPST-5-1", "DPST-9-1", "DPT-14", "DPST-3-7", "DPST-16-0", "", "DPST-232-600"};
    // The text begins with a UTF-8 byte order mark.
    std::string out = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\r\n"
                      "<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/01\">\r\n";
    int n = 0;
    for (int main = 0; main < 32 && n < count; ++main) {
        out += "<GroupRange Name=\"Geb\xC3\xA4ude " + std::to_string(main) + "\">\r\n";
        for (int middle = 0; middle < 8 && n < count; ++middle) {
            out += "<GroupRange Name=\"Etage " + std::to_string(middle) + "\">\r\n";
            for (int sub = 0; sub < 256 && n < count; ++sub, ++n) {
                const std::string a = std::to_string(main) + "/" + std::to_string(middle) + "/" + std::to_string(sub);
                out += "<GroupAddress Name=\"Licht " + a + "\" Address=\"" + a + "\" DPTs=\"" + dpts[n % 8] +
                       "\" Description=\"Schalten\" />\r\n";
            }
            // This closes the middle range.
            out += "</GroupRange>\r\n";
        }
        // This closes the main range.
        out += "</GroupRange>\r\n";
    }
    return out + "</GroupAddress-Export>\r\n";
}

// The target is an empty KNX table, and names of the groups are asked for.
void read_and_map(benchmark::State& state, const std::string& bytes) {
    cx::AccessDocument doc(cx::knx_access_schema());
    cx::EtsImportChoices choices;
    choices.group_names = true;
    for (auto _ : state) {
        const cx::EtsReadResult r = cx::read_ets_export(bytes);
        // The count check expects only the 10 000 three-level addresses, not the range rows.
        if (!r.result || r.result->addresses.size() != 10000) state.SkipWithError("export not read");
        const cx::EtsImportPlan plan = cx::plan_ets_import(*r.result, doc.table(0), choices);
        benchmark::DoNotOptimize(plan.new_rows.data());
    }
}

// The same 10 000 addresses as the XML benchmark, so the two formats can be compared.
void BM_EtsCsvReadAndMap10000(benchmark::State& state) { read_and_map(state, export_csv(10000)); }
BENCHMARK(BM_EtsCsvReadAndMap10000)->Unit(benchmark::kMillisecond);

void BM_EtsXmlReadAndMap10000(benchmark::State& state) { read_and_map(state, export_xml(10000)); }
BENCHMARK(BM_EtsXmlReadAndMap10000)->Unit(benchmark::kMillisecond);

}  // namespace
