/*
 * Builds a finding's message by joining the row-prefix text, the row in decimal, the check's text
 * and any bound.
 */
#include "core/editors/CheckResult.h"

#include "core/language/LangTable.h"

namespace cx {

std::string compose_message(const Finding& finding, int row_prefix_text, const LangTable& lang) {
    std::string m = lang.text(row_prefix_text);
    m += std::to_string(finding.row);
    m += lang.text(finding.text);
    if (finding.bound) m += std::to_string(*finding.bound);
    return m;
}

}  // namespace cx
