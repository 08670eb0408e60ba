/*
 * Builds XML configuration documents as plain strings and writes them into a folder, so tests can
 * compile or check a configuration without the editors. row and table_document assemble the text,
 * and write_text stores it. write_full_configuration uses all three to fill every document at
 * once, then creates an empty bin folder. No XML escaping is done, so attribute values must not
 * contain quotes or angle brackets.
 */
#pragma once
// Writes small configuration folders for the builder tests and benchmarks.
#include <filesystem>
#include <fstream>
#include <string>

namespace cx::test {

// Missing parent folders are created first, then the file is truncated and written. Binary mode
// keeps the text byte for byte, with no line-end translation.
inline void write_text(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// A document with two sections of the given rows (each row the attribute list of one element).
inline std::string table_document(const std::string& root, const std::string& first,
                                  const std::string& first_rows, const std::string& second,
                                  const std::string& second_rows) {
    // The version comment follows the closing root tag, outside the root element. An empty rows
    // string gives a section with no rows, which the tests use for unused sections.
    return "<" + root + "><" + first + ">" + first_rows + "</" + first + "><" + second + ">" +
           second_rows + "</" + second + "></" + root + "><!--SW_VERSION = 1.000-->";
}

// The attributes are inserted verbatim, so each value must already be quoted: row("A=\"1\"") gives
// <row A="1"/>.
inline std::string row(const std::string& attributes) { return "<row " + attributes + "/>"; }

// Every table of the image filled to its capacity, and `pdos` PDOs per direction.
// Addresses, indexes and KNX addresses vary by row so that a shifted or lost row shows.
inline void write_full_configuration(const std::filesystem::path& conf, int sdo_server_rows = 512,
                                     int pdos = 128, int knx_rows = 512) {
    // Keeps the decimal formatting short inside the long concatenations below.
    auto n = [](int v) { return std::to_string(v); };
    std::string read, write;
    for (int i = 0; i < sdo_server_rows; ++i) {
        // Index alternates by parity and steps every 100 rows: i=0 gives "0x3010", i=1 gives
        // "0x2010" and i=511 gives "0x2015". Together with SubIndex i%100, each of the 512 rows
        // names a different index and sub-index pair. Address_B1..B4 are four consecutive
        // addresses starting at i%1436.
        std::string attrs = "Index=\"0x" + std::string(i % 2 ? "2" : "3") + "0" +
                            std::to_string(10 + i / 100) + "\" SubIndex=\"" + n(i % 100) +
                            "\" NByte=\"4\" Address_B1=\"" + n(i % 1436) + "\" Address_B2=\"" +
                            n(i % 1436 + 1) + "\" Address_B3=\"" + n(i % 1436 + 2) +
                            "\" Address_B4=\"" + n(i % 1436 + 3) + "\" Mnemonic=\"obj " + n(i) +
                            "\"";
        // The read and write sections receive identical rows.
        read += row(attrs);
        write += row(attrs);
    }
    write_text(conf / "SDO_Server_CANopen.xml",
               table_document("SDO_Server_CANopen", "SDO_Read", read, "SDO_Write", write));

    // The buffers are reused, so they must be emptied here; otherwise rows of the previous table
    // would carry over into the next document.
    read.clear();
    write.clear();
    // The client table always gets 256 rows, whatever the parameters. Device_ID stays in 1..127.
    // Index is "0x" followed by the decimal 1000+i, e.g. "0x1000" for i=0 and "0x1255" for i=255.
    for (int i = 0; i < 256; ++i) {
        std::string attrs = "Device_ID=\"" + n(i % 127 + 1) + "\" Index=\"0x" + n(1000 + i) +
                            "\" SubIndex=\"" + n(i % 256) + "\" NByte=\"2\" Poll_Time=\"" +
                            n(100 + i) + "\" Address_B1=\"" + n(i) + "\" Address_B2=\"" +
                            n(i + 1) + "\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"";
        read += row(attrs);
        // Only write rows carry On_Change, with "Y" on odd rows, so the last row (i=255) has it.
        write += row(attrs + " On_Change=\"" + (i % 2 ? "Y" : "N") + "\"");
    }
    write_text(conf / "SDO_Client_CANopen.xml",
               table_document("SDO_Client_CANopen", "SDO_Read", read, "SDO_Write", write));

    read.clear();
    write.clear();
    // COB-ID is "0x" followed by the decimal 200+i%500, so the default 128 PDOs run from "0x200"
    // to "0x327". Every PDO has Dimension 8 with addresses i*8+1..i*8+8, so the last of 128 ends
    // at 1024.
    for (int i = 0; i < pdos; ++i) {
        std::string attrs = "COB-ID=\"0x" + n(200 + i % 500) + "\" Dimension=\"8\"";
        for (int k = 1; k <= 8; ++k) attrs += " Address_B" + n(k) + "=\"" + n(i * 8 + k) + "\"";
        // Receive rows add TimeOut, while transmit rows add Send_Time and On_Change. Both share
        // the COB-ID and address attributes.
        read += row(attrs + " TimeOut=\"" + n(i) + "\" Mnemonic=\"\"");
        write += row(attrs + " Send_Time=\"" + n(i) + "\" On_Change=\"Y\" Mnemonic=\"\"");
    }
    write_text(conf / "PDO_CANopen.xml",
               table_document("PDO_CANopen", "Receive_PDO", read, "Transmit_PDO", write));

    std::string knx;
    // Source 1.1.x, the a/b/c destination and Position all vary with i, so a shifted row changes
    // the compiled entry; every row is enabled.
    for (int i = 0; i < knx_rows; ++i)
        knx += row("Enable=\"Y\" Source_Address=\"1.1." + n(i % 256) +
                   "\" Destination_Address=\"" + n(i % 32) + "/" + n(i % 8) + "/" + n(i % 256) +
                   "\" APCI=\"Write\" Priority=\"Low\" Format=\"Swap16\" Extended=\"N\" "
                   "ReTest=\"N\" On_Command=\"N\" On_Change=\"Y\" On_Timer=\"N\" Poll_Time=\"\" "
                   "Position=\"" + n(i % 1400) + "\" Bit_Mode=\"No\" Length=\"2\" Mnemonic=\"\"");
    // The root is BACnet_to_KNX even though the file is KNX_SetAccess.xml. Its read section stays
    // empty, so only the KNX write table fills.
    write_text(conf / "KNX_SetAccess.xml",
               table_document("BACnet_to_KNX", "KNX_in_Read", "", "KNX_in_Write", knx));

    // General parameters with fixed values. The compiler tests expect CANopen_BAUDRATE 6 to give
    // 500000 and both startup flags to be set.
    write_text(conf / "ParGen.xml",
               "<Par_Gen><KNX_TYPE>0</KNX_TYPE><KNX_ID_DEV>1.1.200</KNX_ID_DEV>"
               "<Modbus_TCP_Slave_IP1>192</Modbus_TCP_Slave_IP1>"
               "<Modbus_TCP_Slave_IP2>168</Modbus_TCP_Slave_IP2>"
               "<Modbus_TCP_Slave_IP3>0</Modbus_TCP_Slave_IP3>"
               "<Modbus_TCP_Slave_IP4>5</Modbus_TCP_Slave_IP4>"
               "<Modbus_TCP_Slave_SM1>255</Modbus_TCP_Slave_SM1>"
               "<Modbus_TCP_Slave_SM2>255</Modbus_TCP_Slave_SM2>"
               "<Modbus_TCP_Slave_SM3>255</Modbus_TCP_Slave_SM3>"
               "<Modbus_TCP_Slave_SM4>0</Modbus_TCP_Slave_SM4>"
               "<Modbus_TCP_Slave_GAT1>192</Modbus_TCP_Slave_GAT1>"
               "<Modbus_TCP_Slave_GAT2>168</Modbus_TCP_Slave_GAT2>"
               "<Modbus_TCP_Slave_GAT3>0</Modbus_TCP_Slave_GAT3>"
               "<Modbus_TCP_Slave_GAT4>1</Modbus_TCP_Slave_GAT4>"
               "<Modbus_TCP_Slave_EN_GAT>1</Modbus_TCP_Slave_EN_GAT>"
               "<CANopen_IDDev>5</CANopen_IDDev><CANopen_BAUDRATE>6</CANopen_BAUDRATE>"
               "<CANopen_Set_Operational>1</CANopen_Set_Operational>"
               "<CANopen_Network_Start>1</CANopen_Network_Start>"
               "<CANopen_Delay>2</CANopen_Delay><CANopen_SDO_TimeOut>5000</CANopen_SDO_TimeOut>"
               "</Par_Gen><!--SW_VERSION = 1.000-->");
    // The image is written into conf/bin, and Write_Image does not create that folder.
    std::filesystem::create_directories(conf / "bin");
}

}  // namespace cx::test
