#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "core/editors/TableSchema.h"

namespace cx {

class ConfigDocument;

// One row element of a table's section, read the way the compiler and the EDS writer read it:
// attributes by their Attribute, flags by their column's reading. Errors name the document, the
// section and the row (counted from 1 among the section's elements).
class RowReader {
public:
    RowReader(const ConfigDocument& doc, const TableSchema& table, int number, pugi::xml_node row)
        : doc_(&doc), table_(&table), number_(number), row_(row) {}

    int number() const { return number_; }
    // The attribute's text; throws cx::Error when the row has no such attribute.
    std::string_view text(Attribute attribute) const;
    // The attribute's text, or nullopt when the row has no such attribute.
    std::optional<std::string_view> optional(Attribute attribute) const;
    // The attribute by the integer rule; throws cx::Error when it is missing or no number.
    std::int32_t integer(Attribute attribute) const;
    // integer() as the bits of an unsigned field (narrower fields keep the low bits).
    std::uint32_t u32(Attribute attribute) const {
        return static_cast<std::uint32_t>(integer(attribute));
    }
    // Whether a flag attribute is set, by its column's reading; throws cx::Error when missing.
    bool flag(Attribute attribute) const;
    // The same, with a missing attribute not set.
    bool flag_if_present(Attribute attribute) const;
    [[noreturn]] void fail(const std::string& reason) const;

private:
    pugi::xml_attribute find(Attribute attribute) const {
        return row_.attribute(attribute_name(attribute), hint_);
    }

    const ConfigDocument* doc_;
    const TableSchema* table_;
    int number_;
    pugi::xml_node row_;
    // Attributes are mostly read in document order; the hint makes each lookup one comparison.
    mutable pugi::xml_attribute hint_;
};

// A document of a configuration, loaded through the program's document reader.
class ConfigDocument {
public:
    // nullopt when the file does not exist (a missing document is no error). Throws cx::Error
    // naming the file when it cannot be read or parsed, has no root element or a root element
    // other than `root` (the schema's root).
    static std::optional<ConfigDocument> open(const std::filesystem::path& file, const char* root);
    static std::optional<ConfigDocument> open(const std::filesystem::path& file,
                                              const DocumentSchema& schema) {
        return open(file, schema.root.c_str());
    }

    pugi::xml_node root() const { return root_; }
    // The first child element of the root with this name; throws cx::Error when there is none.
    pugi::xml_node section(const char* name) const;
    // Calls visit(const RowReader&) for every element of the table's section, in document
    // order; throws cx::Error when the section is missing.
    template <class Visit>
    void for_each_row(const TableSchema& table, Visit&& visit) const {
        int n = 0;
        for (pugi::xml_node r : section(table.section.c_str()).children()) {
            if (r.type() != pugi::node_element) continue;
            visit(RowReader(*this, table, ++n, r));
        }
    }
    // Throws cx::Error: the file's path, then the reason.
    [[noreturn]] void fail(const std::string& reason) const;

private:
    ConfigDocument() = default;
    std::string name_;
    std::unique_ptr<pugi::xml_document> doc_;
    pugi::xml_node root_;
};

}  // namespace cx
