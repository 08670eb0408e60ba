#pragma once
#include <filesystem>
#include <pugixml.hpp>
#include <string>

namespace cx {

// Reading and writing of the element-only XML documents of the program: the documents of a
// configuration and the settings file.
//
// load_xml_document: parses a file. Throws cx::Error naming the file and, for malformed XML,
// the byte offset and pugixml's description; a missing or unreadable file names the system's
// reason. DOCTYPE entity definitions are never expanded.
pugi::xml_document load_xml_document(const std::filesystem::path& file);

// Parses a document from memory; same errors, with `name` standing for the file.
pugi::xml_document parse_xml_document(const std::string& bytes, const std::string& name);

// The first top-level element (the root); a null node when there is none.
pugi::xml_node document_root(const pugi::xml_document& doc);

// The first child element of `parent` with exactly this name; a null node when there is none.
pugi::xml_node child_element(const pugi::xml_node& parent, const char* name);

// Serialises a document the way the program stores its documents: no declaration, no
// indentation, UTF-8.
std::string serialize_xml_document(const pugi::xml_document& doc);

}  // namespace cx
