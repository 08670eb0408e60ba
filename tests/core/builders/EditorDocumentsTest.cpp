// Documents stored by the editors' engine compile into what was entered.
#include "core/builders/Eds.h"
#include "core/builders/ImageCompiler.h"
#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/PDOAccess.h"
#include "core/editors/ParGenDocument.h"
#include "core/editors/SDOClientAccess.h"
#include "core/editors/SDOServerAccess.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace cx;
using namespace cx::image;

namespace {

// Applies each (column, text) pair to one row through set_cell, so a test lists only the cells it
// changes.
void fill(AccessTable& t, int row, const std::vector<std::pair<int, std::string>>& cells) {
    for (const auto& [column, text] : cells) t.set_cell(row, column, text);
}

}  // namespace

TEST(EditorDocuments, CompileIntoTheEnteredValues) {
    cx::test::TempDir dir;
    const DocumentPaths docs = DocumentPaths::in_folder(dir.path());

    ParGen p;
    // Blanks around the dotted address are accepted: 1.1.200 compiles to 1<<12 | 1<<8 | 200 =
    // 0x11C8.
    p.KNX_ID_DEV = " 1.1.200 ";
    // Baud index 2 is expected to give a bit rate of 50000.
    p.CANopen_BAUDRATE = 2;
    p.Modbus_TCP_Slave_EN_GAT = true;
    p.CANopen_Network_Start = true;
    // The delay is entered in seconds as text; the compiled record holds 7000 ms.
    p.CANopen_Delay = "7";
    save_pargen(p, docs.ParGen);

    AccessDocument knx(knx_access_schema());
    // Row 1 exercises bit mode: Bit_Mode 7 at Position 20 compiles to 20*8+7 = 167, and the group
    // address 1/100 becomes 1<<11 | 100 = 0x0864.
    fill(knx.table(0), 1,
         {{col(KNXColumn::Source_Address), "1.1.20"}, {col(KNXColumn::Destination_Address), "1/100"},
          {col(KNXColumn::APCI), "Read"}, {col(KNXColumn::Priority), "System"},
          {col(KNXColumn::Format), "Float to Int"}, {col(KNXColumn::On_Timer), "Y"},
          {col(KNXColumn::Poll_Time), "250"}, {col(KNXColumn::Position), "20"},
          {col(KNXColumn::Bit_Mode), "7"}, {col(KNXColumn::Length), "1"}});
    // A disabled row is left out of the compiled table, so only two KNX entries result.
    fill(knx.table(0), 2, {{col(KNXColumn::Enable), "N"}, {col(KNXColumn::Source_Address), "1.1.1"}});
    // Row 3 holds edge values: the individual destination 0.0.0 leaves the group flag clear, and
    // APCI 1023 and Length 14 pass through unchanged.
    fill(knx.table(0), 3,
         {{col(KNXColumn::Source_Address), "0.0.0"}, {col(KNXColumn::Destination_Address), "0.0.0"},
          {col(KNXColumn::APCI), "1023"}, {col(KNXColumn::Priority), "Low"},
          {col(KNXColumn::Format), "None"}, {col(KNXColumn::Position), "0"},
          {col(KNXColumn::Bit_Mode), "No"}, {col(KNXColumn::Length), "14"}});
    // Each document is checked before saving, so a rejected cell shows here rather than as a wrong
    // compiled value.
    ASSERT_TRUE(knx.check().empty());
    knx.save(docs.KNX_SetAccess);

    AccessDocument server(sdo_server_schema());
    // Object 0x2100, sub-index 5, is entered in hexadecimal in the read table and as decimal 8448
    // in the write table. The EDS later merges the two into one read-write entry.
    fill(server.table(0), 1,
         {{col(SDOServerColumn::Index), "0x2100"}, {col(SDOServerColumn::SubIndex), "5"},
          {col(SDOServerColumn::NByte), "2"}, {col(SDOServerColumn::Address_B1), "8"},
          {col(SDOServerColumn::Address_B2), "9"}});
    // The write row's addresses 10 and 11 land in address_slots 4 and 5, because SDO server rows
    // fill the upper four slots.
    fill(server.table(1), 1,
         {{col(SDOServerColumn::Index), "8448"}, {col(SDOServerColumn::SubIndex), "5"},
          {col(SDOServerColumn::NByte), "2"}, {col(SDOServerColumn::Address_B1), "10"},
          {col(SDOServerColumn::Address_B2), "11"}});
    ASSERT_TRUE(server.check().empty());
    server.save(docs.SDO_Server);

    AccessDocument client(sdo_client_schema());
    // Only the write table is filled; On_Change "Y" selects Direction_Write_On_Change.
    fill(client.table(1), 1,
         {{col(SDOClientWriteColumn::Device_ID), "3"}, {col(SDOClientWriteColumn::Index), "0x6200"},
          {col(SDOClientWriteColumn::SubIndex), "1"}, {col(SDOClientWriteColumn::NByte), "1"},
          {col(SDOClientWriteColumn::Poll_Time), "0"}, {col(SDOClientWriteColumn::On_Change), "Y"},
          {col(SDOClientWriteColumn::Address_B1), "300"}});
    ASSERT_TRUE(client.check().empty());
    client.save(docs.SDO_Client);

    AccessDocument pdo(pdo_schema());
    fill(pdo.table(1), 1,
         {{col(PDOTransmitColumn::COB_ID), "0x181"}, {col(PDOTransmitColumn::Dimension), "2"},
          {col(PDOTransmitColumn::Address_B1), "5998"}, {col(PDOTransmitColumn::Address_B2), "5999"},
          {col(PDOTransmitColumn::Send_Time), "100"}});
    ASSERT_TRUE(pdo.check().empty());
    pdo.save(docs.PDO);

    const ImageRecords r = compile_records(docs);
    EXPECT_EQ(r.general.knx_individual_address, 0x11C8);
    EXPECT_EQ(r.general.bit_rate, 50000u);
    EXPECT_EQ(r.general.default_gateway, (std::array<std::uint8_t, 4>{192, 168, 0, 1}));
    // Only Network_Start was set, so the flag word holds that single flag.
    EXPECT_EQ(r.general.startup_flags, Startup_Network_Start);
    EXPECT_EQ(r.general.network_start_delay_ms, 7000u);

    ASSERT_EQ(r.table(KnxTable::Write).size(), 2u);
    const KnxEntry& k = r.table(KnxTable::Write)[0];
    EXPECT_EQ(k.source, 0x1114);
    EXPECT_EQ(k.destination, 0x0864);
    EXPECT_EQ(k.flags, knx_flag::Group_Destination | knx_flag::Bit_Mode | 0x5000);
    EXPECT_EQ(k.position, 167);
    EXPECT_EQ(k.poll_time, 250u);
    EXPECT_EQ(k.priority, 0);
    const KnxEntry& k2 = r.table(KnxTable::Write)[1];
    EXPECT_EQ(k2.apci, 1023);
    EXPECT_EQ(k2.flags, 0);  // individual destination 0.0.0
    EXPECT_EQ(k2.length, 14);

    EXPECT_EQ(r.table(CanTable::SdoServerWrite).at(0).index, 0x2100);
    // Slot 5 holds Address_B2 of the write row.
    EXPECT_EQ(r.table(CanTable::SdoServerWrite).at(0).address_slots[5], 11);
    EXPECT_EQ(r.table(CanTable::SdoClientWrite).at(0).direction, Direction_Write_On_Change);
    EXPECT_EQ(r.table(CanTable::SdoClientWrite).at(0).node_id, 3);
    // Transmit PDO addresses start at slot 0, and unused slots stay 0.
    EXPECT_EQ(r.table(CanTable::TransmitPdo).at(0).address_slots,
              (std::array<std::uint16_t, 8>{5998, 5999, 0, 0, 0, 0, 0, 0}));

    // The object read and written by the master is one read-write entry of the EDS.
    const std::string eds = build_eds(docs, EdsTime{2016, 3, 7, 0, 15});
    // SubNumber=2 counts sub-index 0 plus the single merged sub-index 5.
    EXPECT_THAT(eds, ::testing::HasSubstr("[2100]\r\nSubNumber=2\r\n"));
    // NByte 2 gives a CANopen UNSIGNED16 entry (DataType 0x0006) with the full 0x0000..0xFFFF
    // range.
    EXPECT_THAT(eds, ::testing::HasSubstr("[2100sub5]\r\nParameterName=Application Variable\r\n"
                                          "ObjectType=0x7\r\nDataType=0x0006\r\n"
                                          "LowLimit=0x0000\r\nHighLimit=0xFFFF\r\n"
                                          "DefaultValue=0x0000\r\nAccessType=rw\r\n"));
    // Hour 0 is written as 12 on the twelve-hour clock.
    EXPECT_THAT(eds, ::testing::HasSubstr("CreationTime=12:15AM\r\n"));
    EXPECT_THAT(eds, ::testing::HasSubstr("NrOfTXPDO=1\r\n"));
}
