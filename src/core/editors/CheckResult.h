#pragma once
#include <optional>
#include <string>

namespace cx {

class LangTable;

// One failing row of an access-table check.
struct Finding {
    int table = 0;              // index of the table in its document's page order (0 or 1)
    int row = 0;                // data row, 1..N
    int text = 0;               // language text of the failed check
    std::optional<int> bound;   // written after the text when the text ends in a bound phrase
    int column = 0;             // grid column of the failing cell; 0 when no one cell is at fault

    bool operator==(const Finding&) const = default;
};

// The message an editor shows for a finding: text `row_prefix_text` ("Error row "), the row in
// decimal, the check's text and, when there is one, the bound in decimal.
std::string compose_message(const Finding& finding, int row_prefix_text, const LangTable& lang);

}  // namespace cx
