// Every check names the cell at fault, so an editor can put the user in front of it.
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"

#include <gtest/gtest.h>

namespace {

using Cells = std::vector<std::pair<const char*, const char*>>;

// The valid cells are written first and the spoilt ones after them, so a spoilt entry overwrites
// the same attribute and the row should fail exactly one check. The table field selects which
// table of the document is filled.
struct ColumnCase {
    const char* name;
    const cx::DocumentSchema& (*schema)();
    int table;
    Cells valid, spoilt;
    const char* at_fault;   // attribute of the cell the finding names
};

class FindingColumn : public testing::TestWithParam<ColumnCase> {};

TEST_P(FindingColumn, NamesTheCellAtFault) {
    const ColumnCase& c = GetParam();
    cx::AccessDocument doc(c.schema());
    cx::AccessTable& t = doc.table(c.table);
    for (const Cells* cells : {&c.valid, &c.spoilt})
        for (auto& [attribute, text] : *cells) t.set_cell(1, t.schema().column_of(attribute), text);
    const std::vector<cx::Finding> f = doc.check();
    // Exactly one finding is expected, so the valid cells alone must pass every check.
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].table, c.table);
    // The named column can differ from the cell that was changed: KnxPollTime sets On_Timer but
    // expects Poll_Time, and KnxBeyondMemory sets Position but expects Length.
    EXPECT_EQ(f[0].column, t.schema().column_of(c.at_fault));
}

// Poll_Time is not set here, so it stays empty; it only fails once a case sets On_Timer to Y.
const Cells Knx = {{"Enable", "Y"},       {"Source_Address", "1.1.1"}, {"Destination_Address", "1/2/3"},
                   {"APCI", "Write"},     {"Priority", "Low"},         {"Format", "None"},
                   {"On_Timer", "N"},     {"Position", "0"},           {"Bit_Mode", "No"},
                   {"Length", "1"}};
const Cells Server = {{"Index", "0x2000"}, {"SubIndex", "0"}, {"NByte", "4"},
                      {"Address_B1", "0"}, {"Address_B2", "1"}, {"Address_B3", "2"}, {"Address_B4", "3"}};
const Cells Client = {{"Device_ID", "1"}, {"Index", "0x1000"}, {"SubIndex", "0"}, {"NByte", "2"},
                      {"Poll_Time", "1"}, {"Address_B1", "0"}, {"Address_B2", "1"}};
// Receive sets Dimension 2 with two address bytes, and Transmit sets Dimension 1 with one.
const Cells Receive = {{"COB-ID", "0x181"}, {"Dimension", "2"}, {"Address_B1", "0"},
                       {"Address_B2", "1"}, {"TimeOut", "0"}};
const Cells Transmit = {{"COB-ID", "0x181"}, {"Dimension", "1"}, {"Address_B1", "0"},
                        {"Send_Time", "0"}};

// One set of cells serves both tables of a schema; ServerSubIndex and ClientIndex, for example,
// fill table 1 rather than table 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindingColumn,
    testing::Values(
        ColumnCase{"KnxSource", cx::knx_access_schema, 0, Knx, {{"Source_Address", "1/1"}}, "Source_Address"},
        ColumnCase{"KnxDest", cx::knx_access_schema, 0, Knx, {{"Destination_Address", "0/0"}}, "Destination_Address"},
        ColumnCase{"KnxApci", cx::knx_access_schema, 0, Knx, {{"APCI", "x"}}, "APCI"},
        ColumnCase{"KnxPriority", cx::knx_access_schema, 0, Knx, {{"Priority", "low"}}, "Priority"},
        ColumnCase{"KnxFormat", cx::knx_access_schema, 0, Knx, {{"Format", ""}}, "Format"},
        ColumnCase{"KnxPollTime", cx::knx_access_schema, 0, Knx, {{"On_Timer", "Y"}}, "Poll_Time"},
        ColumnCase{"KnxPosition", cx::knx_access_schema, 0, Knx, {{"Position", "1439"}}, "Position"},
        ColumnCase{"KnxBitMode", cx::knx_access_schema, 0, Knx, {{"Bit_Mode", "8"}}, "Bit_Mode"},
        ColumnCase{"KnxLength", cx::knx_access_schema, 0, Knx, {{"Length", "15"}}, "Length"},
        ColumnCase{"KnxBeyondMemory", cx::knx_access_schema, 0, Knx, {{"Position", "1438"}, {"Length", "2"}}, "Length"},
        ColumnCase{"ServerIndex", cx::sdo_server_schema, 0, Server, {{"Index", "0x1FFF"}}, "Index"},
        ColumnCase{"ServerSubIndex", cx::sdo_server_schema, 1, Server, {{"SubIndex", "256"}}, "SubIndex"},
        ColumnCase{"ServerNByte", cx::sdo_server_schema, 1, Server, {{"NByte", "3"}}, "NByte"},
        ColumnCase{"ServerByte3", cx::sdo_server_schema, 1, Server, {{"Address_B3", "1439"}}, "Address_B3"},
        ColumnCase{"ClientDevice", cx::sdo_client_schema, 0, Client, {{"Device_ID", "0"}}, "Device_ID"},
        ColumnCase{"ClientIndex", cx::sdo_client_schema, 1, Client, {{"Index", "0xFFF"}}, "Index"},
        ColumnCase{"ClientSubIndex", cx::sdo_client_schema, 0, Client, {{"SubIndex", "x"}}, "SubIndex"},
        ColumnCase{"ClientNByte", cx::sdo_client_schema, 0, Client, {{"NByte", "0"}}, "NByte"},
        ColumnCase{"ClientPollTime", cx::sdo_client_schema, 0, Client, {{"Poll_Time", "0"}}, "Poll_Time"},
        ColumnCase{"ClientByte2", cx::sdo_client_schema, 1, Client, {{"Address_B2", ""}}, "Address_B2"},
        ColumnCase{"ReceiveCobId", cx::pdo_schema, 0, Receive, {{"COB-ID", "0x800"}}, "COB-ID"},
        ColumnCase{"ReceiveDimension", cx::pdo_schema, 0, Receive, {{"Dimension", "9"}}, "Dimension"},
        ColumnCase{"ReceiveByte2", cx::pdo_schema, 0, Receive, {{"Address_B2", "6000"}}, "Address_B2"},
        ColumnCase{"ReceiveTimeOut", cx::pdo_schema, 0, Receive, {{"TimeOut", "65536"}}, "TimeOut"},
        ColumnCase{"TransmitSendTime", cx::pdo_schema, 1, Transmit, {{"Send_Time", "-1"}}, "Send_Time"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
