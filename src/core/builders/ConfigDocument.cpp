/*
 * Opens a configuration XML file, checks the name of its root element, and reads sections and row
 * attributes, with errors that name the file, the section and the row. RowReader reports a missing
 * or non-numeric attribute through its fail. That fail adds the section and row and passes to
 * ConfigDocument::fail, which throws an Error prefixed with the document name.
 */
#include "core/builders/ConfigDocument.h"

#include "core/editors/IntegerRule.h"
#include "core/shell/XmlDocument.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"

#include <system_error>

namespace cx {

std::string_view RowReader::text(Attribute attribute) const {
    pugi::xml_attribute a = find(attribute);
    // fail throws, so the value is returned only when the attribute exists.
    if (!a) fail("attribute \"" + std::string(attribute_name(attribute)) + "\" is missing");
    return a.value();
}

std::optional<std::string_view> RowReader::optional(Attribute attribute) const {
    pugi::xml_attribute a = find(attribute);
    if (!a) return std::nullopt;
    return std::string_view(a.value());
}

std::int32_t RowReader::integer(Attribute attribute) const {
    const std::string_view t = text(attribute);
    std::optional<std::int32_t> v = read_integer(t);
    if (!v)
        fail("attribute \"" + std::string(attribute_name(attribute)) + "\" is \"" +
             std::string(t) + "\", which is not a number");
    return *v;
}

bool RowReader::flag(Attribute attribute) const {
    // A missing attribute is an error here, while flag_if_present reads it as not ticked.
    return table_->column(attribute).ticked(text(attribute));
}

bool RowReader::flag_if_present(Attribute attribute) const {
    const std::optional<std::string_view> t = optional(attribute);
    return t && table_->column(attribute).ticked(*t);
}

void RowReader::fail(const std::string& reason) const {
    doc_->fail("section " + table_->section + ", row " + std::to_string(number_) + ": " + reason);
}

std::optional<ConfigDocument> ConfigDocument::open(const std::filesystem::path& file,
                                                   const char* root) {
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(file, ec);
    // Checked before ec, because status reports a missing file both in its type and in ec; a
    // missing file gives nullopt instead of an error.
    if (st.type() == std::filesystem::file_type::not_found) return std::nullopt;
    // Anything else that cannot be told apart from a missing file is reported, not skipped.
    if (ec) throw Error("Cannot read file \"" + path_text(file) + "\": " + ec.message());
    ConfigDocument d;
    d.name_ = path_text(file);
    d.doc_ = std::make_unique<pugi::xml_document>(load_xml_document(file));
    d.root_ = document_root(*d.doc_);
    if (!d.root_) d.fail("the document has no root element");
    // Throws unless the root element has exactly the expected name.
    if (std::string_view(d.root_.name()) != root)
        d.fail("the root element is \"" + std::string(d.root_.name()) + "\", expected \"" + root +
               "\"");
    return d;
}

pugi::xml_node ConfigDocument::section(const char* name) const {
    pugi::xml_node s = child_element(root_, name);
    // A missing section throws instead of returning an empty node.
    if (!s) fail("section " + std::string(name) + " is missing");
    return s;
}

void ConfigDocument::fail(const std::string& reason) const {
    throw Error("\"" + name_ + "\": " + reason);
}

}  // namespace cx
