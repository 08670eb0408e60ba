// Editors' documents at full capacity: load, check and save as the editors do on show and OK.
#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "core/shell/FileSave.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A folder of its own below the system's temporary folder, removed at exit.
struct BenchDir {
    // Each document that write_full saves lands here under its schema's file name, so a second
    // write of the same schema replaces the first file.
    fs::path path;
    // mkdtemp overwrites the trailing XXXXXX of the buffer in place with a unique name, which is
    // why it gets tmpl.data() and the path is taken from tmpl afterwards; without a folder no
    // benchmark here can run, so failure aborts.
    BenchDir() {
        std::string tmpl = (fs::temp_directory_path() / "cx4410-bench-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        path = tmpl;
    }
    // The error_code overload keeps a failed removal at exit from throwing.
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The function-local static is built on first call and removed at program exit, so every benchmark
// in this file shares one folder.
BenchDir& bench_dir() {
    static BenchDir d;
    return d;
}

// Every row filled with values that pass the checks, so every check runs on every row.
void fill_knx(cx::AccessDocument& doc) {
    // Only table 0 is filled; rows are numbered from 1 to row_count inclusive.
    cx::AccessTable& t = doc.table(0);
    using K = cx::KNXColumn;
    for (int r = 1; r <= t.row_count(); ++r) {
        // The lambda captures r by reference, so each call writes into the row of the current
        // pass. For r = 300: source 1.1.44, destination 12/4/1, APCI Read, position 600.
        auto set = [&](K c, std::string v) { t.set_cell(r, cx::col(c), std::move(v)); };
        set(K::Enable, "Y");
        set(K::Source_Address, "1.1." + std::to_string(r % 256));
        set(K::Destination_Address, std::to_string(r % 32) + "/" + std::to_string(r % 8) + "/1");
        set(K::APCI, r % 2 ? "Write" : "Read");
        set(K::Priority, "Low");
        set(K::Format, "Swap16");
        set(K::Extended, "N");
        set(K::ReTest, "N");
        set(K::On_Command, "N");
        set(K::On_Change, "Y");
        set(K::On_Timer, "Y");
        set(K::Poll_Time, "1000");
        set(K::Position, std::to_string((r * 2) % 1400));
        set(K::Bit_Mode, "No");
        set(K::Length, "2");
        set(K::Mnemonic, "Light group " + std::to_string(r));
    }
}

// Every table of the document is filled with the same attribute set, whatever its schema.
void fill_canopen(cx::AccessDocument& doc) {
    for (int i = 0; i < doc.table_count(); ++i) {
        cx::AccessTable& t = doc.table(i);
        const cx::TableSchema& s = t.schema();
        for (int r = 1; r <= t.row_count(); ++r) {
            auto set = [&](cx::Attribute attr, std::string v) {
                // A column number of 0 is skipped, so attributes that a schema lacks are left out
                // and the same filler serves the SDO server, SDO client and PDO documents.
                if (int c = s.column_of(attr)) t.set_cell(r, c, std::move(v));
            };
            set(cx::Attribute::Index, "0x" + std::to_string(2000 + r % 1000));
            set(cx::Attribute::SubIndex, std::to_string(r % 256));
            set(cx::Attribute::NByte, "4");
            set(cx::Attribute::Device_ID, std::to_string(1 + r % 127));
            set(cx::Attribute::Poll_Time, "100");
            set(cx::Attribute::On_Change, "Y");
            set(cx::Attribute::COB_ID, "0x" + std::to_string(180 + r));
            set(cx::Attribute::Dimension, "8");
            set(cx::Attribute::TimeOut, "1000");
            set(cx::Attribute::Send_Time, "1000");
            // Eight address columns per row; for r = 1 they get 9 to 16, and the modulo keeps
            // every value below 1400.
            for (int b = 1; b <= 8; ++b)
                set(cx::address_attribute(b), std::to_string((r * 8 + b) % 1400));
            set(cx::Attribute::Mnemonic, "Object " + std::to_string(r));
        }
    }
}

// A fresh document of the schema is filled by the given function, saved to the shared folder, and
// the saved file's path is returned.
fs::path write_full(const cx::DocumentSchema& schema, void (*fill)(cx::AccessDocument&)) {
    cx::AccessDocument doc(schema);
    fill(doc);
    fs::path f = bench_dir().path / schema.file_name;
    doc.save(f);
    return f;
}

// The file is read once before the loop, so the timed part is parsing, checking and serialising in
// memory with no disk access.
void BM_KnxLoadCheckSerialize(benchmark::State& state) {
    const std::string bytes = cx::read_file(write_full(cx::knx_access_schema(), fill_knx));
    cx::AccessDocument doc(cx::knx_access_schema());
    for (auto _ : state) {
        doc.load_text(bytes, "KNX_SetAccess.xml");
        std::vector<cx::Finding> f = doc.check();
        // The filler is meant to give a document with no findings; any finding marks the benchmark
        // as failed so the numbers are not reported for a partly checked table.
        if (!f.empty()) state.SkipWithError("the bench document does not pass its checks");
        std::string out = doc.serialize();
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_KnxLoadCheckSerialize)->Unit(benchmark::kMicrosecond);

// The same through files: read, check, and the atomic save (temporary file, flush, rename).
void BM_KnxLoadCheckSaveFile(benchmark::State& state) {
    // Each pass saves over the file it loaded, so the next pass reads what the previous one wrote.
    const fs::path file = write_full(cx::knx_access_schema(), fill_knx);
    cx::AccessDocument doc(cx::knx_access_schema());
    for (auto _ : state) {
        doc.load(file);
        benchmark::DoNotOptimize(doc.check());
        doc.save(file);
    }
}
BENCHMARK(BM_KnxLoadCheckSaveFile)->Unit(benchmark::kMicrosecond);

// The files and docs arrays must stay in the same order, since pass i loads files[i] into docs[i].
void BM_AllAccessDocumentsLoadAndCheck(benchmark::State& state) {
    const fs::path files[] = {write_full(cx::knx_access_schema(), fill_knx),
                              write_full(cx::sdo_server_schema(), fill_canopen),
                              write_full(cx::sdo_client_schema(), fill_canopen),
                              write_full(cx::pdo_schema(), fill_canopen)};
    // The four documents are built once and reused, so only loading and checking fall inside the
    // loop.
    cx::AccessDocument docs[] = {cx::AccessDocument(cx::knx_access_schema()),
                                 cx::AccessDocument(cx::sdo_server_schema()),
                                 cx::AccessDocument(cx::sdo_client_schema()),
                                 cx::AccessDocument(cx::pdo_schema())};
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) {
            docs[i].load(files[i]);
            if (!docs[i].check().empty())
                state.SkipWithError("a bench document does not pass its checks");
        }
    }
}
BENCHMARK(BM_AllAccessDocumentsLoadAndCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
