#include "core/editors/TableSchema.h"

namespace cx {

ColumnSchema make_column(std::string attribute, int header_text, CellKind kind,
                         std::vector<std::string> items, LoadRule load_rule,
                         std::string load_default, std::string reset_value, int width) {
    return ColumnSchema{std::move(attribute), header_text,           kind,
                        std::move(items),     load_rule,             std::move(load_default),
                        std::move(reset_value), width};
}

int TableSchema::column_of(const std::string& attribute) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].attribute == attribute) return static_cast<int>(i) + 1;
    return 0;
}

std::vector<int> DocumentSchema::table_sections() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].rows > 0) out.push_back(static_cast<int>(i));
    return out;
}

}  // namespace cx
