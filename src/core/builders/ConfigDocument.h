#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace cx {

class ConfigDocument;

// One row element of a section, read the way the compiler and the EDS writer read it. Errors
// name the document, the section and the row (counted from 1 among the section's elements).
class RowReader {
public:
    RowReader(const ConfigDocument& doc, const char* section, int number, pugi::xml_node row)
        : doc_(&doc), section_(section), number_(number), row_(row) {}

    // The attribute's text; throws cx::Error when the row has no such attribute.
    std::string_view text(const char* attribute) const;
    // The attribute's text, or nullopt when the row has no such attribute.
    std::optional<std::string_view> optional(const char* attribute) const;
    // The attribute by the integer rule; throws cx::Error when it is missing or no number.
    std::int32_t integer(const char* attribute) const;
    // integer() as the bits of an unsigned field (narrower fields keep the low bits).
    std::uint32_t u32(const char* attribute) const {
        return static_cast<std::uint32_t>(integer(attribute));
    }
    [[noreturn]] void fail(const std::string& reason) const;

private:
    pugi::xml_attribute find(const char* attribute) const { return row_.attribute(attribute, hint_); }

    const ConfigDocument* doc_;
    const char* section_;
    int number_;
    pugi::xml_node row_;
    // Attributes are mostly read in document order; the hint makes each lookup one comparison.
    mutable pugi::xml_attribute hint_;
};

// A document of a configuration, loaded through the editors' document reader.
class ConfigDocument {
public:
    // nullopt when the file does not exist (a missing document is no error). Throws cx::Error
    // naming the file when it cannot be read or parsed, has no root element or a root element
    // other than `root`.
    static std::optional<ConfigDocument> open(const std::filesystem::path& file, const char* root);

    pugi::xml_node root() const { return root_; }
    // The first child element of the root with this name; throws cx::Error when there is none.
    pugi::xml_node section(const char* name) const;
    RowReader row(const char* section, int number, pugi::xml_node node) const {
        return RowReader(*this, section, number, node);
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
