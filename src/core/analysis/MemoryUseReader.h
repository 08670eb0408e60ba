#pragma once
#include <filesystem>
#include <string>

#include "core/analysis/MemoryUse.h"

namespace cx {

class AccessDocument;
struct DocumentSchema;

// The document that holds a table, its file name and the table's section element name.
const DocumentSchema& document_of(MemoryTable table);
const std::string& document_name(MemoryTable table);
const std::string& section_name(MemoryTable table);
// Language text of the table's name in its editor: the page caption, or the editor's caption
// where the editor has a single table.
int table_title_text(MemoryTable table);

// Adds what the rows of a loaded access document use: each table's rows up to its end, KNX rows
// only when enabled. Positions are read by the integer rule; a position that is no number or
// lies outside the memory, a KNX Bit Mode that is neither "No" nor 0..7 and a length that is no
// number give a LeftOut instead of a part.
void add_memory_use(const AccessDocument& doc, MemoryUse& out);

// The rows of the four access documents of a configuration folder; a missing document adds
// nothing. `edited`, when given, stands for its document instead of the file (an editor's
// tables with their unsaved changes). Throws cx::Error naming the document that cannot be read.
MemoryUse read_memory_use(const std::filesystem::path& folder,
                          const AccessDocument* edited = nullptr);

}  // namespace cx
