/*
 * Maps each TableId to its document schema, section and page index, and lists the four access
 * documents. read_table_rows loads a document through AccessDocument, so the rows it returns
 * follow the editor's load rules and table end.
 */
#include "core/editors/ConfigurationTables.h"

#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"

namespace cx {

TableRef table_ref(TableId id) {
    auto ref = [](const DocumentSchema& d, int index) { return TableRef{&d, &d.table(index), index}; };
    switch (id) {
    case TableId::Knx: return ref(knx_access_schema(), 0);
    case TableId::SdoServerRead: return ref(sdo_server_schema(), 0);
    case TableId::SdoServerWrite: return ref(sdo_server_schema(), 1);
    case TableId::SdoClientRead: return ref(sdo_client_schema(), 0);
    case TableId::SdoClientWrite: return ref(sdo_client_schema(), 1);
    case TableId::ReceivePdo: return ref(pdo_schema(), 0);
    case TableId::TransmitPdo: return ref(pdo_schema(), 1);
    }
    // Reached only for a value outside the enumerators, since every listed case returns.
    throw std::out_of_range("no such table");
}

const std::array<const DocumentSchema*, 4>& access_documents() {
    // Built once, on the first call.
    static const std::array<const DocumentSchema*, 4> documents = {
        &knx_access_schema(), &sdo_server_schema(), &sdo_client_schema(), &pdo_schema()};
    return documents;
}

std::vector<std::vector<std::string>> read_table_rows(const std::filesystem::path& conf_folder,
                                                      TableId id) {
    const TableRef ref = table_ref(id);
    AccessDocument doc(*ref.document);
    doc.load(conf_folder / ref.document->file_name);
    const AccessTable& table = doc.table(ref.index);
    std::vector<std::vector<std::string>> rows;
    // Rows after table_end are not read, so a table end of 3 gives three rows even when the
    // document holds more.
    const int end = table.table_end();
    rows.reserve(static_cast<std::size_t>(end));
    for (int r = 1; r <= end; ++r) {
        std::vector<std::string>& row = rows.emplace_back();
        // Columns 1 up to column_count() - 1 are read in order; column 0 is never read.
        for (int c = 1; c < table.column_count(); ++c) row.push_back(table.text(r, c));
    }
    return rows;
}

}  // namespace cx
