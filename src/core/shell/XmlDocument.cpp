#include "core/shell/XmlDocument.h"

#include "core/shell/Error.h"
#include "core/shell/FileSave.h"

#include <cstring>
#include <new>

namespace cx {

namespace {

// No entity expansion: pugixml never expands DTD entities; parse_doctype is left off so a
// DOCTYPE is skipped rather than kept, and parse_escapes only handles the predefined ones.
// parse_ws_pcdata_single keeps an element text made only of blanks (a field typed as "  "
// must load back as typed) without adding the indentation between elements as nodes.
// parse_eol is left off: the writer stores a carriage return in element text as it is, so
// turning CR LF into LF on reading would change what was stored.
constexpr unsigned parse_options =
    (pugi::parse_default & ~pugi::parse_doctype & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;

void check_parsed(const pugi::xml_parse_result& r, const std::string& name) {
    if (!r) {
        throw Error("Cannot read document \"" + name + "\": " + r.description() +
                    " at byte offset " + std::to_string(r.offset));
    }
}

}  // namespace

pugi::xml_document parse_xml_document(const std::string& bytes, const std::string& name) {
    pugi::xml_document doc;
    check_parsed(doc.load_buffer(bytes.data(), bytes.size(), parse_options, pugi::encoding_auto),
                 name);
    return doc;
}

pugi::xml_document load_xml_document(const std::filesystem::path& file) {
    std::string bytes = read_file(file);
    // The tree is built in a buffer the document owns, and the file's text is let go first:
    // a large document is then held once beside its tree, not twice.
    const std::size_t size = bytes.size();
    void* buffer = pugi::get_memory_allocation_function()(size > 0 ? size : 1);
    if (!buffer) throw std::bad_alloc();
    std::memcpy(buffer, bytes.data(), size);
    std::string().swap(bytes);
    pugi::xml_document doc;
    check_parsed(doc.load_buffer_inplace_own(buffer, size, parse_options, pugi::encoding_auto),
                 path_text(file));
    return doc;
}

pugi::xml_node document_root(const pugi::xml_document& doc) {
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return n;
    return {};
}

pugi::xml_node child_element(const pugi::xml_node& parent, const char* name) {
    return parent.child(name);
}

std::string serialize_xml_document(const pugi::xml_document& doc) {
    // Written straight into the text, not through a string stream and a copy of its contents.
    struct TextWriter : pugi::xml_writer {
        std::string text;
        void write(const void* data, std::size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(out.text);
}

}  // namespace cx
