#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/editors/TableSchema.h"

namespace cx {

// The seven access tables of a configuration, in the order of the editors and their pages.
enum class TableId {
    Knx,              // KNX_SetAccess.xml, KNX_in_Write
    SdoServerRead,    // SDO_Server_CANopen.xml, SDO_Read
    SdoServerWrite,   // SDO_Server_CANopen.xml, SDO_Write
    SdoClientRead,    // SDO_Client_CANopen.xml, SDO_Read
    SdoClientWrite,   // SDO_Client_CANopen.xml, SDO_Write
    ReceivePdo,       // PDO_CANopen.xml, Receive_PDO
    TransmitPdo,      // PDO_CANopen.xml, Transmit_PDO
};
inline constexpr std::array<TableId, 7> All_Tables = {
    TableId::Knx,           TableId::SdoServerRead, TableId::SdoServerWrite,
    TableId::SdoClientRead, TableId::SdoClientWrite, TableId::ReceivePdo,
    TableId::TransmitPdo};

// Where a table is described: its document, its section and its place among the document's
// editable tables (the page, 0 or 1; an AccessDocument's table(index)).
struct TableRef {
    const DocumentSchema* document;
    const TableSchema* table;
    int index;
};
TableRef table_ref(TableId id);

// The four access documents in the editors' order: KNX, SDO server, SDO client, PDO.
const std::array<const DocumentSchema*, 4>& access_documents();

// The rows of one table of a configuration folder as its editor shows them: the document read
// with the editor's load rules, rows 1 up to the table end, each row the cell texts of the
// table's columns in order. A missing document gives no rows; a document that cannot be read
// throws cx::Error naming the file and the reason.
std::vector<std::vector<std::string>> read_table_rows(const std::filesystem::path& conf_folder,
                                                      TableId id);

}  // namespace cx
